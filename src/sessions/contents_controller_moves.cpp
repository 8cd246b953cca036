/*
 * Steps a session between story, question and ending by changing storyIndex and questionIndex and
 * focusing the scene that is due. A story session keeps both scenes loaded and switches the focus
 * between them, while a game session loads just its question scene. The moves from home load the
 * scenes, and the focus routines wait until both are there. After a move the clear rule is
 * checked, until a first clear has been marked.
 */
#include "data/contents_data_manager.h"
#include "frame/analytics_manager.h"
#include "questions/question_handler.h"
#include "runtime/world.h"
#include "sessions/contents_controller.h"
#include "sessions/home/home_controller.h"
#include "sessions/story_manager.h"

namespace zendalo {
namespace {

bool AreBothScenesLoaded() { return StoryManager::Instance && QuestionHandler::Instance; }

}  // namespace

std::string ContentsController::QuestionSceneOf(EduSessionType eduSessionType) {
    switch (eduSessionType) {
        case EduSessionType::ZendaloStoryEduSession:
        case EduSessionType::RuvoStoryEduSession: return "StoryEduSession";
        case EduSessionType::ZendaloGameEduSession: return "GameEduSession";
    }
    throw std::invalid_argument("The value of eduSessionType is not set properly.");
}

void ContentsController::MoveEduSessionScene(EduSessionSceneMoveType move) {
    using enum EduSessionSceneMoveType;
    AnalyticsManager& analytics = AnalyticsManager::GetInstance();
    // Going back, the scene is focused before the index is lowered: it shows what lies just behind, and the next
    // move forward comes to what was left.
    switch (move) {
        case MoveToHome:
            analytics.LogContentsPlayTime();
            HomeController::instance->ReturnToHome(false);
            break;
        case HeadToStoryFromHome:
            LoadStoryScene();
            LoadQuestionScene(eduSessionInfo.eduSessionType);
            MoveForwardToStory();
            break;
        case HeadToQuestionFromHome:
            LoadQuestionScene(eduSessionInfo.eduSessionType);
            MoveFowardToQuestion();
            break;
        case HeadToStoryFromQuestion:
            // With 4 questions this holds at index 3. The index is tested before the exchange, so
            // the flag is spent on the last question alone, and going back and forward again does
            // not log twice.
            if (questionIndex == eduSessionInfo.questionLength - 1 &&
                !std::exchange(isStoryEduSessionLastQuestionFinishAnalyticEventLogTriggered, true)) {
                analytics.LogStoryEduSessionLastQuestionFinish();
            }
            MoveForwardToStory();
            break;
        case HeadToQuestionFromStory:
            MoveFowardToQuestion();
            // The move left storyIndex alone, so 0 still means that the first story was just
            // finished.
            if (storyIndex == 0 && !std::exchange(isStoryEduSessionFirstStoryFinishAnalyticsEventLogTriggered, true)) {
                analytics.LogStoryEduSessionFirstStoryFinish();
            }
            break;
        case HeadToEndingFromQuestion:
        case HeadToEndingFromStory:
        case SkipToEndingFromStory:
        case SkipToStoryFromQuestion:
        // The ending counts as one more story: with 4 stories the last has index 3, and the step
        // to 4 is the ending.
        case SkipToEndingFromQuestion: MoveForwardToStory(); break;
        case HeadToQuestionFromQuestion:
        case SkipToQuestionFromStory:
        case SkipToQuestionFromQuestion: MoveFowardToQuestion(); break;
        case BackToQuestionFromStory:
            derivedIndex = 0;
            StartRoutine(FocusStoryEduSessionQuestionScene());
            eduSessionSceneType = EduSessionSceneType::Question;
            // Going from story 2 back to question 1 leaves storyIndex at 1 and questionIndex at 1,
            // so the next step forward shows story 2 again.
            --storyIndex;
            break;
        case BackToStoryFromEnding:
            derivedIndex = 0;
            // Lowered before focusing, unlike in the other back moves: the ending is itself a
            // story index, so with 4 stories Focus has to find 3, not 4.
            --storyIndex;
            StartRoutine(FocusStoryScene());
            eduSessionSceneType = EduSessionSceneType::Story;
            break;
        case BackToStoryFromQuestion:
            derivedIndex = 0;
            StartRoutine(FocusStoryScene());
            eduSessionSceneType = EduSessionSceneType::Story;
            --questionIndex;
            break;
        case BackToQuestionFromQuestion:
            derivedIndex = 0;
            StartRoutine(FocusStoryEduSessionQuestionScene());
            --questionIndex;
            break;
    }
    OnEduSessionSceneMoved();
}

void ContentsController::LoadStoryScene() { World::Current().LoadScene("Story"); }

void ContentsController::LoadQuestionScene(EduSessionType eduSessionType) {
    World::Current().LoadScene(QuestionSceneOf(eduSessionType));
}

void ContentsController::OnEduSessionSceneMoved() {
    if (!ContentsDataManager::isEduSessionMarkedAsClearedFirstly) CheckEduSessionClearCondition();
}

void ContentsController::MoveForwardToStory() {
    eduSessionSceneType = EduSessionSceneType::Story;
    derivedIndex = 0;
    ++storyIndex;
    StartRoutine(FocusStoryScene());
}

void ContentsController::MoveFowardToQuestion() {
    eduSessionSceneType = EduSessionSceneType::Question;
    derivedIndex = 0;
    ++questionIndex;
    // A game session loads no story scene, so a focus routine started for it would go on waiting
    // for one.
    if (IsStory(eduSessionInfo.eduSessionType)) StartRoutine(FocusStoryEduSessionQuestionScene());
}

Routine ContentsController::FocusStoryScene() {
    // With both scenes loaded the routine does not suspend. The back moves count on that, as they
    // lower the index right after starting it.
    if (!AreBothScenesLoaded()) co_await Until(AreBothScenesLoaded);
    QuestionHandler::Instance->Unfocus();
    StoryManager::Instance->Focus();
}

Routine ContentsController::FocusStoryEduSessionQuestionScene() {
    if (!AreBothScenesLoaded()) co_await Until(AreBothScenesLoaded);
    StoryManager::Instance->Unfocus();
    QuestionHandler::Instance->Focus();
}

void ContentsController::CheckEduSessionClearCondition() {
    const EduSessionInfo& info = eduSessionInfo;
    if (!IsStory(info.eduSessionType)) {
        // A game counts as cleared from its first question on.
        if (questionIndex >= 0) ContentsDataManager::MarkEduSessionAsCleared(info.chapterIndex);
    } else if (info.storyLength != 0 && storyIndex == info.storyLength - 1) {
        // Reached at the last story, not at the ending: index 3 of 4. The length is tested for 0
        // because a storyIndex of -1 would otherwise equal the length minus one.
        ContentsDataManager::MarkEduSessionAsCleared(info.chapterIndex);
        AnalyticsManager::GetInstance().LogContentsFinish(info.chapterIndex);
    }
}

}  // namespace zendalo
