/*
 * Drives a game that moves between a map screen and timed boards by flags that are polled on each
 * frame. A chosen map swaps in its question; OnUpdate then starts a small step, waits until its
 * boards are cleared, and goes on to the next step or back to the map screen. A target passes its
 * tap to its board, the board plays the reaction and raises the manager's clearCount, and the
 * manager decides when the step is over. One start time serves both the auto-pick on the map
 * screen and the limit on the boards, and isSelectingMapEnd tells which of the two applies.
 */
#include "weekend/games/tube_dart.h"

#include "frame/widgets.h"
#include "runtime/world.h"

namespace zendalo {

void TubeDartEQManager::Describe(Type<TubeDartEQManager>& type) {
    type.Extends<WeekendQManager>();
    type.Field("timerBar", &TubeDartEQManager::timerBar);
    type.Field("selectBoard", &TubeDartEQManager::selectBoard);
}

void TubeDartEQManager::OnCreate() {
    WeekendQManager::OnCreate();
    BgAudio = AudioAt(0);
    boardAnim = selectBoard->Get<Animator>();
    // Until the first question has been set up, there is nothing to choose a map for.
    isWaitingForReset = true;
    OnReset.Add(this, &TubeDartEQManager::ResetQuestion);
}

// Puts the flags back to the map screen's state. Clearing isWaitingForReset is what lets the map
// buttons and the auto-pick work again. All four buttons are read afresh, including those of
// played maps, which are inactive and get passed over by the auto-pick.
void TubeDartEQManager::ResetQuestion() {
    isSetFinish = false;
    isCorrectAnimEnd = true;
    clearCount = smallStep = 0;
    isQuestionReady = isTimeOut = isFail = isSelectingMapEnd = isWaitingForReset = false;
    eqMapObjects.clear();
    Object& buttons = selectBoard->Child(0);
    for (int i = 0; i < 4; ++i) eqMapObjects.emplace_back(buttons.Child(i).Get<TubeDartEQMapObjects>());
}

void TubeDartEQManager::OnUpdate() {
    WeekendQManager::OnUpdate();
    if (isSelectingMapEnd) {
        // SelectTheMap, a cleared step and TimeOut each raise this flag, and the boards of the
        // current small step then start. After a time-out smallStep has not moved, so the same
        // boards begin again.
        if (isQuestionReady) {
            eqSets.clear();
            isSetFinish = false;
            for (const Object* board : curLevelQuestion->Child(smallStep).Children())
                eqSets.emplace_back(board->Get<TubeDartEQSets>());
            timerBar->SetActive(true);
            for (const Ref<TubeDartEQSets>& board : eqSets)
                board->StartRoutine(board->PlayBeginAnimation(), "PlayBeginAnimation");
            // The time runs from here, so the 3 seconds in which PlayBeginAnimation brings the
            // targets in count towards the limit.
            eqHandler->startTime = Now();
            isQuestionReady = false;
        } else if (clearCount == std::ssize(eqSets) && isCorrectAnimEnd) {
            // clearCount rises at the moment of a hit, but isCorrectAnimEnd holds the step open
            // until the reaction has been shown.
            timerBar->SetActive(false);
            ++smallStep;
            // The flag is taken and cleared in one go, so three time-outs in a step still count as
            // one wrong answer and the next step starts without any.
            if (std::exchange(isFail, false)) ++eqHandler->incorrectAnswerCount;
            // A question of one board and then two passes here twice: clearCount 1 of 1 leads on
            // to child 1, and 2 of 2 leads back to the map screen.
            if (eqSets.size() == 2) {
                isSelectingMapEnd = false;
                isWaitingForReset = true;
                StartRoutine(BackToTheSelectMap(), "BackToTheSelectMap");
            } else {
                curLevelQuestion->Child(1).SetActive(true);
                curLevelQuestion->Child(0).SetActive(false);
                clearCount = 0;
                isQuestionReady = true;
            }
        }
    } else if (!bgmAudioSource->IsPlaying()) {
        bgmAudioSource->Play();
    }
    // The time is not read during the reaction to a hit, because CorrectAnswer has already moved
    // startTime ahead.
    if (!isCorrectAnimEnd) return;
    duration = static_cast<float>(Now() - eqHandler->startTime);
    TimeLimiter();
}

void TubeDartEQManager::TimeLimiter() {
    tempCount = static_cast<int>(duration);
    if (isSelectingMapEnd) {
        // After 10 seconds the fill has a scale of 0.34, and it reaches 1 after about 29.4
        // seconds.
        TimerFill().localScale = {duration * timerScalePerSecond, 1, 1};
        if (duration <= timeLimitForPoint.at(0)) {
            isTimeOut = false;
            return;
        }
        isFail = true;
        // TimeOut raises isTimeOut, which stays up until the duration is back within the limit, so
        // one overrun starts one TimeOut.
        if (!isTimeOut) StartRoutine(TimeOut(), "TimeLimiter");
        return;
    }
    if (isWaitingForReset || duration <= autoSelectSeconds) return;
    // Renewed so that the auto-pick does not fire again on the next frame, while the choice is
    // still playing.
    eqHandler->startTime = Now();
    const auto shown = std::ranges::find_if(eqMapObjects, [](const auto& map) { return map->Owner().IsActive(); });
    if (shown != eqMapObjects.end()) (*shown)->OnButtonClicked();
}

// Fails the whole small step, not just the boards still open: cleared boards are brought back too
// and have to be cleared again, which is why clearCount returns to zero.
Routine TubeDartEQManager::TimeOut() {
    isTimeOut = true;
    timerBar->SetActive(false);
    for (const Ref<TubeDartEQSets>& board : eqSets) {
        board->ResetQuestion();
        if (board->Owner().IsActiveSelf()) {
            board->StartRoutine(board->FailAnswer(), "FailAnswer");
            continue;
        }
        // A board that was cleared comes back empty, like the others, and takes no tap until they all begin again.
        board->Owner().SetActive(true);
        board->isAnswerAnimEnd = false;
        for (const Ref<TubeDartEQObjects>& target : board->eqObjects) target->Owner().SetActive(false);
    }
    // FailAnswer waits for the same failSeconds, so the boards' reactions end as the step is
    // opened again.
    co_await Seconds(failSeconds);
    clearCount = 0;
    isCorrectAnimEnd = true;
    isQuestionReady = true;
    for (const Ref<TubeDartEQSets>& board : eqSets) board->isAnswerAnimEnd = true;
    eqHandler->startTime = Now();
}

// Plays the choice of a map and swaps its question in, over 1.5 + 1.2 = 2.7 seconds. The two flags
// that let OnUpdate start the boards are raised last, when the question is in place.
Routine TubeDartEQManager::SelectTheMap(TubeDartEQMapObjects& objectA) {
    // The coroutine keeps only the reference it was given, so a Ref is taken before the first
    // wait.
    Ref<TubeDartEQMapObjects> chosen(&objectA);
    // Blocks all the map buttons, so that neither a second press nor the auto-pick starts another
    // choice meanwhile.
    for (const Ref<TubeDartEQMapObjects>& map : eqMapObjects) map->isPlayEnd = false;
    isAnimEnd = false;
    chosen->animator->SetBool("select", true);
    co_await Seconds(mapPickSeconds);

    curLevelQuestion->SetActive(false);
    const std::string& name = chosen->MapName;
    // The index follows the order of curLevelQuestions; a name that matches none of the three
    // takes index 3.
    const int index = name == "Atto" ? 0 : name == "Dinong" ? 1 : name == "Titi" ? 2 : 3;
    curLevelQuestion = curLevelQuestions.at(index);
    curLevelQuestion->SetActive(true);
    curLevelQuestion->Child(0).SetActive(true);
    boardAnim->SetBool("select", true);
    co_await Seconds(mapInSeconds);

    bgmAudioSource->Stop();
    BgAudio->Play();
    for (const Ref<TubeDartEQMapObjects>& map : eqMapObjects) map->isPlayEnd = true;
    chosen->animator->SetEnabled(false);
    chosen->Owner().SetActive(false);  // Each map is played once.
    isSelectingMapEnd = true;
    isQuestionReady = true;
}

// OnUpdate sets isWaitingForReset before starting this, so the returning map screen takes no press
// until ResetQuestion has run.
Routine TubeDartEQManager::BackToTheSelectMap() {
    StartRoutine(WeekendQManager::OnCorrectAnswer(0));
    co_await Seconds(pointSeconds);
    boardAnim->SetBool("select", false);
    co_await Seconds(mapBackSeconds);
    bgmAudioSource->Play();
    if (BgAudio->IsPlaying()) BgAudio->Stop();
}

void TubeDartEQMapObjects::Describe(Type<TubeDartEQMapObjects>& type) {
    type.Field("clickAudio", &TubeDartEQMapObjects::clickAudio);
    type.Method("OnButtonClicked", &TubeDartEQMapObjects::OnButtonClicked);
}

void TubeDartEQMapObjects::OnCreate() {
    eqManager = Ancestor<TubeDartEQManager>(4);
    animator = Get<Animator>();
}

// Serves both a press and the auto-pick. MapName has to be set before SelectTheMap runs, which
// chooses the question by it.
void TubeDartEQMapObjects::OnButtonClicked() {
    if (!isPlayEnd || eqManager->isWaitingForReset) return;
    clickAudio->Play();
    MapName = Owner().name;
    eqManager->StartRoutine(eqManager->SelectTheMap(*this), "SelectTheMap");
}

void TubeDartEQSets::Describe(Type<TubeDartEQSets>& type) {
    type.Field("correctAudio", &TubeDartEQSets::correctAudio);
    type.Field("incorrectAudio", &TubeDartEQSets::incorrectAudio);
}

void TubeDartEQSets::OnCreate() {
    eqManager = Ancestor<TubeDartEQManager>(5);
    Object& board = Owner().Child(0);
    BoardAnim = board.Get<Animator>();
    CharacterAnim = Owner().Child(1).Get<Animator>();
    for (const Object* child : board.Children()) {
        if (child->name.find("Element") != std::string::npos) eqObjects.emplace_back(child->Get<TubeDartEQObjects>());
    }
}

void TubeDartEQSets::ResetQuestion() {
    BoardAnim->SetBool("vibrate", false);
    for (const char* flag : {"fail", "incorrect", "complete"}) CharacterAnim->SetBool(flag, false);
}

Routine TubeDartEQSets::PlayBeginAnimation() {
    co_await Seconds(beginDelaySeconds);
    BoardAnim->SetBool("begin", true);
    co_await Seconds(beginSeconds);
    // Also brings back the decoys that IncorrectAnswer hid in an earlier try at this step.
    for (const Ref<TubeDartEQObjects>& target : eqObjects) target->Owner().SetActive(true);
    BoardAnim->SetBool("begin", false);
    isBeginAnimEnd = true;
}

Routine TubeDartEQSets::CorrectAnswer(TubeDartEQObjects&) {
    // Held for use after the wait, since the coroutine itself keeps only a plain pointer to the
    // board.
    Ref<TubeDartEQSets> self(this);
    eqManager->isCorrectAnimEnd = false;
    // Gives back the 2.5 seconds of the reaction: after a hit at 10 seconds the time goes on from
    // 10, not from 12.5.
    eqManager->eqHandler->startTime += correctSeconds;
    ++eqManager->clearCount;
    CharacterAnim->SetBool("complete", true);
    correctAudio->Play();
    co_await Seconds(correctSeconds);
    eqManager->isCorrectAnimEnd = true;
    isAnswerAnimEnd = true;
    // TimeOut knows a cleared board by its being inactive.
    Owner().SetActive(false);
}

Routine TubeDartEQSets::IncorrectAnswer(TubeDartEQObjects& eqObject) {
    Ref<TubeDartEQObjects> target(&eqObject);
    BoardAnim->SetBool("vibrate", true);
    CharacterAnim->SetBool("incorrect", true);
    incorrectAudio->Play();
    co_await Seconds(incorrectSeconds);
    BoardAnim->SetBool("vibrate", false);
    CharacterAnim->SetBool("incorrect", false);
    // A decoy that was hit stays hidden until the step begins again, so the choice narrows with
    // each miss.
    target->Owner().SetActive(false);
    isAnswerAnimEnd = true;
}

Routine TubeDartEQSets::FailAnswer() {
    isAnswerAnimEnd = false;
    BoardAnim->SetBool("vibrate", true);
    CharacterAnim->SetBool("fail", true);
    for (const Ref<TubeDartEQObjects>& target : eqObjects) target->Owner().SetActive(false);
    co_await Seconds(TubeDartEQManager::failSeconds);
    BoardAnim->SetBool("vibrate", false);
    CharacterAnim->SetBool("fail", false);
    isAnswerAnimEnd = true;
}

void TubeDartEQObjects::Describe(Type<TubeDartEQObjects>&) {}

void TubeDartEQObjects::OnCreate() {
    // The target's parent is the board and the board's parent is the set, hence 2.
    eqSets = Ancestor<TubeDartEQSets>(2);
    col = Get<PolygonCollider>();
    RandomImage();
}

void TubeDartEQObjects::RandomImage() {
    if (Owner().ChildCount() == 0) return;
    Object& picture = Owner().Child(0);
    if (picture.name == "extra") {
        picture.SetActive(true);
        return;
    }
    // A "hug" set needs 5 variants and any other set 4, since an index beyond the children would
    // leave no picture shown.
    const int shown = Dice().Int(0, picture.name == "hug" ? 4 : 3);
    for (int i = 0; i < picture.ChildCount(); ++i) picture.Child(i).SetActive(i == shown);
}

void TubeDartEQObjects::OnRelease() {
    // isAnswerAnimEnd belongs to the board, so a reaction on one board leaves the other open to
    // taps.
    if (!col->Contains(PointerInWorld()) || !eqSets->isAnswerAnimEnd) return;
    // In the pause after a time-out the step is over; it takes no tap until it begins again.
    if (eqSets->eqManager->isTimeOut) return;
    OnButtonClicked();
}

void TubeDartEQObjects::OnButtonClicked() {
    ButtonClickSoundPlayer::GetInstance().Play();
    // Lowered before the routine starts, so that no second target on this board is taken during
    // the reaction. Both answer routines raise it again when they end.
    eqSets->isAnswerAnimEnd = false;
    if (Owner().tag == "True") StartRoutine(eqSets->CorrectAnswer(*this), "CorrectAnswer");
    else StartRoutine(eqSets->IncorrectAnswer(*this), "IncorrectAnswer");
}

}  // namespace zendalo
