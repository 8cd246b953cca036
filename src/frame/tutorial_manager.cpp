/*
 * Lays the tutorial over the home map and starts chapter 1 from it. Init creates the overlay if
 * there is none and hides the real button beneath it. A tap runs the content gate, then the
 * loading of the chapter, and ends by destroying the overlay.
 */
#include "frame/tutorial_manager.h"

#include "frame/analytics_manager.h"
#include "frame/server_checks.h"
#include "runtime/world.h"
#include "sessions/content_load_manager.h"
#include "sessions/contents_controller.h"
#include "sessions/home/chapter_button.h"
#include "sessions/home/home_controller.h"

namespace zendalo {

void TutorialManager::Describe(Type<TutorialManager>& type) {
    type.Field("transparentColor", &TutorialManager::transparentColor);
    type.Method("OnTutorialChapterButtonClicked", &TutorialManager::OnTutorialChapterButtonClicked);
    type.Method("PlayArrowEffectAudio", &TutorialManager::PlayArrowEffectAudio);
}

void TutorialManager::Init() {
    if (!Instance) Instantiate("Tutorial Manager", &HomeController::instance->Owner());
    Instance->HideFirstOpenChapterButton(true);
}

void TutorialManager::HideFirstOpenChapterButton(bool isForHiding) {
    ChapterButton* button = HomeController::instance ? HomeController::instance->FindChapterButton(1) : nullptr;
    if (!button) return;
    button->miBtn->normalColor = isForHiding ? transparentColor : white;
    // The light returns only if the chapter is open, while the number returns in any state.
    button->bodyLight->SetEnabled(!isForHiding && button->state == ChapterButtonState::Open);
    button->chapterNumber->SetEnabled(!isForHiding);
}

void TutorialManager::OnTutorialChapterButtonClicked() {
    // Further taps are ignored while the gate is still waiting for its checks. Once a refused
    // attempt has ended, a new tap starts another.
    if (!starting.IsRunning()) starting = StartRoutine(StartLoadingFirstEduSession());
}

Routine TutorialManager::StartLoadingFirstEduSession() {
    if (!co_await ContentGate::Pass()) co_return;
    HomeController::instance->StopScroll();
    ContentLoadManager::Instance->Init();
    ContentsController::Instance->Init(1);
    HideFirstOpenChapterButton(false);
    AnalyticsManager::GetInstance().LogOnce("first_contents_loading_view");
    Owner().Destroy();
}

}  // namespace zendalo
