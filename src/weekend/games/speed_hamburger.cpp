/*
 * Runs a timed tapping round as a chain of part changes. The level found at start-up fixes the
 * button panel, the number of wanted buttons and the list of parts, and the first change starts
 * once isAnimEnd is seen. A change locks the buttons, deals new pictures, unlocks them and sets
 * the clock going; the last right tap or an empty time bar then starts the next change. stageNum
 * counts the parts dealt and burgerNum the parts won, so they drift apart with each loss. When a
 * change finds no part left, the ending takes over and cancels that change.
 */
#include "weekend/games/speed_hamburger.h"

#include "data/contents_data_manager.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

constexpr float endingSeconds = 2, resultSeconds = 4, pointSeconds = 4, exitSeconds = 1.5f;

// One level's difficulty: how many buttons the panel offers, how many of them carry the wanted
// look, and the ingredient types in the order they are played. At the first level 2 of 6 buttons
// are wanted, over 5 parts.
struct LevelSetting {
    int buttons, wanted;
    std::vector<int> parts;
};

// By level: bottom bread 0, patty 1, tomato 2, bacon 3, lettuce 4, cheese 5, top bread 6.
const std::array<LevelSetting, 3> levelSettings{{
    {6, 2, {0, 1, 2, 4, 6}},
    {9, 5, {0, 1, 2, 3, 4, 6}},
    {12, 6, {0, 1, 2, 3, 4, 5, 6}},
}};

}  // namespace

void SpeedHamburgerEQManager::Describe(Type<SpeedHamburgerEQManager>& type) {
    type.Extends<WeekendQManager>();
    type.Field("clearAnim", &SpeedHamburgerEQManager::clearAnim);
    type.Field("exampleUI", &SpeedHamburgerEQManager::exampleUI);
    type.Field("aExampleUI", &SpeedHamburgerEQManager::aExampleUI);
    type.Field("bExampleUI", &SpeedHamburgerEQManager::bExampleUI);
    type.Field("cExampleUI", &SpeedHamburgerEQManager::cExampleUI);
    type.Field("buttonUI", &SpeedHamburgerEQManager::buttonUI);
    type.Field("aButtonUI", &SpeedHamburgerEQManager::aButtonUI);
    type.Field("bButtonUI", &SpeedHamburgerEQManager::bButtonUI);
    type.Field("cButtonUI", &SpeedHamburgerEQManager::cButtonUI);
    type.Field("burgerObject", &SpeedHamburgerEQManager::burgerObject);
    type.Field("burgerSprites", &SpeedHamburgerEQManager::burgerSprites);
    type.Field("bottomBreadSprite", &SpeedHamburgerEQManager::bottomBreadSprite);
    type.Field("pattySprite", &SpeedHamburgerEQManager::pattySprite);
    type.Field("tomatoSprite", &SpeedHamburgerEQManager::tomatoSprite);
    type.Field("baconSprite", &SpeedHamburgerEQManager::baconSprite);
    type.Field("lettuceSprite", &SpeedHamburgerEQManager::lettuceSprite);
    type.Field("cheeseSprite", &SpeedHamburgerEQManager::cheeseSprite);
    type.Field("topBreadSprite", &SpeedHamburgerEQManager::topBreadSprite);
    type.Field("timeSlider", &SpeedHamburgerEQManager::timeSlider);
    type.Field("exampleImage", &SpeedHamburgerEQManager::exampleImage);
    type.Field("questionTimeSpeed", &SpeedHamburgerEQManager::questionTimeSpeed);
    type.Method("ButtonClick", &SpeedHamburgerEQManager::ButtonClick);
    type.Method("ButtonUISetting", &SpeedHamburgerEQManager::ButtonUISetting);
    type.Method("RandomStageSetting", &SpeedHamburgerEQManager::RandomStageSetting);
    type.Method("SpriteSetting", &SpeedHamburgerEQManager::SpriteSetting);
    type.Method("InterectorbleReset", &SpeedHamburgerEQManager::InterectorbleReset);
    type.Method("PlayBegin", &SpeedHamburgerEQManager::PlayBegin);
    // Started by name, a part change first stops any that is still running.
    type.Method("NextBurgerPartsCoroutine", &SpeedHamburgerEQManager::StartPartChange);
    type.Method("ClearCoroutine", &SpeedHamburgerEQManager::ClearCoroutine);
}

void SpeedHamburgerEQManager::OnCreate() {
    userLevel = ContentsDataManager::Record().level;
    sBmanagerAnim = Get<Animator>();
    WeekendQManager::OnCreate();
    buttonClickSound = AudioAt(0);
    incorrectAudio = AudioAt(1);
    ButtonUISetting();
    // ButtonUISetting leaves this empty when the level is not in Constants::levels, hence the
    // test.
    if (selectExampleUIObject) selectExampleUIObject->SetActive(true);
}

// The level's position in Constants::levels is the index into levelSettings, exampleUI, buttonUI
// and the A-to-C lists alike, so they all have to keep the same order. An unknown level leaves
// every choice as it was.
void SpeedHamburgerEQManager::ButtonUISetting() {
    const auto level = std::ranges::find(Constants::levels, userLevel);
    if (level == Constants::levels.end()) return;
    const auto index = static_cast<std::size_t>(level - Constants::levels.begin());
    const LevelSetting& setting = levelSettings.at(index);
    selectExampleUIObject = exampleUI.at(index);
    spriteSettingNum = setting.parts;
    buttonUI.at(index)->SetActive(true);
    // Only the length matters here: it is the number of right taps a part needs.
    // RandomStageSetting fills in the button indexes for each part.
    correctNumber.assign(setting.wanted, 0);
    stageCount = setting.buttons;
    selectButtonUI = *std::array{&aButtonUI, &bButtonUI, &cButtonUI}.at(index);
    buttonUIAnim = buttonUI.at(index)->Get<Animator>();
    selectExampleUI = *std::array{&aExampleUI, &bExampleUI, &cExampleUI}.at(index);
}

void SpeedHamburgerEQManager::OnUpdate() {
    WeekendQManager::OnUpdate();
    // PlayBegin clears isAnimEnd, so that the first part is dealt once and not again on later
    // frames.
    if (isAnimEnd) StartRoutine(PlayBegin(), "PlayBegin");
    if (!timeStart) return;
    // The bar starts at 6 units, so a speed of 1 gives 6 seconds for a part and a speed of 2 gives
    // 3.
    timeSlider->value -= questionTimeSpeed * DeltaTime();
    if (timeSlider->value > 0) return;
    // StartPartChange leaves timeStart alone, so the clock is stopped here; a bar still at zero
    // would otherwise count another loss on the next frame.
    timeStart = false;
    OnIncorrectAnswer();
    StartPartChange();
}

Routine SpeedHamburgerEQManager::PlayBegin() {
    isAnimEnd = false;
    StartPartChange();
    co_await NextFrame();
}

void SpeedHamburgerEQManager::StartPartChange() {
    // Two changes at once would skip a part and set the clock going twice.
    StopRoutines("NextBurgerPartsCoroutine");
    StartRoutine(NextBurgerPartsCoroutine(), "NextBurgerPartsCoroutine");
}

// Deals the next part while the clock stands still, over 1.5 + 1 + 1 = 3.5 seconds. The buttons
// are locked before the first wait so that no tap reaches a half-dealt part.
Routine SpeedHamburgerEQManager::NextBurgerPartsCoroutine() {
    for (const Ref<SpeedHamburgerEQButton>& button : selectButtonUI) {
        button->thisButton->interactable = false;
        // RandomStageSetting skips buttons that still have this set, so the marks of the last part
        // have to go first.
        button->correctBool = false;
    }
    buttonUIAnim->SetBool("Move", true);
    co_await Seconds(clearSeconds);
    RandomStageSetting(static_cast<int>(spriteSettingNum.size()));
    co_await Seconds(setUpSeconds);
    // The buttons work from here, a second before the clock runs. If the part is finished within
    // that second, StartPartChange stops this routine before it can set timeStart.
    InterectorbleReset();
    buttonUIAnim->SetBool("Move", false);
    co_await Seconds(returnSeconds);
    timeStart = true;
}

const std::vector<Asset<Sprite>>* SpeedHamburgerEQManager::SpritesOf(int type) const {
    // The order has to match the type numbers: type 3 picks baconSprite.
    const std::array sets{&bottomBreadSprite, &pattySprite,  &tomatoSprite,  &baconSprite,
                          &lettuceSprite,     &cheeseSprite, &topBreadSprite};
    if (type < 0 || type >= std::ssize(sets)) return nullptr;
    return sets[type];
}

// For a number outside the types, the previous set stays in use.
void SpeedHamburgerEQManager::SpriteSetting(int num) {
    if (const auto* set = SpritesOf(num)) selectSprite = *set;
}

// stageNum is raised first, so it counts from 1 while a part is in play, and CurrentType subtracts
// 1 again. With 5 parts, the first five calls deal a part and the sixth starts the ending.
void SpeedHamburgerEQManager::RandomStageSetting(int num) {
    if (++stageNum > num) {
        stageNum = 0;
        StartRoutine(ClearCoroutine(), "ClearCoroutine");
        return;
    }
    SpriteSetting(CurrentType());
    exampleImage->sprite = selectSprite.at(0);
    timeSlider->maxValue = partSeconds;
    timeSlider->value = timeSlider->maxValue;
    for (const Ref<SpeedHamburgerEQButton>& button : selectButtonUI) {
        if (button->correctBool) continue;
        // The draw starts at 1 because entry 0 is the wanted look, so a set needs at least two
        // pictures. The buttons drawn below have their decoy overwritten.
        button->childrenImage->sprite = selectSprite.at(Dice().Int(1, static_cast<int>(selectSprite.size()) - 1));
    }
    const std::vector<int> drawn = GetRandomInt(stageCount, 0, static_cast<int>(correctNumber.size()));
    for (std::size_t i = 0; i < correctNumber.size(); ++i) {
        Image& slot = *selectExampleUI.at(i);
        slot.sprite = selectSprite.at(0);
        // Half transparent until ButtonClick turns it white, one slot for each right tap.
        slot.color = Color(1, 1, 1, 0.5f);
        correctNumber[i] = drawn[i];
        SpeedHamburgerEQButton& button = *selectButtonUI.at(drawn[i]);
        button.correctBool = true;
        button.childrenImage->sprite = selectSprite.at(0);
    }
}

// Draws `count` different numbers from min to length - 1, drawing again whenever one repeats: with
// length 6 and count 2, draws of 4, 4 and 1 give {4, 1}. Asking for more numbers than the range
// holds would keep the loop going for ever, hence the check before it.
std::vector<int> SpeedHamburgerEQManager::GetRandomInt(int length, int min, int count) {
    if (count > length - min) throw std::invalid_argument("more wanted buttons than there are buttons");
    std::vector<int> drawn;
    while (std::ssize(drawn) < count) {
        const int value = Dice().Int(min, length - 1);
        if (std::ranges::find(drawn, value) == drawn.end()) drawn.push_back(value);
    }
    return drawn;
}

// A part that ran out of time may leave taps counted and ticks showing, so both are cleared as the
// buttons unlock.
void SpeedHamburgerEQManager::InterectorbleReset() {
    correctCount = 0;
    for (const Ref<SpeedHamburgerEQButton>& button : selectButtonUI) {
        button->selectImage->SetEnabled(false);
        button->thisButton->interactable = true;
    }
}

void SpeedHamburgerEQManager::ButtonClick(SpeedHamburgerEQButton& button) {
    if (button.correctBool) {
        buttonClickSound->Play();
        // Slots light up in the order of tapping, whichever button was hit, so the count is used
        // as an index before it goes up.
        selectExampleUI.at(correctCount)->color = white;
        button.selectImage->SetEnabled(true);
        // Locked, so that one button cannot be counted twice.
        button.thisButton->interactable = false;
        ++correctCount;
    } else {
        incorrectAudio->Play();
        button.buttonAnim->SetTrigger("incorrectAnim");
    }
    if (correctCount != std::ssize(correctNumber)) return;
    correctCount = 0;
    // burgerNum moves on only for a finished part, so the burger has no gaps: if the patty is lost
    // after the bottom bread, the tomato goes into slot 1. The picture goes by ingredient type,
    // not by slot.
    Object& slot = *burgerObject.at(burgerNum);
    slot.Get<Image>().sprite = burgerSprites.at(CurrentType());
    slot.Get<Animator>().SetBool("True", true);
    timeStart = false;
    ++burgerNum;
    StartPartChange();
}

// RandomStageSetting starts this from inside a part change. That change is stopped first, or it
// would unlock the buttons and set the clock going during the ending.
Routine SpeedHamburgerEQManager::ClearCoroutine() {
    StopRoutines("NextBurgerPartsCoroutine");
    timeStart = false;
    selectExampleUIObject->SetActive(false);
    sBmanagerAnim->SetBool("Clear", true);
    co_await Seconds(endingSeconds);
    // The count is the index into clearAnim, so it is capped at worstPoint, and the capped value
    // is stored back before PlayPointAnim runs.
    eqHandler->incorrectAnswerCount = std::min(eqHandler->incorrectAnswerCount, WeekendQHandler::worstPoint);
    clearAnim.at(eqHandler->incorrectAnswerCount)->SetActive(true);
    co_await Seconds(resultSeconds);
    eqHandler->PlayPointAnim();
    co_await Seconds(pointSeconds);
    openingAndExitGO->SetActive(true);
    openingAndExitAnimator->SetBool("isEnd", true);
    co_await Seconds(exitSeconds);
}

void SpeedHamburgerEQButton::Describe(Type<SpeedHamburgerEQButton>& type) {
    type.Field("thisButton", &SpeedHamburgerEQButton::thisButton);
    type.Field("childrenImage", &SpeedHamburgerEQButton::childrenImage);
    type.Field("buttonAnim", &SpeedHamburgerEQButton::buttonAnim);
    type.Field("selectImage", &SpeedHamburgerEQButton::selectImage);
}

}  // namespace zendalo
