/*
 * Counts a step's time down piece by piece and raises the wrong-answer event at the end.
 */
#include "questions/timer.h"

#include "questions/question_manager.h"
#include "runtime/world.h"

namespace zendalo {

void Timer::Init(float timeDuration, DerivedQuestion& step) {
    derivedQuestion = step;
    step.SetActiveElements(false);
    isEndAudio = false;
    // Added once only, or every new Init would add another call per time-out.
    if (!std::exchange(isDelegateSet, true))
        OnIncorrectAnswer.Add(&*step.qManager, &QuestionManager::OnIncorrectAnswer);
    curBarPieceIndex = static_cast<int>(barPieces.size());
    // With 4 pieces and 20 seconds, a piece goes at 5, 10 and 15 seconds, and the time-out comes
    // at 20.
    timeBlock = timeDuration / static_cast<float>(std::max(curBarPieceIndex, 1));
    for (const Ref<Image>& piece : barPieces) piece->color = white;
    isReady = true;
}

void Timer::Stop() {
    runningTime = 0;
    isReady = false;
}

void Timer::OnUpdate() {
    if (!isReady || derivedQuestion->qManager->audioSource->IsPlaying()) return;
    if (!std::exchange(isEndAudio, true)) derivedQuestion->SetActiveElements(true);
    runningTime += DeltaTime();
    if (barPieces.empty() || runningTime < timeBlock) return;
    runningTime = 0;
    if (--curBarPieceIndex < 1) OnIncorrectAnswer.Raise();
    else barPieces.at(curBarPieceIndex)->color.a = 0;
}

}  // namespace zendalo
