/*
 * Runs a drag puzzle as one scripted routine, started on the first update: timed cues to the
 * background animators, with stages of pieces shown between them. The script and the pieces meet
 * in correctCount, which a piece raises when it is first enabled and lowers when it is placed; a
 * stage lasts until the count is back at zero.
 */
#include "weekend/games/moving_puzzle.h"

#include "data/contents_data_manager.h"

namespace zendalo {

void MovingPuzzleEQManager::Describe(Type<MovingPuzzleEQManager>& type) {
    type.Extends<WeekendQManager>();
    type.Field("backGroundAnim", &MovingPuzzleEQManager::backGroundAnim);
    type.Field("miniCamera", &MovingPuzzleEQManager::miniCamera);
}

void MovingPuzzleEQManager::OnCreate() {
    WeekendQManager::OnCreate();
    BaseSetting(ContentsDataManager::Record().level);
    correctAudio = AudioAt(1);
    incorrectAudio = AudioAt(2);
}

void MovingPuzzleEQManager::BaseSetting(const std::string& userLevel) {
    const auto found = std::ranges::find(Constants::levels, userLevel);
    // miniCamera must follow the order of Constants::levels; a level that is not in the list turns
    // no view on.
    if (found != Constants::levels.end()) miniCamera.at(found - Constants::levels.begin())->SetActive(true);
}

void MovingPuzzleEQManager::OnUpdate() {
    if (std::exchange(firstStart, true)) return;
    curLevelQuestions.at(stepCount)->SetActive(false);
    StartRoutine(MovingPuzzleStartCoroutine(), "MovingPuzzleStartCoroutine");
}

Wait MovingPuzzleEQManager::Cue(const char* parameter, float seconds) {
    for (const Ref<Animator>& background : backGroundAnim) background->SetBool(parameter, true);
    return Seconds(seconds);
}

Wait MovingPuzzleEQManager::Stage() {
    curLevelQuestion = curLevelQuestions.at(stepCount++);
    // The counters are the stage's own, as the base gives every question fresh ones.
    eqHandler->ResetLastQuestionData();
    curLevelQuestion->SetActive(true);
    // The pieces must have counted themselves in before this is first tested, so the stage is
    // shown first; a count of zero would end it at once.
    return Until([this] { return correctCount == 0; });
}

Routine MovingPuzzleEQManager::MovingPuzzleStartCoroutine() {
    co_await Seconds(firstWaitSeconds);
    // With the wait above, the first stage appears six seconds in.
    co_await Cue("First", 2);
    co_await Stage();
    co_await Cue("FirstClear", 2);
    eqHandler->PlayPointAnim();
    co_await Seconds(2);
    co_await Seconds(1);
    co_await Cue("0", 2);
    co_await Cue("Second", 2.5f);
    co_await Stage();
    co_await Seconds(1);
    eqHandler->PlayPointAnim();
    co_await Seconds(1);
    co_await Cue("SecondClear", 3);
    co_await Cue("1", 2.5f);
    co_await Cue("Third", 3);
    co_await Stage();
    co_await Cue("ThirdClear", 2);
    eqHandler->PlayPointAnim();
    co_await Seconds(4);
    openingAndExitGO->SetActive(true);
    openingAndExitAnimator->SetBool("isEnd", true);
}

void MovingPuzzleEQObject::Describe(Type<MovingPuzzleEQObject>& type) {
    type.Extends<DraggableObject>();
    type.Field("mPManager", &MovingPuzzleEQObject::mPManager);
    type.Field("thisDefaultImage", &MovingPuzzleEQObject::thisDefaultImage);
}

void MovingPuzzleEQObject::OnEnable() {
    Init();
    // Removing first keeps a piece that is enabled again from being subscribed twice, which would
    // lower correctCount twice for one placement.
    OnCorrectAnswer.Remove(this, &MovingPuzzleEQObject::CorrectAnswer);
    OnIncorrectAnswer.Remove(this, &MovingPuzzleEQObject::IncorrectAnswer);
    OnCorrectAnswer.Add(this, &MovingPuzzleEQObject::CorrectAnswer);
    OnIncorrectAnswer.Add(this, &MovingPuzzleEQObject::IncorrectAnswer);
    // Counts once only, even if the stage is hidden by OnUpdate and shown again by Stage.
    if (!std::exchange(firstStart, true)) ++mPManager->correctCount;
}

void MovingPuzzleEQObject::CorrectAnswer() {
    mPManager->correctAudio->Play();
    thisDefaultImage->SetActive(false);
    --mPManager->correctCount;
    Owner().SetActive(false);
}

}  // namespace zendalo
