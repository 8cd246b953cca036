/*
 * Hides a cavity in a random tooth, shuffles the teeth and judges the child's taps. ResetQuestion
 * gathers the teeth, and PlayBeginAnimation then runs the whole show: it tells the teeth how to
 * look through events, awaits the swaps one by one and finally raises OnBeginAnimEnd, which
 * unlocks their buttons. The answer is kept in two places that must move together, the isAnswer
 * flag of one tooth and the parent of the cavity object. A tap comes back through the tooth's
 * OnButtonClicked, which calls the manager for either result.
 */
#include "weekend/games/cavity_shell.h"

#include <fmt/core.h>

#include "data/contents_data_manager.h"
#include "frame/widgets.h"
#include "runtime/world.h"
#include "sessions/contents_controller.h"

namespace zendalo {

void CavityShellEQManager::Describe(Type<CavityShellEQManager>& type) {
    type.Extends<WeekendQManager>();
    type.Field("cavity", &CavityShellEQManager::cavity);
    type.Field("posX", &CavityShellEQManager::posX);
}

void CavityShellEQManager::OnCreate() {
    WeekendQManager::OnCreate();
    correctAudio = AudioAt(0);
    cavityGreetingAudio = AudioAt(2);
    cavityInAudio = AudioAt(3);
    cavityMovingAudio = AudioAt(4);
    cavityCorrectAudio = AudioAt(5);
    cavityAnim = cavity->Get<Animator>();
    SetMixCountsByLevel();
    OnReset.Add(this, &CavityShellEQManager::ResetQuestion);
}

// Indexed by question: at level A the first three questions have 3 swaps and the last two have 4.
// With a level other than these three the counts stay 0 and no teeth swap.
void CavityShellEQManager::SetMixCountsByLevel() {
    const std::string& level = ContentsDataManager::Record().level;
    if (level == "A") mixCounts = {3, 3, 3, 4, 4};
    else if (level == "B") mixCounts = {4, 4, 4, 4, 4};
    else if (level == "C") mixCounts = {5, 5, 5, 5, 5};
}

void CavityShellEQManager::OnUpdate() {
    WeekendQManager::OnUpdate();
    if (isAnimEnd) StartRoutine(PlayBeginAnimation(), "PlayBeginAnimation");
}

void CavityShellEQManager::ResetQuestion() {
    eqObjects.clear();
    for (const Object* child : curLevelQuestion->Children()) {
        if (child->name.find("Element") != std::string::npos) eqObjects.emplace_back(child->Get<CavityShellEQObject>());
    }
}

// The height is kept from the cavity itself while x comes from posX, so it sits at the same offset
// in whichever tooth holds it.
void CavityShellEQManager::SetCavityToElement(Object& element) {
    cavity->SetParent(element, Object::Keep::Local);
    cavity->SetLocalPosition(Vec3(posX, cavity->LocalPosition().y, 0));
}

void CavityShellEQManager::SetActiveToElement(bool active) {
    for (const Ref<CavityShellEQObject>& tooth : eqObjects) tooth->Get<Button>().interactable = active;
}

Routine CavityShellEQManager::PlayBeginAnimation() {
    isAnimEnd = false;
    CavityShellEQObject& answer = *eqObjects.at(Dice().IndexIn(eqObjects));
    answer.isAnswer = true;
    SetCavityToElement(answer.Owner());
    cavityGreetingAudio->Play();
    cavityAnim->SetBool("in", true);
    co_await Seconds(greetSeconds);
    cavityInAudio->Play();
    cavityAnim->SetBool("in", false);
    co_await Seconds(goInSeconds);
    OnCavityIn.Raise("surprise");
    co_await Seconds(surpriseSeconds);
    OnSurprisedEnd.Raise("default");

    const int swaps = mixCounts.at(ContentsController::Instance->questionIndex);
    const int count = static_cast<int>(eqObjects.size());
    for (int i = 0; i < swaps; ++i) {
        // Draws two different teeth without a retry: the second draw has one value fewer and steps
        // over the first. With 4 teeth and first = 1, the draws 0, 1 and 2 become 0, 2 and 3. It
        // takes at least two teeth.
        const int first = Dice().Int(0, count - 1);
        int second = Dice().Int(0, count - 2);
        if (second >= first) ++second;
        const int lo = std::min(first, second), hi = std::max(first, second);
        // Swap needs the left tooth first, as the two sides play different moves. Child indexes
        // are used here, so the teeth must come before any other child of the question.
        co_await Swap(curLevelQuestion->Child(lo).Get<CavityShellEQObject>(),
                      curLevelQuestion->Child(hi).Get<CavityShellEQObject>(), hi - lo);
    }
    OnBeginAnimEnd.Raise();
}

Routine CavityShellEQManager::Swap(CavityShellEQObject& left, CavityShellEQObject& right, int distance) {
    Animator &leftMoves = left.Get<Animator>(), &rightMoves = right.Get<Animator>();
    left.SetState("moving");
    // The tens digit tells the side and the units digit the distance: teeth 1 and 3 are 2 apart,
    // so the left one gets 22 and the right one 12. The distance must stay a single digit.
    leftMoves.SetInteger("moving", std::stoi(fmt::format("2{}", distance)));
    right.SetState("moving");
    rightMoves.SetInteger("moving", std::stoi(fmt::format("1{}", distance)));
    cavityMovingAudio->Play();
    // The number stands for one frame, so the animators can read it, and is then cleared so that
    // the move is not asked for again.
    co_await NextFrame();
    leftMoves.SetInteger("moving", 0);
    rightMoves.SetInteger("moving", 0);
    co_await Seconds(swapSeconds);
    left.SetState("default");
    right.SetState("default");
    // The teeth are back at their places, so the cavity takes the place that its tooth went to.
    if (left.isAnswer) {
        left.isAnswer = false;
        right.isAnswer = true;
        SetCavityToElement(right.Owner());
    } else if (right.isAnswer) {
        right.isAnswer = false;
        left.isAnswer = true;
        SetCavityToElement(left.Owner());
    }
    co_await Seconds(settleSeconds);
}

Routine CavityShellEQManager::OnCorrectAnswer(float correctAnimSeconds) {
    correctAudio->Play();
    cavityCorrectAudio->Play();
    cavityAnim->SetBool("out", true);
    for (const Ref<CavityShellEQObject>& tooth : eqObjects) tooth->SetState("correct");
    // Locked before the wait, so no tooth can be tapped while the solved question plays out.
    SetActiveToElement(false);
    co_await WeekendQManager::OnCorrectAnswer(correctAnimSeconds);
    cavityAnim->SetBool("out", false);
}

void CavityShellEQObject::Describe(Type<CavityShellEQObject>& type) {
    type.Field("body", &CavityShellEQObject::body);
    type.Field("bodySprites", &CavityShellEQObject::bodySprites);
    type.Field("armLs", &CavityShellEQObject::armLs);
    type.Field("armRs", &CavityShellEQObject::armRs);
    type.Field("faces", &CavityShellEQObject::faces);
    type.Field("sweats", &CavityShellEQObject::sweats);
    type.Field("exclamationMark", &CavityShellEQObject::exclamationMark);
    type.Method("OnButtonClickedWrapper", &CavityShellEQObject::OnButtonClickedWrapper);
}

void CavityShellEQObject::OnCreate() {
    eqManager = Ancestor<CavityShellEQManager>(4);
    eqManager->OnCavityIn.Add(this, &CavityShellEQObject::SetState);
    eqManager->OnSurprisedEnd.Add(this, &CavityShellEQObject::SetState);
    eqManager->OnBeginAnimEnd.Add(this, &CavityShellEQObject::SetActive);
}

// Takes back what OnCreate added, so the manager's events do not call a tooth that is gone.
void CavityShellEQObject::OnDestroy() {
    if (!eqManager) return;
    eqManager->OnCavityIn.Remove(this, &CavityShellEQObject::SetState);
    eqManager->OnSurprisedEnd.Remove(this, &CavityShellEQObject::SetState);
    eqManager->OnBeginAnimEnd.Remove(this, &CavityShellEQObject::SetActive);
}

void CavityShellEQObject::Reset() {
    for (const auto* group : {&armLs, &armRs, &faces, &sweats}) {
        for (const Ref<Object>& part : *group) part->SetActive(false);
    }
    exclamationMark->SetActive(false);
}

// Only switches parts on, so Reset has to come first or the parts of two looks would show
// together. The face is chosen apart from the pose because "incorrect" pairs the resting pose with
// a face of its own.
void CavityShellEQObject::Show(int bodySprite, int pose, int face) {
    body->sprite = bodySprites.at(bodySprite);
    armLs.at(pose)->SetActive(true);
    armRs.at(pose)->SetActive(true);
    faces.at(face)->SetActive(true);
}

void CavityShellEQObject::SetState(std::string look) {
    Reset();
    if (look == "correct") {
        Show(0, 0, 0);
    } else if (look == "default") {
        Show(1, 1, 1);
        // The tooth listens to this event once. The removal happens while the event is being
        // raised, and is repeated when "default" returns after a swap or a wrong tap, so Event
        // must bear both.
        eqManager->OnSurprisedEnd.Remove(this, &CavityShellEQObject::SetState);
    } else if (look == "surprise") {
        Show(1, 1, 1);
        exclamationMark->SetActive(true);
        eqManager->OnCavityIn.Remove(this, &CavityShellEQObject::SetState);
    } else if (look == "moving") {
        Show(2, 2, 2);
        for (const Ref<Object>& drop : sweats) drop->SetActive(true);
    } else if (look == "incorrect") {
        Show(1, 1, 3);
    }
}

void CavityShellEQObject::SetActive() { Get<Button>().interactable = true; }

void CavityShellEQObject::OnButtonClickedWrapper() { StartRoutine(OnButtonClicked(), "OnButtonClicked"); }

Routine CavityShellEQObject::OnButtonClicked() {
    ButtonClickSoundPlayer::GetInstance().Play();
    if (isAnswer) {
        co_await eqManager->OnCorrectAnswer(2);
        co_return;
    }
    SetState("incorrect");
    eqManager->OnIncorrectAnswer();
    // A wrong tap locks the whole row, not just this tooth, for incorrectSeconds; the right answer
    // returns above and leaves the row locked.
    eqManager->SetActiveToElement(false);
    co_await Seconds(incorrectSeconds);
    SetState("default");
    eqManager->SetActiveToElement(true);
}

}  // namespace zendalo
