#pragma once

#include "runtime/controls.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

class SpeedHamburgerEQButton;

/// A burger is built part by part against the clock. For each part a few of the ingredient buttons show the wanted
/// look; the child taps them all before the time bar runs out, or the part is lost. The game is one question, which
/// ends in an ending chosen by the parts lost.
class SpeedHamburgerEQManager final : public WeekendQManager {
public:
    static constexpr float partSeconds = 6;
    static constexpr float clearSeconds = 1.5f, setUpSeconds = 1, returnSeconds = 1;

    static void Describe(Type<SpeedHamburgerEQManager>& type);

    /// For results 0, 1 and 2.
    std::vector<Ref<Object>> clearAnim;
    /// By level, A to C, with their wanted-count slots.
    std::vector<Ref<Object>> exampleUI;
    std::vector<Ref<Image>> aExampleUI, bExampleUI, cExampleUI;
    /// By level, each with an animator that takes "Move", and their buttons.
    std::vector<Ref<Object>> buttonUI;
    std::vector<Ref<SpeedHamburgerEQButton>> aButtonUI, bButtonUI, cButtonUI;
    /// From the bottom up; each has an image and an animator that takes "True".
    std::vector<Ref<Object>> burgerObject;
    /// The stacked picture of each ingredient, by type.
    std::vector<Asset<Sprite>> burgerSprites;
    /// Entry 0 is the wanted look, the others decoys.
    std::vector<Asset<Sprite>> bottomBreadSprite, pattySprite, tomatoSprite, baconSprite, lettuceSprite, cheeseSprite,
        topBreadSprite;
    Ref<Slider> timeSlider;
    Ref<Image> exampleImage;
    /// Units of the time bar drained a second.
    float questionTimeSpeed = 1;

    Ref<Animator> sBmanagerAnim, buttonUIAnim;
    Ref<Object> selectExampleUIObject;
    std::vector<Ref<Image>> selectExampleUI;
    std::vector<Ref<SpeedHamburgerEQButton>> selectButtonUI;
    std::vector<Asset<Sprite>> selectSprite;
    /// The level's parts in order, by ingredient type.
    std::vector<int> spriteSettingNum;
    std::vector<int> correctNumber;
    std::string userLevel;
    int burgerNum = 0, stageNum = 0, stageCount = 0, correctCount = 0;
    bool timeStart = false;

    void ButtonClick(SpeedHamburgerEQButton& button);
    void ButtonUISetting();
    void RandomStageSetting(int num);
    void SpriteSetting(int num);
    std::vector<int> GetRandomInt(int length, int min, int correctCount);
    void InterectorbleReset();
    /// Starts "NextBurgerPartsCoroutine", in place of any that is still running.
    void StartPartChange();

private:
    Ref<AudioSource> buttonClickSound;

    void OnCreate() override;
    void OnUpdate() override;
    /// The set of an ingredient type, or none for a number outside them.
    const std::vector<Asset<Sprite>>* SpritesOf(int type) const;
    /// The ingredient type of the part being played.
    int CurrentType() const { return spriteSettingNum.at(stageNum - 1); }
    Routine PlayBegin();
    Routine NextBurgerPartsCoroutine();
    Routine ClearCoroutine();
};

/// One ingredient button. `selectImage` ticks it once it has been tapped rightly.
class SpeedHamburgerEQButton final : public Component {
public:
    static void Describe(Type<SpeedHamburgerEQButton>& type);

    bool correctBool = false;
    Ref<Button> thisButton;
    Ref<Image> childrenImage, selectImage;
    Ref<Animator> buttonAnim;
};

}  // namespace zendalo
