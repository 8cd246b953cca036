#pragma once

#include "frame/widgets.h"

namespace zendalo {

/// The first run's overlay on the map: it stands in for the button of chapter 1, and points at it.
class TutorialManager final : public Component {
public:
    static void Describe(Type<TutorialManager>& type);

    static inline Singleton<TutorialManager> Instance;

    /// Shows the tutorial.
    static void Init();

    Color transparentColor = transparent;

    void OnTutorialChapterButtonClicked();
    /// Does nothing when that button is not on the map.
    void HideFirstOpenChapterButton(bool isForHiding);
    void PlayArrowEffectAudio() { Get<AudioSource>().Play(); }

private:
    RoutineHandle starting;

    void OnCreate() override { Instance = this; }
    void OnDestroy() override { HideFirstOpenChapterButton(false); }
    Routine StartLoadingFirstEduSession();
};

/// On the closing state of the tutorial's pop-up.
class ITPopupUpAnimDetection final : public DestroyEndAnimDetection {};

}  // namespace zendalo
