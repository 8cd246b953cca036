#pragma once

#include "weekend/drag_to_target.h"

namespace zendalo {

/// Hungry dishes wait in a row for one food each. The last character of a question's name, a digit, says how many
/// dishes there are; the first child of `dishesHolder` is the dish that is copied, and a row layout places them.
class DragFoodEQManager final : public DragToTargetEQManager {
public:
    static constexpr float servingSeconds = 1, solvedSeconds = 1;

    static void Describe(Type<DragFoodEQManager>& type);

    DragFoodEQManager() : DragToTargetEQManager(solvedSeconds) {}

    /// Where the foods wait; they are moved here when their question is set up, so they outlive it.
    Ref<Object> tray;
    Ref<Object> dishesHolder;
    std::vector<Asset<Sprite>> foods, dishes;
    std::vector<Asset<AudioClip>> koreanHungrySounds, englishHungrySounds, koreanLaughSounds, englishLaughSounds;
    bool isReady = false;

    /// In Korean the Korean clips, in every other language the English ones.
    const std::vector<Asset<AudioClip>>& hungrySounds() const;
    const std::vector<Asset<AudioClip>>& laughSounds() const;

    Routine OnCorrectAnswer(float correctAnimSeconds) override;

private:
    Ref<AudioSource> hungrySound, laughSound;

    void OnCreate() override;
    void ResetQuestion() override;
    void ResetDishes();
    bool IsReady() const override { return isReady; }
    Routine PlayBeginAnimation() override;
};

/// It can be picked up only once it has taken the place where it came to rest as its home.
class DragFoodEQObject final : public DragToTargetEQObject {
public:
    /// On its first child's image.
    void Show(const Asset<Sprite>& food);
    /// Until TakeHomePlace it cannot be picked up, so that a drop never sends it back to where it came from.
    void WaitForHomePlace() { col->SetEnabled(false); }
    void TakeHomePlace();
};

}  // namespace zendalo
