/*
 * Runs the balloon game from the opening cues to the solved question. The manager raises four
 * events in turn, and the last sends the balloons flying. When a balloon's flying state ends, it
 * is moved to a column above the stage, falls to its landing line and only there gets its drop
 * areas and collider. A correct drop raises checkAnswer, which the manager's OnUpdate consumes to
 * see whether the question is solved.
 */
#include "weekend/games/drag_balloon.h"

#include "runtime/world.h"

namespace zendalo {

void DragBalloonEQManager::OnCreate() {
    WeekendQManager::OnCreate();
    drobotAppearAudio = AudioAt(0);
    answerSound = AudioAt(1);
    jollySound = AudioAt(2);
    astonishmentSound = AudioAt(3);
    flySound = AudioAt(4);
    helpSound = AudioAt(5);
    OnReset.Add(this, &DragBalloonEQManager::ResetQuestion);
}

void DragBalloonEQManager::ResetQuestion() {
    isReady = isAnswer = false;
    charAnimators.clear();
    eqObjects.clear();
    flyingPos = {};
    for (Object* group : curLevelQuestion->Children()) {
        // A substring match, so a child named "Element 2" counts too. Such a group needs its
        // character as child 0 and its balloon as child 1.
        if (group->name.find("Element") == std::string::npos) continue;
        charAnimators.emplace_back(group->Child(0).Get<Animator>());
        Object& balloon = group->Child(1);
        eqObjects.emplace_back(balloon.Get<DragBalloonEQObject>());
        // Added in the same order as eqObjects, so a balloon's index there is also its index here.
        // OnStateExit relies on this.
        flyingPos.Add({balloon.Position().x, columnHeight});
    }
}

void DragBalloonEQManager::OnUpdate() {
    WeekendQManager::OnUpdate();
    if (isAnimEnd) StartRoutine(PlayBeginAnimation(), "PlayBeginAnimation");
    // Reads and clears the flag in one go, so a drop is checked once and not again in later
    // frames.
    if (!std::exchange(checkAnswer, false)) return;
    // A balloon still tagged "True" counts as not yet placed.
    const auto isLeft = [](const Ref<DragBalloonEQObject>& balloon) { return balloon->Owner().tag == "True"; };
    if (std::ranges::none_of(eqObjects, isLeft)) StartRoutine(OnCorrectAnswer(solvedSeconds));
}

Routine DragBalloonEQManager::PlayBeginAnimation() {
    isAnimEnd = false;
    jollySound->Play();
    OnBeginAwake.Raise();
    co_await Seconds(awakeSeconds);
    questionAnimator->SetBool("begin", true);
    drobotAppearAudio->Play();
    OnBeginStart.Raise();
    co_await Seconds(robotSeconds);
    questionAnimator->SetBool("begin", false);
    drobotAppearAudio->Stop();
    astonishmentSound->Play();
    OnBeginEnd.Raise();
    co_await Seconds(sadSeconds);
    OnReady.Raise();
}

Routine DragBalloonEQManager::OnCorrectAnswer(float correctAnimSeconds) {
    // Set before the wait, so the balloons already drift back while the ropes play.
    isAnswer = true;
    for (const Ref<Animator>& character : charAnimators) character->SetBool("rope", true);
    co_await Seconds(correctAnimSeconds);
    questionAnimator->SetBool("end", true);
    // Passes 0 because correctAnimSeconds has been waited for above.
    co_await WeekendQManager::OnCorrectAnswer(0);
    questionAnimator->SetBool("end", false);
}

void DragBalloonEQObject::Describe(Type<DragBalloonEQObject>& type) {
    type.Extends<DraggableObject>();
    type.Field("rockingAnimatorCont", &DragBalloonEQObject::rockingAnimatorCont);
    type.Field("defaultPosY", &DragBalloonEQObject::defaultPosY);
    type.Field("cushionVal", &DragBalloonEQObject::cushionVal);
}

void DragBalloonEQObject::OnCreate() {
    eqManager = Ancestor<DragBalloonEQManager>(5);
    charAnimator = Owner().Parent()->Child(0).Get<Animator>();
    // Each of the four handlers removes itself when called, so a balloon does not react again when
    // the cues are raised for a later question.
    eqManager->OnBeginAwake.Add(this, &DragBalloonEQObject::PlayJollyAnim);
    eqManager->OnBeginStart.Add(this, &DragBalloonEQObject::PlaySurprisedAnim);
    eqManager->OnBeginEnd.Add(this, &DragBalloonEQObject::PlayDisappointedAnim);
    eqManager->OnReady.Add(this, &DragBalloonEQObject::PlayFlyAnim);
    Init();
    // Taken before the flight and not changed by landing. Once the question is solved, its x is
    // where the balloon returns to.
    firstPos = Owner().Position();
    OnCorrectAnswer.Add(this, &DragBalloonEQObject::CorrectAnswer);
    OnIncorrectAnswer.Add(this, &DragBalloonEQObject::IncorrectAnswer);
    col->SetEnabled(false);  // Not before it has landed.
}

void DragBalloonEQObject::PlayJollyAnim() {
    eqManager->OnBeginAwake.Remove(this, &DragBalloonEQObject::PlayJollyAnim);
    charAnimator->SetBool("jolly", true);
}

void DragBalloonEQObject::PlaySurprisedAnim() {
    eqManager->OnBeginStart.Remove(this, &DragBalloonEQObject::PlaySurprisedAnim);
    charAnimator->SetBool("surprised", true);
}

void DragBalloonEQObject::PlayDisappointedAnim() {
    eqManager->OnBeginEnd.Remove(this, &DragBalloonEQObject::PlayDisappointedAnim);
    charAnimator->SetBool("surprised", false);
    charAnimator->SetBool("disappointed", true);
}

void DragBalloonEQObject::PlayFlyAnim() {
    eqManager->OnReady.Remove(this, &DragBalloonEQObject::PlayFlyAnim);
    charAnimator->SetBool("disappointed", false);
    animator->SetBool("fly", true);
}

void DragBalloonEQObject::StartFalling(Vec2 column) {
    // Keeps the column's x and height but puts the balloon at depth 0, the same depth that
    // OnUpdate steps towards.
    Owner().SetPosition(Vec3(column, 0));
    isFlying = true;
}

void DragBalloonEQObject::OnUpdate() {
    if (eqManager->isAnswer) StepTowards(Owner(), {firstPos.x, defaultPosY}, 0, DeltaTime());
    if (!isFlying) return;
    StepTowards(Owner(), {Owner().Position().x, defaultPosY}, 0, DeltaTime());
    // cushionVal lets it land slightly above the line. With the defaults, 3 and 0.1, a balloon at
    // 3.2 goes on falling, while one at 3.05 lands.
    if (Owner().Position().y - cushionVal > defaultPosY) return;
    // The flying animator goes first; what replaces it can only be added once it is gone.
    if (auto* flying = Find<Animator>()) return flying->Destroy();
    Land();
}

void DragBalloonEQObject::Land() {
    Object& group = *Owner().Parent();
    const Vec3 here = Owner().Position();
    // The landing place becomes its default area, 0.1 deeper than the balloon itself.
    defaultArea = AddDropArea(group, "Default Area", here + Vec3(0, 0, 0.1f), Get<BoxCollider>(), Owner().localScale);
    Object& character = group.Child(0);
    answerAreas = {character.Child(character.ChildCount() - 1)};
    Owner().Add<Animator>().controller = rockingAnimatorCont;
    isFlying = false;
    eqManager->isReady = true;
    // Follows the change of areas and animator; the Init() in OnCreate ran before these existed.
    Init();
    col->SetEnabled(true);
    // Balloons may land close together, so the sound is not restarted while it plays.
    if (!eqManager->helpSound->IsPlaying()) eqManager->helpSound->Play();
}

void DragBalloonEQObject::OnPress() {
    // isReady belongs to the manager and is set by the first landing. A balloon still in the air
    // is held back by its own disabled collider.
    if (eqManager->isReady) DraggableObject::OnPress();
}

void DragBalloonEQObject::CorrectAnswer() {
    eqManager->answerSound->Play();
    eqManager->checkAnswer = true;
    charAnimator->SetBool("happy", true);
    charAnimator->Get<AudioSource>().Play();
}

void EQDragBalloonObjectFlyingAnimDetection::OnStateEnter(Animator& animator) {
    // Kept for OnStateExit, which uses it without looking it up again.
    eqObject = animator.Get<DragBalloonEQObject>();
    eqObject->eqManager->flySound->Play();
}

void EQDragBalloonObjectFlyingAnimDetection::OnStateExit(Animator& animator) {
    animator.SetBool("fly", false);
    // Only switched off here; OnUpdate destroys it at the landing line.
    animator.SetEnabled(false);
    const auto& balloons = eqObject->eqManager->eqObjects;
    // The position in the list, so the third balloon gives 2.
    const auto piece = static_cast<std::size_t>(std::ranges::find(balloons, eqObject) - balloons.begin());
    eqObject->StartFalling(eqObject->eqManager->flyingPos.TakeFor(piece, Dice()));
}

}  // namespace zendalo
