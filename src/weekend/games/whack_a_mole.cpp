/*
 * Pops moles out of random holes and ends the question after enough hits on the wanted one, or
 * when the time is up. OnUpdate plays the opening, then the question's own beginning, and from
 * then on gives a new pop to each mole that is ready. Every pop is a routine of its own that books
 * a hole, waits and frees it, so the moles move independently and share the list of booked holes.
 * A hit holds back new pops until its reaction is over.
 */
#include "weekend/games/whack_a_mole.h"

#include "data/contents_data_manager.h"
#include "runtime/world.h"

namespace zendalo {

void WhackAMoleEQManager::Describe(Type<WhackAMoleEQManager>& type) {
    type.Extends<WeekendQManager>();
    type.Field("backgroundUp", &WhackAMoleEQManager::backgroundUp);
    type.Field("backgroundDn", &WhackAMoleEQManager::backgroundDn);
}

void WhackAMoleEQManager::OnCreate() {
    WeekendQManager::OnCreate();
    opAudio = AudioAt(0);
    indicatorAudio = AudioAt(1);
    appearanceAudio = AudioAt(2);
    LocateHole(ContentsDataManager::Record().level);
    OnReset.Add(this, &WhackAMoleEQManager::ResetQuestion);
}

// Lists the level's holes with the upper row first: 3 and 3 at level A, 4 and 4 at levels B and C.
// RandomMoving and ResetQuestion rely on the first half being the upper row. Any other level adds
// no holes.
void WhackAMoleEQManager::LocateHole(const std::string& level) {
    static const std::vector<Vec2> six{{-530, -200}, {0, -200}, {530, -200}, {-530, -460}, {0, -460}, {530, -460}};
    static const std::vector<Vec2> eight{{-730, -450}, {-250, -350}, {250, -350}, {750, -450},
                                         {-750, -750}, {-250, -700}, {250, -700}, {750, -750}};
    if (level == "A") {
        holePosition.insert(holePosition.end(), six.begin(), six.end());
        userLevel = 0;
    } else if (level == "B" || level == "C") {
        holePosition.insert(holePosition.end(), eight.begin(), eight.end());
        userLevel = level == "B" ? 1 : 2;
    } else {
        return;
    }
    const int n = HoleCount();
    holeAnimator.assign(n, {});
    for (int i = 0; i < n; ++i) {
        isCharge.push_back(false);
        // The lower row belongs to the background: with 6 holes, hole 4 is its child 1. The upper
        // row belongs to the question, so ResetQuestion fills in that half.
        if (i >= n / 2) holeAnimator[i] = backgroundDn.at(userLevel)->Child(i - n / 2).Get<Animator>();
    }
}

void WhackAMoleEQManager::ResetQuestion() {
    isBeginAnimEnd = isCorrectAnswer = isTimeOut = false;
    duration = 0;
    // Pops of the last question stop before the lists are rebuilt, or they would go on to change
    // holes and ready flags that now belong to the new one.
    for (const Ref<WhackAMoleEQObject>& mole : eqObjects) {
        if (mole) mole->StopRoutines("RandomMoving");
    }
    for (const char* routine : {"CorrectAnswer", "PlayBeginAnimation", "StartOpAnim"}) StopRoutines(routine);
    eqObjects.clear();
    for (Object* child : curLevelQuestion->Children()) {
        if (child->name.find("Element") != std::string::npos) eqObjects.emplace_back(child->Get<WhackAMoleEQObject>());
    }
    // Child 0 is the indicator and the upper holes follow it. These positions hold only until the
    // first pop, because RandomMoving moves the moles about among the question's children.
    indicator = curLevelQuestion->Child(0).Get<WhackAMoleEQIndicator>();
    isQuestionReady.assign(eqObjects.size(), true);
    isCharge.assign(isCharge.size(), false);
    for (int i = 0; i < HoleCount() / 2; ++i) holeAnimator.at(i) = curLevelQuestion->Child(i + 1).Get<Animator>();
}

void WhackAMoleEQManager::OnUpdate() {
    WeekendQManager::OnUpdate();
    if (isAnimEnd) {
        if (isOpeningAnimEnd) {
            StartRoutine(PlayBeginAnimation(), "PlayBeginAnimation");
        } else if (!opening.IsRunning()) {
            // isAnimEnd stays set through the opening, so the handle is checked to keep the
            // opening from being started again on the next frame.
            opening = StartRoutine(StartOpAnim(userLevel), "StartOpAnim");
        }
    }
    // Pops and the time check both rest during a hit. startTime is not moved, though, so the time
    // spent counts, and the limit may be passed as soon as the hit is over.
    if (!isBeginAnimEnd || isCorrectAnswer || isTimeOut) return;
    for (std::size_t i = 0; i < eqObjects.size(); ++i) {
        if (isQuestionReady[i])
            eqObjects[i]->StartRoutine(RandomMoving(eqObjects[i], static_cast<int>(i)), "RandomMoving");
    }
    duration = static_cast<float>(Now() - eqHandler->startTime);
    TimeLimiter();
}

void WhackAMoleEQManager::TimeLimiter() {
    if (duration <= timeLimitForPoint.at(0)) return;
    eqObjects.at(0)->isCorrectAnimEnd = false;
    // Makes OnUpdate return early, so the question is ended once, and makes OnClick ignore further
    // taps.
    isTimeOut = true;
    StartRoutine(OnCorrectAnswer(0));
}

Routine WhackAMoleEQManager::StartOpAnim(int level) {
    questionAnimator->SetInteger("op", level);
    opAudio->Play();
    co_await Seconds(opSoundSeconds);
    backgroundUp.at(userLevel)->SetActive(true);
    backgroundDn.at(userLevel)->SetActive(true);
    for (int child = 1; child <= 3; ++child) Owner().Child(0).Child(child).SetActive(true);
    co_await Seconds(opShowSeconds);
    isOpeningAnimEnd = true;
}

Routine WhackAMoleEQManager::PlayBeginAnimation() {
    isAnimEnd = false;
    // These are the indicator and the upper holes: children 0 to 3 at level A, 0 to 4 at the
    // levels with four holes in a row.
    for (int child = 0; child <= (userLevel > 0 ? 4 : 3); ++child) curLevelQuestion->Child(child).SetActive(true);
    // The question's own upper holes, just shown, take the place of this background.
    backgroundUp.at(userLevel)->SetActive(false);
    co_await Seconds(beginShowSeconds);
    indicatorAudio->Play();
    co_await Seconds(beginIndicatorSeconds);
    isBeginAnimEnd = true;
}

// The Ref is taken by value, so that the coroutine has its own copy across the waits.
Routine WhackAMoleEQManager::RandomMoving(Ref<WhackAMoleEQObject> objectA, int i) {
    isQuestionReady.at(i) = false;
    const int n = HoleCount();
    int h = 0;
    // Draws again until it meets a free hole. With every hole booked the loop would not end, so a
    // question must not have more moles than holes.
    do {
        h = Dice().Int(0, n - 1);
    } while (isCharge.at(h));
    isCharge[h] = true;
    const float s = Dice().Float(minPopSpeed, maxPopSpeed);
    Object& mole = objectA->Owner();
    // Siblings are drawn in order, so a mole in the upper row goes behind the others and one in
    // the lower row in front.
    if (h < n / 2) {
        mole.SetAsFirstSibling();
    } else {
        mole.SetAsLastSibling();
    }
    holeAnimator.at(h)->speed = s;
    holeAnimator[h]->SetBool("move", true);
    appearanceAudio->Play();
    mole.SetLocalPosition(Vec3(holePosition.at(h), 0));
    objectA->animator->speed = s;
    objectA->animator->SetBool("begin", true);
    // The animators run at speed s, so the wait shrinks with it: at s = 2 it is half of
    // popSeconds.
    co_await Seconds(popSeconds / s);
    // During a hit, CorrectAnswer has already lowered the moles and frees all the holes itself.
    if (!isCorrectAnswer) {
        isCharge[h] = false;
        holeAnimator[h]->SetBool("move", false);
        objectA->animator->SetBool("begin", false);
    }
    const bool isTarget = i == 0;
    // The pause before this mole may pop again; at level A the decoys have a pause of their own.
    co_await Seconds(userLevel == 0 && !isTarget ? decoyReadySecondsAtA : readySeconds);
    isQuestionReady.at(i) = true;
}

Routine WhackAMoleEQManager::CorrectAnswer() {
    isCorrectAnswer = true;
    // OnClick finds the wanted mole by its tag and this routine by its place, so the question's
    // first "Element" child has to be the one tagged "True".
    WhackAMoleEQObject& target = *eqObjects.at(0);
    target.isCorrectAnimEnd = false;
    target.animator->speed = WhackAMoleEQObject::hitSpeed;
    target.animator->SetBool("complete", true);
    // Every mole goes down with its hole, so that none is left standing in a hole that is freed below.
    for (const Ref<WhackAMoleEQObject>& mole : eqObjects) mole->animator->SetBool("begin", false);
    for (const Ref<Animator>& hole : holeAnimator) hole->SetBool("move", false);
    const int c = ++eqHandler->correctAnswerCount;
    indicator->animator->SetInteger("indicator", c);
    indicator->SetState(c);
    co_await Seconds(hitSeconds);
    target.animator->SetBool("complete", false);
    co_await Seconds(hitRestSeconds);
    isCharge.assign(isCharge.size(), false);
    // After the winning hit isCorrectAnswer stays set until ResetQuestion, so no mole pops while
    // the question ends.
    if (c == hitsToWin) {
        isTimeOut = true;
        StartRoutine(OnCorrectAnswer(0));
        co_return;
    }
    target.isCorrectAnimEnd = true;
    isCorrectAnswer = false;
}

void WhackAMoleEQObject::Describe(Type<WhackAMoleEQObject>& type) {
    type.Field("correctAudio", &WhackAMoleEQObject::correctAudio);
    type.Method("OnClick", &WhackAMoleEQObject::OnClick);
}

void WhackAMoleEQObject::OnCreate() {
    eqManager = Ancestor<WhackAMoleEQManager>(4);
    animator = Get<Animator>();
}

void WhackAMoleEQObject::OnClick() {
    if (eqManager->isTimeOut) return;
    if (Owner().tag == "True" && isCorrectAnimEnd) {
        correctAudio->Play();
        eqManager->StartRoutine(eqManager->CorrectAnswer(), "CorrectAnswer");
    } else if (Owner().tag == "False" && isFailAnimEnd) {
        StartRoutine(IncorrectAnswer(), "IncorrectAnswer");
    }
}

// A wrong tap plays a sound and changes the mole's speed for a while, but touches no count.
// isFailAnimEnd keeps further taps on the same mole from starting this again meanwhile.
Routine WhackAMoleEQObject::IncorrectAnswer() {
    eqManager->incorrectAudio->Play();
    animator->speed = failSpeed;
    isFailAnimEnd = false;
    co_await Seconds(failSeconds);
    animator->speed = 1;
    isFailAnimEnd = true;
}

void WhackAMoleEQIndicator::Describe(Type<WhackAMoleEQIndicator>& type) {
    type.Field("Lights", &WhackAMoleEQIndicator::Lights);
    type.Field("Images", &WhackAMoleEQIndicator::Images);
    type.Field("animator", &WhackAMoleEQIndicator::animator);
}

void WhackAMoleEQIndicator::OnCreate() { eqManager = Ancestor<WhackAMoleEQManager>(4); }

// Hits count from 1 and the lists from 0, so the third hit lights entry 2. Zero has no entry and
// is passed over.
void WhackAMoleEQIndicator::SetState(int correctNumber) {
    if (correctNumber == 0) return;
    Images.at(correctNumber - 1)->color = white;
    Lights.at(correctNumber - 1)->SetActive(true);
}

}  // namespace zendalo
