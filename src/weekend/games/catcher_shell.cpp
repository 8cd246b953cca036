/*
 * Runs a tapping game whose questions end on time alone, however many things are caught.
 * ResetQuestion picks up the new question's catcher, OnUpdate plays the opening, then the
 * question's own start, and after that watches the clock. The catcher tracks which wanted things
 * are inside its trigger, and a tap makes it run the manager's CorrectAnswer or IncorrectAnswer as
 * its own routine. Both sides share isCorrectAnimEnd, which shuts out taps during a reaction, and
 * itemCount, which must be set before CorrectAnswer runs.
 */
#include "weekend/games/catcher_shell.h"

#include "data/contents_data_manager.h"
#include "runtime/world.h"

namespace zendalo {

void CatcherShellEQManager::OnCreate() {
    WeekendQManager::OnCreate();
    correctAudio = AudioAt(0);
    clickAudio = AudioAt(1);
    OnReset.Add(this, &CatcherShellEQManager::ResetQuestion);
}

void CatcherShellEQManager::ResetQuestion() {
    isBeginAnimEnd = hasTimedOut = false;
    duration = 0;
    for (const char* routine : {"PlayBeginAnimation", "StartOpAnim"}) StopRoutines(routine);
    if (eqObjects) eqObjects->StopAllRoutines();  // The reactions of the last catcher.
    eqObjects = curLevelQuestion->Child(curLevelQuestion->ChildCount() - 1).Get<CatcherShellEQObject>();
    eqComplete = curLevelQuestion->Get<CatcherShellEQCompleteHandler>();
}

void CatcherShellEQManager::OnUpdate() {
    WeekendQManager::OnUpdate();
    if (isAnimEnd) {
        // ResetQuestion leaves isOpeningAnimEnd alone, so once the opening has played, later
        // questions go straight to their own start. The opening does not lower isAnimEnd, so its
        // frames come back here and `opening` keeps a second one from starting.
        if (isOpeningAnimEnd) {
            StartRoutine(PlayBeginAnimation(), "PlayBeginAnimation");
        } else if (!opening.IsRunning()) {
            opening = StartRoutine(StartOpAnim(), "StartOpAnim");
        }
    }
    if (!isBeginAnimEnd) return;
    duration = static_cast<float>(Now() - eqHandler->startTime);
    TimeLimiter();
}

void CatcherShellEQManager::TimeLimiter() {
    tempCount = static_cast<int>(duration);
    if (duration <= timeLimitForPoint.at(0) || hasTimedOut) return;
    // Raised before the answer routine starts, so the question cannot end twice if the limit
    // passes again before ResetQuestion.
    hasTimedOut = true;
    eqHandler->startTime = Now();
    StartRoutine(OnCorrectAnswer(0));
}

Routine CatcherShellEQManager::StartOpAnim() {
    questionAnimator->SetBool("op", true);
    Owner().Child(1).SetActive(false);
    co_await Seconds(openingSeconds);
    isOpeningAnimEnd = true;
}

Routine CatcherShellEQManager::PlayBeginAnimation() {
    isAnimEnd = false;
    co_await Seconds(beginWaitSeconds);
    catcherAnim = curLevelQuestion->Get<Animator>();
    catcherAnim->SetBool("StepOp", true);
    curLevelQuestion->Child(0).SetActive(true);
    clickAudio->Play();
    co_await Seconds(beginOpenSeconds);
    curLevelQuestion->Child(2).SetActive(true);
    curLevelQuestion->Child(3).SetActive(true);
    // The clock starts only here, so the waits above, 1.1 + 2.1 = 3.2 seconds, are not taken from
    // the time limit.
    eqHandler->startTime = Now();
    isBeginAnimEnd = true;
}

Routine CatcherShellEQManager::CorrectAnswer() {
    ++eqHandler->correctAnswerCount;
    if (ContentsDataManager::Record().level != "A") eqComplete->OrangeItems(eqObjects->itemCount);
    correctAudio->Play();
    catcherAnim->SetBool("complete", true);
    eqObjects->correctItems.at(eqObjects->itemCount)->SetActive(false);
    co_await Seconds(catchSeconds);
    catcherAnim->SetBool("complete", false);
    eqObjects->isCorrectAnimEnd = true;
}

Routine CatcherShellEQManager::IncorrectAnswer() {
    incorrectAudio->Play();
    catcherAnim->SetBool("fail", true);
    co_await Seconds(missSeconds);
    catcherAnim->SetBool("fail", false);
    eqObjects->isCorrectAnimEnd = true;
}

void CatcherShellEQObject::Describe(Type<CatcherShellEQObject>& type) {
    type.Field("item", &CatcherShellEQObject::item);
    type.Method("OnClick", &CatcherShellEQObject::OnClick);
}

void CatcherShellEQObject::OnCreate() {
    eqManager = Ancestor<CatcherShellEQManager>(4);
    answerAreaCollider = Get<Collider>();
    for (Object* thing : item->Children()) {
        if (thing->tag == "True") correctItems.emplace_back(thing);
    }
}

int CatcherShellEQObject::PlaceOf(const Object& thing) const {
    const auto found =
        std::ranges::find_if(correctItems, [&](const Ref<Object>& wanted) { return wanted.Get() == &thing; });
    return found == correctItems.end() ? -1 : static_cast<int>(found - correctItems.begin());
}

void CatcherShellEQObject::OnTriggerEnter(Collider& other) {
    // Only things with a place in correctItems get in, so OnClick can use PlaceOf as an index
    // without meeting -1.
    if (other.Owner().tag != "True" || PlaceOf(other.Owner()) < 0) return;
    inside.emplace_back(&other.Owner());
    isInAnswerArea = true;
}

void CatcherShellEQObject::OnTriggerExit(Collider& other) {
    // A thing that was caught has already left the list, and then nothing is erased.
    std::erase_if(inside, [&](const Ref<Object>& thing) { return thing.Get() == &other.Owner(); });
    isInAnswerArea = !inside.empty();
}

void CatcherShellEQObject::OnClick() {
    // Before its question has begun the catcher is only part of the picture.
    if (!isCorrectAnimEnd || !eqManager->isBeginAnimEnd || eqManager->eqObjects.Get() != this) return;
    eqManager->clickAudio->Play();
    isCorrectAnimEnd = false;
    if (!isInAnswerArea) {
        StartRoutine(eqManager->IncorrectAnswer(), "IncorrectAnswer");
        return;
    }
    // The one that came in first is the one that is caught.
    itemCount = PlaceOf(*inside.front());
    // Without this the next tap could catch the same thing again. If thing 2 came in before thing
    // 0, the list {2, 0} gives itemCount 2 and leaves {0}, so the catcher still counts as
    // occupied.
    inside.erase(inside.begin());
    isInAnswerArea = !inside.empty();
    StartRoutine(eqManager->CorrectAnswer(), "CorrectAnswer");
}

}  // namespace zendalo
