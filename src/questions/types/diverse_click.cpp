/*
 * Turns taps on pieces into changes of state and solves the step once every piece is right. The
 * manager's mode decides both how a piece starts and what a tap does. Pieces enter themselves in
 * the manager's list when created; a press gives feedback and the release makes the change, after
 * which the manager looks through the whole list.
 */
#include "questions/types/diverse_click.h"

#include "frame/widgets.h"
#include "runtime/physics.h"
#include "runtime/visuals.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

constexpr std::array<float, 4> anglesByState{0, 270, 180, 90};
constexpr Color pressedTint = Color::Grey(200.f / 255);

}  // namespace

void DiverseClickQObject::InitDiverseClickQObject() {
    // The manager must have been created first, since its OnCreate sets Instance.
    diverseClickQManager = *DiverseClickQManager::Instance;
    diverseClickQManager->diverseClickQObjects.emplace_back(this);
    switch (diverseClickQManager->diverseClickMode) {
        case DiverseClickMode::Square:
            // Never 0, so that no piece starts out right.
            currentStateIndex = Dice().Int(1, 2);
            Owner().SetLocalAngle(anglesByState.at(currentStateIndex));
            break;
        case DiverseClickMode::ChangeImage: {
            const auto shown = std::ranges::find(sprites, Get<Image>().sprite);
            if (shown != sprites.end()) currentStateIndex = static_cast<int>(shown - sprites.begin());
            isCorrectState = shown == sprites.begin();  // Also when there are none.
            break;
        }
        // Pieces that must stay count as right from the start, so the check waits only for the
        // tagged ones.
        case DiverseClickMode::Destroy: isCorrectState = Owner().tag != "True"; break;
    }
}

void DiverseClickQObject::OnEnable() {
    Get<Image>().color = white;  // It may have been hidden under a finger.
    if (isRemoved) Owner().SetActive(false);
}

void DiverseClickQObject::OnPress() {
    if (!diverseClickQManager->AcceptsInput()) return;
    ButtonClickSoundPlayer::GetInstance().Play();
    Get<Image>().color = pressedTint;
}

void DiverseClickQObject::OnRelease() {
    Get<Image>().color = white;
    if (diverseClickQManager->AcceptsInput()) ChangeDiverseClickElement();
}

void DiverseClickQObject::AdvanceState(std::size_t stateCount) {
    // The state wraps: with four angles, 3 becomes (3 + 1) % 4 = 0, the right one. Without
    // pictures the remainder is skipped, as it would divide by zero in ChangeImage mode.
    currentStateIndex = sprites.empty() ? 0 : (currentStateIndex + 1) % static_cast<int>(stateCount);
    isCorrectState = currentStateIndex == 0;
}

void DiverseClickQObject::ChangeDiverseClickElement() {
    switch (diverseClickQManager->diverseClickMode) {
        case DiverseClickMode::Square:
            AdvanceState(anglesByState.size());
            Owner().SetLocalAngle(anglesByState.at(currentStateIndex));
            break;
        case DiverseClickMode::ChangeImage:
            AdvanceState(sprites.size());
            if (!sprites.empty()) Get<Image>().sprite = sprites.at(currentStateIndex);
            break;
        case DiverseClickMode::Destroy:
            if (Owner().tag != "True") return diverseClickQManager->Fail();
            isCorrectState = isRemoved = true;
            Owner().SetActive(false);
            break;
    }
    diverseClickQManager->ConfirmAnswer();
}

void DiverseClickQManager::Describe(Type<DiverseClickQManager>& type) {
    type.Extends<QuestionManager>();
    type.Field("diverseClickMode", &DiverseClickQManager::diverseClickMode);
}

bool DiverseClickQManager::answerCheck() const {
    return std::ranges::all_of(diverseClickQObjects, [](const auto& piece) { return piece->isCorrectState; });
}

void DiverseClickQManager::ConfirmAnswer() {
    if (!answerCheck()) return;
    // The list is emptied here, so the pieces of the next step do not join solved ones, and the
    // colliders go off to stop further taps.
    for (const auto& piece : std::exchange(diverseClickQObjects, {})) piece->Get<Collider>().SetEnabled(false);
    Solve(verdictSeconds);
}

}  // namespace zendalo
