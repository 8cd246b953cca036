/*
 * Moves a question on as its animator states begin and end. Entering the board or a feedback state
 * hides the steps, and leaving it shows a step or returns to the story. Explanation and completion
 * act on exit only, and only while the current step is still in that phase. The states reach the
 * question through the handler's questionManager, so it must be set before they run.
 */
#include "questions/question_flow.h"

#include "questions/question_handler.h"
#include "questions/question_manager.h"
#include "sessions/contents_controller.h"

namespace zendalo {
namespace {

QuestionHandler& Handler() { return *QuestionHandler::Instance; }
QuestionManager& Manager() { return *Handler().questionManager; }

// Each state that calls this unlocks the menu again in its exit.
void HideStepAndLockMenu() {
    Manager().SetInactiveChildren();
    Handler().SetActiveContentsMenuButtonColliders(false);
}

/// When both the manager and the step play a phase, only the first to end moves the step on.
bool EndsPhase(Animator& animator, const char* parameter, QuestionPhase phase) {
    // Cleared before the phase is tested, so the animator that ends second also drops its
    // parameter although it moves nothing on.
    animator.SetBool(parameter, false);
    return Manager().GetCurDerivedQuestion().phase == phase;
}

}  // namespace

void QBoardAnimDetection::OnStateEnter(Animator&) {
    Manager().Init();
    HideStepAndLockMenu();
}

void QBoardAnimDetection::OnStateExit(Animator&) {
    Handler().SetActiveContentsMenuButtonColliders(true);
    Manager().SetActiveCurDerivedQuestion(true);
}

void QExplanationAnimDetection::OnStateExit(Animator& animator) {
    if (!EndsPhase(animator, "hasExplanation", QuestionPhase::Explanation)) return;
    // This sets the phase to Question, so a second explanation state that ends later fails the
    // test above.
    Manager().GetCurDerivedQuestion().PlayQuestion();
    // A limit of 1 becomes 0 here, and the next showing skips the explanation.
    --Handler().explanationCountLimit;
}

void QCompleteAnimDetection::OnStateExit(Animator& animator) {
    if (!EndsPhase(animator, "hasComplete", QuestionPhase::Complete)) return;
    // Without this, a second completion state ending later would start the praise again.
    Manager().GetCurDerivedQuestion().phase = QuestionPhase::Over;
    Manager().Praise(Handler().isLastQuestion);
}

void QCorrectSmallAnimDetection::OnStateEnter(Animator&) { HideStepAndLockMenu(); }

void QCorrectSmallAnimDetection::OnStateExit(Animator& animator) {
    animator.SetBool("isCorrectSmall", false);
    Handler().SetActiveContentsMenuButtonColliders(true);
    // The solved step is switched off before derivedIndex moves, while it is still the current
    // one.
    Manager().SetActiveCurDerivedQuestion(false);
    int& derivedIndex = ContentsController::Instance->derivedIndex;
    // Stays within the list: with three steps, index 1 becomes 2 and index 2 stays 2.
    if (derivedIndex < std::ssize(Manager().GetCurDerivedQuestions()) - 1) ++derivedIndex;
    // Reads derivedIndex, so it has to follow the change above.
    Handler().CheckIfLastQuestion();
    Manager().SetActiveCurDerivedQuestion(true);
}

void QCorrectBigAnimDetection::OnStateEnter(Animator&) { HideStepAndLockMenu(); }

void QCorrectBigAnimDetection::OnStateExit(Animator& animator) {
    animator.SetBool("isCorrectBig", false);
    Handler().SetActiveContentsMenuButtonColliders(true);
    ContentsController::Instance->MoveEduSessionScene(EduSessionSceneMoveType::HeadToStoryFromQuestion);
}

// Unlike the praise states, this one leaves the menu buttons usable.
void QIncorrectAnimDetection::OnStateEnter(Animator&) { Manager().SetInactiveChildren(); }

void QIncorrectAnimDetection::OnStateExit(Animator& animator) {
    animator.SetBool("isIncorrect", false);
    // Enabling the step runs its OnEnable, which starts a new attempt.
    Manager().SetActiveCurDerivedQuestion(true);
}

}  // namespace zendalo
