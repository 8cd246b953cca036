/*
 * Runs a shape puzzle whose question animator and own step animator are switched together: both
 * begin flags go up and down around the reveal, and both end flags go up when the figure is
 * complete.
 */
#include "weekend/games/drag_tangram.h"

namespace zendalo {

void DragTangramEQManager::OnCreate() {
    DragToTargetEQManager::OnCreate();
    correctAudio = AudioAt(0);
    completeAudio = AudioAt(1);
    splashAudio = AudioAt(2);
}

void DragTangramEQManager::ResetQuestion() {
    DragToTargetEQManager::ResetQuestion();
    // Each question carries its own step animator, so it is fetched again on every reset, before
    // PlayBeginAnimation uses it.
    stepAnim = curLevelQuestion->Get<Animator>();
}

Routine DragTangramEQManager::PlayBeginAnimation() {
    questionAnimator->SetBool("begin", true);
    stepAnim->SetBool("begin", true);
    co_await Seconds(showDelay);
    for (const int child : {0, 1}) curLevelQuestion->Child(child).SetActive(true);
    co_await Seconds(beginSeconds);
    questionAnimator->SetBool("begin", false);
    stepAnim->SetBool("begin", false);
}

// The finished figure stays for 0.4 + 5 = 5.4 seconds before the base routine runs.
Routine DragTangramEQManager::OnCorrectAnswer(float correctAnimSeconds) {
    co_await Seconds(endDelay);
    questionAnimator->SetBool("end", true);
    stepAnim->SetBool("end", true);
    completeAudio->Play();
    co_await Seconds(admireSeconds);
    splashAudio->Play();
    co_await WeekendQManager::OnCorrectAnswer(correctAnimSeconds);
    // The question went with the base routine, and its animator with it.
    questionAnimator->SetBool("end", false);
}

}  // namespace zendalo
