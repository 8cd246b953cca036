/*
 * Plays one video of the session at a time. Focus picks it from the session's storyIndex and notes
 * the start time, OnUpdate watches the taps and the player's state, and the player's OnEnd moves
 * the session to its next scene. A video that fails takes another way out: the stored videos are
 * removed and the app returns home.
 */
#include "sessions/story_manager.h"

#include "base/files.h"
#include "base/text.h"
#include "frame/application_controller.h"
#include "frame/localization_manager.h"
#include "runtime/animator.h"
#include "runtime/input.h"
#include "runtime/world.h"
#include "sessions/content_files.h"
#include "sessions/contents_controller.h"
#include "sessions/home/home_controller.h"

namespace zendalo {
namespace {

constexpr std::string_view fileScheme = "file://";

}  // namespace

void StoryManager::Describe(Type<StoryManager>& type) {
    type.Field("canvas", &StoryManager::canvas);
    type.Field("videoManager", &StoryManager::videoManager);
    type.Field("menuBtnsTrans", &StoryManager::menuBtnsTrans);
}

void StoryManager::OnCreate() {
    Instance = this;
    videoManager->OnEnd.Add(this, &StoryManager::MoveToNextEduScene);
    // No url has been set yet, so this hides the scene and stops before it touches the player or
    // the animator.
    Unfocus();
}

void StoryManager::Focus() {
    canvas->SetEnabled(true);
    Init();
    menuBtnsTrans->SetActive(true);
    isFocused = true;
}

void StoryManager::Unfocus() {
    canvas->SetEnabled(false);
    isFocused = false;
    menuBtnsTrans->SetActive(false);
    if (url.empty()) return;
    Reset();
    Get<Animator>().SetTrigger("up");
}

void StoryManager::Init() {
    onClickStoryMenuBtn = false;
    const ContentsController& session = *ContentsController::Instance;
    const EduSessionInfo& info = session.eduSessionInfo;
    // With a storyLength of 3, indices 0 to 2 are story videos and 3 is the ending.
    const bool isEnding = session.storyIndex >= info.storyLength;
    url = std::string(fileScheme) +
          (isEnding ? videos::EndingPath()
                    : videos::StoryPath(info.eduSessionType, info.contentIndex, session.storyIndex));
    videoManager->Play(url);
    startTime = Now();
}

void StoryManager::OnUpdate() {
    if (!isFocused) return;
    if (Pointer().isDown && !onClickStoryMenuBtn)
        Get<Animator>().SetTrigger(Get<Animator>().IsIn("StoryButtonDownAnim") ? "up" : "down");
    // Not only once: a video that is damaged further in would otherwise freeze for good.
    const VideoState state = videoManager->State();
    // NotReady is normal while a video loads, so neither state counts until mediaReadyTime has
    // passed since Init.
    if (Now() - startTime > mediaReadyTime && (state == VideoState::Error || state == VideoState::NotReady))
        NotificateRedownload();
}

void StoryManager::MoveToNextEduScene() {
    using enum EduSessionSceneMoveType;
    ContentsController& session = *ContentsController::Instance;
    const int lastStory = session.eduSessionInfo.storyLength - 1;
    // With a storyLength of 3, indices 0 and 1 lead to a question, 2 to the ending, and 3, the
    // ending itself, to home.
    session.MoveEduSessionScene(session.storyIndex < lastStory    ? HeadToQuestionFromStory
                                : session.storyIndex == lastStory ? HeadToEndingFromStory
                                                                  : MoveToHome);
}

void StoryManager::NotificateRedownload() {
    // OnUpdate returns early from now on, so the failure is reported once.
    isFocused = false;
    // The player lets go of the video before the files are removed below.
    Reset();
    const std::string path = url.substr(fileScheme.size());
    const std::string pattern = Localized(files::Exists(path) ? "story_not_downloaded" : "story_not_downloaded_well");
    ApplicationController::NotificateNativeMessage(FillIn(pattern, {files::NameOf(path)}));
    ContentsController& session = *ContentsController::Instance;
    // The message is built before this, because its choice of text looks for the file on the disk.
    session.RemoveAllStoryVideos();
    session.RemoveEndingVideo();
    session.UnmarkEduSssionFromCache();
    HomeController::instance->ReturnToHome(false);
}

}  // namespace zendalo
