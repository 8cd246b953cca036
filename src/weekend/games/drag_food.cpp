/*
 * Serves one kind of food to a row of dishes. Setting up a question dresses its food pieces in one
 * random picture and moves them to the tray with their colliders off; the begin animation then
 * carries on for a second before each piece takes its resting place as home and can be picked up.
 * The dishes are rebuilt on every reset from the one original. Because the pieces no longer hang
 * below their question, the manager destroys them itself once it is solved.
 */
#include "weekend/games/drag_food.h"

#include "frame/application_controller.h"
#include "runtime/world.h"

namespace zendalo {

void DragFoodEQManager::Describe(Type<DragFoodEQManager>& type) {
    type.Extends<DragToTargetEQManager>();
    type.Field("tray", &DragFoodEQManager::tray);
    type.Field("dishesHolder", &DragFoodEQManager::dishesHolder);
    type.Field("foods", &DragFoodEQManager::foods);
    type.Field("dishes", &DragFoodEQManager::dishes);
    type.Field("koreanHungrySounds", &DragFoodEQManager::koreanHungrySounds);
    type.Field("englishHungrySounds", &DragFoodEQManager::englishHungrySounds);
    type.Field("koreanLaughSounds", &DragFoodEQManager::koreanLaughSounds);
    type.Field("englishLaughSounds", &DragFoodEQManager::englishLaughSounds);
}

const std::vector<Asset<AudioClip>>& DragFoodEQManager::hungrySounds() const {
    return ApplicationController::Language() == "korean" ? koreanHungrySounds : englishHungrySounds;
}

const std::vector<Asset<AudioClip>>& DragFoodEQManager::laughSounds() const {
    return ApplicationController::Language() == "korean" ? koreanLaughSounds : englishLaughSounds;
}

void DragFoodEQManager::OnCreate() {
    DragToTargetEQManager::OnCreate();
    correctAudio = AudioAt(0);
    hungrySound = AudioAt(2);
    laughSound = AudioAt(3);
    OnReset.Add(this, &DragFoodEQManager::ResetDishes);
}

// isReady is down while eqObjects is rebuilt and goes up only when the list is complete. Each
// piece keeps its world position when it changes parent, so it does not jump on its way to the
// tray.
void DragFoodEQManager::ResetQuestion() {
    isReady = false;
    const Asset<Sprite> food = Dice().Pick(foods);
    eqObjects.clear();
    for (DragFoodEQObject* piece : curLevelQuestion->FindAllBelow<DragFoodEQObject>()) {
        piece->Show(food);
        piece->WaitForHomePlace();
        eqObjects.emplace_back(piece);
        piece->Owner().SetParent(*tray, Object::Keep::World);
    }
    isReady = true;
}

void DragFoodEQManager::ResetDishes() {
    for (Object* dish : dishesHolder->Children()) {
        // Child 0 is the original that later questions copy, so it must survive.
        if (dish->SiblingIndex() == 0) continue;
        dish->SetActive(false);  // Out of the row at once, though destruction waits for the frame's end.
        dish->Destroy();
    }
    // A name ending in 3 gives three dishes: two copies and the original. An empty name or a last
    // character that is no digit gives one, and so does 0, since the original always stays.
    const char last = curLevelQuestion->name.empty() ? '1' : curLevelQuestion->name.back();
    const int count = std::isdigit(static_cast<unsigned char>(last)) ? last - '0' : 1;
    std::vector<Asset<Sprite>> unused = dishes;
    // Drawn looks leave the list, so no entry of `dishes` is used twice in a row of dishes;
    // `dishes` needs at least as many entries as the row has places.
    const auto draw = [&] {
        const int index = Dice().IndexIn(unused);
        Asset<Sprite> dish = unused.at(index);
        unused.erase(unused.begin() + index);
        return dish;
    };
    Object& original = dishesHolder->Child(0);
    for (int i = 1; i < count; ++i) Instantiate(original, &*dishesHolder).Get<Image>().sprite = draw();
    original.Get<Image>().sprite = draw();
}

Routine DragFoodEQManager::PlayBeginAnimation() {
    hungrySound->clip = Dice().Pick(hungrySounds());
    hungrySound->Play();
    questionAnimator->SetBool("end", false);
    questionAnimator->SetBool("begin", true);
    co_await Seconds(servingSeconds);
    questionAnimator->SetBool("begin", false);
    for (const Ref<DraggableObject>& piece : eqObjects) piece->Get<DragFoodEQObject>().TakeHomePlace();
}

Routine DragFoodEQManager::OnCorrectAnswer(float correctAnimSeconds) {
    laughSound->clip = Dice().Pick(laughSounds());
    laughSound->Play();
    co_await WeekendQManager::OnCorrectAnswer(correctAnimSeconds);
    for (const Ref<DraggableObject>& piece : eqObjects) piece->Owner().Destroy();
    questionAnimator->SetBool("end", true);
}

void DragFoodEQObject::Show(const Asset<Sprite>& food) { Owner().Child(0).Get<Image>().sprite = food; }

// The home is taken before the collider goes on, so a piece cannot be picked up without one.
void DragFoodEQObject::TakeHomePlace() {
    Init();
    col->SetEnabled(true);
}

}  // namespace zendalo
