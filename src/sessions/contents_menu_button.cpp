/*
 * Turns a tap on one of a session's three navigation buttons into a scene move. OnPress and
 * OnRelease bracket the touch with StoryManager::onClickStoryMenuBtn, and a release that counts as
 * a tap is dispatched by the object's name. The handlers choose the move from the scene type and
 * storyIndex held by the shared ContentsController. The Home button asks first, except in the
 * ending.
 */
#include "sessions/contents_menu_button.h"

#include "frame/analytics_manager.h"
#include "frame/application_controller.h"
#include "runtime/physics.h"
#include "sessions/contents_controller.h"
#include "sessions/story_manager.h"

namespace zendalo {
namespace {

using enum EduSessionSceneMoveType;

ContentsController& Session() { return *ContentsController::Instance; }
bool IsInStory() { return Session().eduSessionSceneType == EduSessionSceneType::Story; }
// With storyLength 5, storyIndex 4 gives 0, the last story, and storyIndex 5 gives -1, which
// IsInEnding takes as the ending.
int StoriesLeft() { return Session().eduSessionInfo.storyLength - 1 - Session().storyIndex; }
bool IsInEnding() { return IsInStory() && StoriesLeft() < 0; }

}  // namespace

void ContentsMenuButton::OnPress() {
    if (IsInStory()) StoryManager::onClickStoryMenuBtn = true;
    SpriteButton::OnPress();
}

void ContentsMenuButton::OnRelease() {
    // Tested before the base class handles the release, and true only if the pointer is still over
    // this button's own collider.
    const bool isTap = isClicked && ColliderAt(PointerInWorld()) == Find<Collider>();
    SpriteButton::OnRelease();
    // Cleared on every release, so a press that slides off the button does not leave it set.
    StoryManager::onClickStoryMenuBtn = false;
    if (!isTap) return;

    ButtonClickSoundPlayer::GetInstance().Play();
    const std::string& role = Owner().name;
    if (role == "Button Back") OnBackButtonClicked();
    else if (role == "Button Home") OnHomeButtonClicked();
    else if (role == "Button Skip") OnSkipButtonClicked();
    else throw std::logic_error("ContentsMenuButton component is not attached to proper gameObject.");
}

void ContentsMenuButton::OnBackButtonClicked() {
    if (!IsInStory()) Session().MoveEduSessionScene(BackToStoryFromQuestion);
    else if (Session().storyIndex == 0) Session().MoveEduSessionScene(MoveToHome);
    else Session().MoveEduSessionScene(IsInEnding() ? BackToStoryFromEnding : BackToQuestionFromStory);
}

void ContentsMenuButton::OnSkipButtonClicked() {
    if (!IsInStory()) {
        AnalyticsManager::GetInstance().LogQuestionSkip();
        Session().MoveEduSessionScene(SkipToStoryFromQuestion);
    } else {
        // With storyLength 5, index 5 goes home, index 4 to the ending and index 3 to a question.
        Session().MoveEduSessionScene(IsInEnding()         ? MoveToHome
                                      : StoriesLeft() == 0 ? SkipToEndingFromStory
                                                           : SkipToQuestionFromStory);
    }
}

void ContentsMenuButton::OnHomeButtonClicked() {
    if (isHomeButtonPopupPopped) return;
    if (IsInEnding()) return Session().MoveEduSessionScene(MoveToHome);
    isHomeButtonPopupPopped = true;
    Prompt{.messageKey = "contents_menu_btn_home_popup_msg",
           .yesKey = "contents_menu_btn_home_popup_ok",
           .noKey = "popup_cancel_btn",
           .onYes = OnHomeButtonDialogClose,
           .onDismiss = [] { isHomeButtonPopupPopped = false; }}
        .Show();
}

void ContentsMenuButton::OnHomeButtonDialogClose() {
    // The session goes on behind the dialog, and may have ended by the time it is answered.
    if (ContentsController::contentControlStatus == ContentControlStatus::Playing)
        Session().MoveEduSessionScene(MoveToHome);
}

}  // namespace zendalo
