#pragma once

#include "questions/question_manager.h"
#include "runtime/text.h"

namespace zendalo {

/// How a picture comes into the grid.
enum class PresetAppear { Default, TopToBottom };

/// A step's grid of pictures (child 1) and its shown count (child 2). It must not be active before its step is.
class ClickToStackQAnswerInfoHolder final : public Component {
public:
    static void Describe(Type<ClickToStackQAnswerInfoHolder>& type) {
        type.Field("presetAppear", &ClickToStackQAnswerInfoHolder::presetAppear);
    }

    PresetAppear presetAppear = PresetAppear::Default;

    /// Shows the last `count` pictures of the manager's current count.
    void OpenAnswerImage(int count);
    void ResetQuestionAnswer();

private:
    std::vector<Ref<Object>> presets;
    /// Local, because the board may still be moving when the holder is created.
    std::vector<Vec2> presetDefaultPosition;
    Ref<Text> countText;

    void OnCreate() override { Init(); }
    void Init();
    void ResetAnswerImage();
    static Routine DropAnimationCoroutine(Ref<Object> dropObject);
};

/// Number buttons add pictures to a grid, which must be filled exactly.
class ClickToStackQManager final : public QuestionManager {
public:
    static inline Singleton<ClickToStackQManager> Instance;

    static void Describe(Type<ClickToStackQManager>& type);

    int answerCount = 0, currentCount = 0;
    Ref<ClickToStackQAnswerInfoHolder> clickToStackQAnswerInfoHolder;

    void AddCount(int count);

private:
    /// Long enough for the last pictures to land.
    static constexpr float fullGridSeconds = 1.2f;

    void OnCreate() override { Instance = this; }
    void CorrectElementButtonInteractable();
    void ResetAfterWrongAnswer() override;
};

}  // namespace zendalo
