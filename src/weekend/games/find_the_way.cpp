/*
 * Turns path tiles by taps and ends the question once the whole board lies right. Setting up a
 * question gathers its tiles, hides its lights and draws a prize. A tap then turns one tile, which
 * judges its own angle, and the manager looks at the verdicts of the whole board. The two sides
 * meet in the tiles' isAnswer, which has to be written before the manager reads it. The ending is
 * a timed routine that finishes in the base's own.
 */
#include "weekend/games/find_the_way.h"

#include <fmt/core.h>

#include "frame/widgets.h"
#include "runtime/controls.h"
#include "runtime/world.h"

namespace zendalo {

void FindTheWayEQManager::Describe(zendalo::Type<FindTheWayEQManager>& type) {
    type.Extends<WeekendQManager>();
    type.Field("rewardSprites", &FindTheWayEQManager::rewardSprites);
}

void FindTheWayEQManager::OnCreate() {
    WeekendQManager::OnCreate();
    OnReset.Add(this, &FindTheWayEQManager::ResetQuestion);
    correctAudio = AudioAt(0);
    antMovingAudio = AudioAt(1);
    antCorrectAudio = AudioAt(2);
    wayRotatingAudio = AudioAt(3);
}

void FindTheWayEQManager::ResetQuestion() {
    isCorrectAnswer = false;
    if (stopWatchText) stopWatchText->text = "0.0";
    eqObjects.clear();
    for (Object* child : curLevelQuestion->Children()) {
        if (child->name.find("Element") != std::string::npos) eqObjects.emplace_back(child->Get<FindTheWayEQObject>());
    }
    curLightsHolder = curLevelQuestion->FindChild("Lights");
    curLightsHolder->SetActive(false);
    curRewardImage = curLevelQuestion->FindChild("Reward")->Get<Image>();
    curRewardImage->sprite = Dice().Pick(rewardSprites);
    curEndAnim = curLevelQuestion->Get<Animator>();
}

void FindTheWayEQManager::OnUpdate() {
    WeekendQManager::OnUpdate();
    // The clock stands still until isAnimEnd is set and again once the board is solved, so
    // duration keeps the solving time.
    if (!isAnimEnd || isCorrectAnswer) return;
    duration = static_cast<float>(Now() - eqHandler->startTime);
    if (stopWatchText) stopWatchText->text = fmt::format("{:.1f}", duration);
}

void FindTheWayEQManager::ConfirmAnswer() {
    if (std::ranges::all_of(eqObjects, [](const Ref<FindTheWayEQObject>& tile) { return tile->isAnswer; }))
        StartRoutine(OnCorrectAnswer(celebrationSeconds));
}

Routine FindTheWayEQManager::OnCorrectAnswer(float correctAnimSeconds) {
    // Set before the first wait, because OnUpdate stops the clock by it.
    isCorrectAnswer = true;
    // The name needs at least three characters, or the subtraction wraps round and substr throws.
    // A question named "Way012" sets the flag "012".
    const std::string walk = curLevelQuestion->name.substr(curLevelQuestion->name.size() - 3);
    curEndAnim->SetBool(walk, true);
    // Without this, a tap during the walk could turn a tile or start the ending again.
    for (const Ref<FindTheWayEQObject>& tile : eqObjects) tile->Get<Button>().interactable = false;
    curLightsHolder->SetActive(true);
    antMovingAudio->Play();
    co_await Seconds(walkSeconds);
    antCorrectAudio->Play();
    curEndAnim->SetBool(walk, false);
    co_await WeekendQManager::OnCorrectAnswer(correctAnimSeconds);
}

void FindTheWayEQObject::Describe(zendalo::Type<FindTheWayEQObject>& type) {
    // Templates keep "type" for the component's own class.
    type.Field("tileType", &FindTheWayEQObject::type);
    type.Field("answerDegree", &FindTheWayEQObject::answerDegree);
    type.Field("isAnswer", &FindTheWayEQObject::isAnswer);
    type.Method("OnButtonClicked", &FindTheWayEQObject::OnButtonClicked);
}

void FindTheWayEQObject::OnCreate() {
    Object* manager = &Owner();
    // The tile's place in the hierarchy is fixed: its manager is found exactly four parents up.
    for (int up = 0; up < 4; ++up) manager = manager->Parent();
    eqManager = manager->Get<FindTheWayEQManager>();
}

void FindTheWayEQObject::OnButtonClicked() {
    ButtonClickSoundPlayer::GetInstance().Play();
    eqManager->wayRotatingAudio->Play();
    // The turn comes first, then the tile's verdict on the new angle, then the manager's check,
    // which reads that verdict.
    Owner().SetLocalAngle(Owner().LocalAngle() - 90);
    StartRoutine(ConfirmAnswer(), "ConfirmAnswer");
    eqManager->ConfirmAnswer();
}

Routine FindTheWayEQObject::ConfirmAnswer() {
    const int cycle = Cycle();
    // Rounding keeps an angle such as 89.9999 from being cut to 89. Negative angles are then
    // lifted by whole cycles, since % would keep their sign.
    int angle = static_cast<int>(std::nearbyint(Owner().LocalAngle()));
    while (angle < 0) angle += cycle;
    // One tap from 0 gives -90: a Sickle compares 270, a Bar 90. A second tap brings a Bar back to
    // 0.
    isAnswer = angle % cycle == answerDegree;
    if (isAnswer) eqManager->correctAudio->Play();
    co_return;
}

}  // namespace zendalo
