#pragma once

#include "runtime/video.h"

namespace zendalo {

/// The scene "Story": plays the session's current story video or its ending, and moves on when that ends.
/// A tap on the video brings the menu buttons down, or sends them up again.
class StoryManager final : public Component {
public:
    static void Describe(Type<StoryManager>& type);

    static inline Singleton<StoryManager> Instance;
    /// A menu button is being pressed, so the press is no tap on the video.
    static inline Static<bool> onClickStoryMenuBtn;

    Ref<Canvas> canvas;
    Ref<VideoPlayer> videoManager;
    Ref<Object> menuBtnsTrans;
    bool isFocused = false;

    void Focus();
    void Unfocus();

private:
    /// A video that is not playing by then is taken to be missing or damaged.
    static constexpr float mediaReadyTime = 3;

    std::string url;
    double startTime = 0;

    void OnCreate() override;
    void OnUpdate() override;
    void Init();
    /// Lets go of the video and of its picture.
    void Reset() { videoManager->Unload(); }
    void MoveToNextEduScene();
    void NotificateRedownload();
};

}  // namespace zendalo
