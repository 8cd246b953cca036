/*
 * Runs the cactus game, in which a robot's touch makes the cacti dive and they come up again in
 * other columns. The end of the diving state assigns a column, OnUpdate raises the cactus to its
 * line, and Land creates its drop areas and makes it draggable. A correct drop raises checkAnswer,
 * and the manager's OnUpdate then starts the ending if no cactus is left to place.
 */
#include "weekend/games/drag_cactus.h"

#include "frame/widgets.h"
#include "runtime/world.h"

namespace zendalo {

void DragCactusEQManager::OnCreate() {
    WeekendQManager::OnCreate();
    drobotAppearAudio = AudioAt(0);
    splashSound = AudioAt(1);
    answerSound = AudioAt(2);
    helpAudio = AudioAt(3);
    OnReset.Add(this, &DragCactusEQManager::ResetQuestion);
}

void DragCactusEQManager::ResetQuestion() {
    isHelpAudioPlayed = false;
    eqObjects.clear();
    divedPos = {};
    for (Object* group : curLevelQuestion->Children()) {
        if (group->name.find("Element") == std::string::npos) continue;
        Object& cactus = group->Child(0);
        eqObjects.emplace_back(cactus.Get<DragCactusEQObject>());
        // The x is read before the dive. The order matches eqObjects, so one index serves both
        // when a column is taken.
        divedPos.Add({cactus.Position().x, columnHeight});
    }
}

void DragCactusEQManager::OnUpdate() {
    WeekendQManager::OnUpdate();
    if (isAnimEnd) StartRoutine(PlayBeginAnimation(), "PlayBeginAnimation");
    // Consumes the flag, so a drop leads to a single check. A cactus still tagged "True" counts as
    // not yet placed.
    if (!std::exchange(checkAnswer, false)) return;
    const auto isLeft = [](const Ref<DragCactusEQObject>& cactus) { return cactus->Owner().tag == "True"; };
    if (std::ranges::none_of(eqObjects, isLeft)) StartRoutine(OnCorrectAnswer(0));
}

Routine DragCactusEQManager::PlayBeginAnimation() {
    isAnimEnd = false;
    questionAnimator->SetBool("begin", true);
    co_await Seconds(readySeconds);
    drobotAppearAudio->Play();
    co_await Seconds(runSeconds);
    questionAnimator->SetBool("begin", false);
    drobotAppearAudio->Stop();
}

Routine DragCactusEQManager::OnCorrectAnswer(float correctAnimSeconds) {
    co_await Seconds(celebrationSeconds);
    questionAnimator->SetBool("end", true);
    co_await WeekendQManager::OnCorrectAnswer(correctAnimSeconds);
    questionAnimator->SetBool("end", false);
}

// Called by each cactus that lands, but the flag lets the sound start only once per question;
// ResetQuestion clears it. If the sound is already playing, the flag stays as it was.
void DragCactusEQManager::PlayHelpAudio() {
    if (isHelpAudioPlayed || helpAudio->IsPlaying()) return;
    isHelpAudioPlayed = true;
    helpAudio->Play();
}

void DragCactusEQObject::Describe(Type<DragCactusEQObject>& type) {
    type.Extends<DraggableObject>();
    type.Field("rockingAnimatorCont", &DragCactusEQObject::rockingAnimatorCont);
    type.Field("defaultPosY", &DragCactusEQObject::defaultPosY);
    type.Field("placedEffect", &DragCactusEQObject::placedEffect);
}

void DragCactusEQObject::OnCreate() {
    eqManager = Ancestor<DragCactusEQManager>(5);
    Init();
    OnCorrectAnswer.Add(this, &DragCactusEQObject::CorrectAnswer);
    OnIncorrectAnswer.Add(this, &DragCactusEQObject::IncorrectAnswer);
    // Init() must have run, as defaultPosition is read here. Land() needs this first place for the
    // answer area, when the cactus itself has long moved away.
    firstPos = defaultPosition;
    defaultPosZ = defaultPosition.z;
}

void DragCactusEQObject::OnTriggerEnter(Collider& other) {
    // Contact with anything else is ignored; the name has to match exactly.
    if (other.Owner().name != "Dinong Robot") return;
    ButtonClickSoundPlayer::GetInstance().Play();
    animator->SetBool("dive", true);
}

void DragCactusEQObject::StartRising(Vec2 column) {
    Owner().SetPosition(Vec3(column, defaultPosZ));
    isDived = true;
}

void DragCactusEQObject::OnUpdate() {
    if (!isDived) return;
    // Aims 0.1 above the line so that the test below is met even if the last step falls a little
    // short. With a line at 2 it heads for 2.1 and lands from 2 on.
    StepTowards(Owner(), {Owner().Position().x, defaultPosY + 0.1f}, defaultPosZ, DeltaTime());
    if (Owner().Position().y < defaultPosY) return;
    // The diving animator goes first; what replaces it can only be added once it is gone.
    if (auto* diving = Find<Animator>()) return diving->Destroy();
    Land();
}

void DragCactusEQObject::Land() {
    Object& group = *Owner().Parent();
    const auto& box = Get<BoxCollider>();
    const float areaDepth = defaultPosZ + 0.1f;
    // The default area lies where the cactus came up and the answer area where it first stood,
    // both 0.1 deeper than the cactus.
    defaultArea = AddDropArea(group, "Default Area", Vec3(Vec2(Owner().Position()), areaDepth), box, Vec3(1));
    answerAreas = {AddDropArea(group, "Answer Area", Vec3(Vec2(firstPos), areaDepth), box, Vec3(1))};
    Owner().Add<Animator>().controller = rockingAnimatorCont;
    // Run again now that the areas and the new animator are in place.
    Init();
    isDived = false;
    isReady = true;
    eqManager->PlayHelpAudio();
}

void DragCactusEQObject::OnPress() {
    if (!isReady) return;
    // Marks the press as taken; OnDrag and OnRelease do nothing without it.
    isClicked = true;
    DraggableObject::OnPress();
}

void DragCactusEQObject::OnDrag() {
    if (isReady && isClicked) DraggableObject::OnDrag();
}

void DragCactusEQObject::OnRelease() {
    // A press that came before the cactus was ready was never taken, so its release counts for nothing.
    if (!isReady || !std::exchange(isClicked, false)) return;
    DraggableObject::OnRelease();
}

void DragCactusEQObject::CorrectAnswer() {
    eqManager->answerSound->Play();
    // Only raises the flag; the check itself is left to the manager's OnUpdate.
    eqManager->checkAnswer = true;
    if (placedEffect) placedEffect->SetActive(true);
}

void EQDragCactusObjectDivingAnimDetector::OnStateExit(Animator& animator) {
    animator.SetBool("dive", false);
    // Switched off before the cactus is moved; OnUpdate destroys it once the cactus has risen.
    animator.SetEnabled(false);
    auto& cactus = animator.Get<DragCactusEQObject>();
    DragCactusEQManager& manager = *cactus.eqManager;
    // Compares addresses to find this cactus in the list. The second one gives 1, which stands for
    // the second column added in ResetQuestion.
    const auto piece = static_cast<std::size_t>(
        std::ranges::find_if(manager.eqObjects, [&](const auto& each) { return &*each == &cactus; }) -
        manager.eqObjects.begin());
    cactus.StartRising(manager.divedPos.TakeFor(piece, Dice()));
    manager.splashSound->Play();
}

}  // namespace zendalo
