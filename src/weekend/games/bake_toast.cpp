/*
 * Serves toast to a row of customers in one long routine, which PlayBegin starts after the opening
 * animation. For each customer it shows the order, then brings up the offered toasts one by one in
 * random order until the order is filled or the offers run out. The toast's ButtonClick runs
 * during the routine's waits and reports back through correctCount and isCorrect in the manager.
 * The customer's orders and offers are looked up by level and stepCount, so the steps that use
 * stepCount must keep their order.
 */
#include "weekend/games/bake_toast.h"

#include <fmt/core.h>

#include "data/contents_data_manager.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

constexpr float pointSeconds = 3.8f, clearSeconds = 5, exitSeconds = 1.5f;
constexpr float effectSeconds = 1, effectFadeSeconds = 2;
// Markers wait at half strength, turn white when filled and are hidden by full transparency.
constexpr Color halfSeen{1, 1, 1, 0.5f}, unseen{1, 1, 1, 0};

/// By level and customer. `picture` is a jam colour in a single bubble and a bottle in a double one.
const std::map<std::string, BakeToastOrder, std::less<>> orders{
    {"A0", {false, 3, 2, 2, 2, 2}},   {"A1", {false, 3, 0, 7, 0, 7}}, {"A2", {false, 4, 3, 17, 3, 17}},
    {"A3", {false, 4, 5, 26, 5, 26}}, {"B0", {false, 3, 2, 9, 2, 9}}, {"B1", {false, 4, 0, 0, 0, 0}},
    {"B2", {true, 5, 6, 2, 6, 27}},   {"B3", {true, 4, 3, 4, 3, 30}}, {"C0", {false, 3, 0, 21, 0, 21}},
    {"C1", {true, 4, 2, 0, 2, 2}},    {"C2", {true, 5, 3, 3, 3, 17}}, {"C3", {true, 6, 5, 1, 5, 12}},
};

// Level "B" and step 2 give "B2", the form of the keys in the table above.
std::string OrderKey(const std::string& level, int step) { return fmt::format("{}{}", level, step); }

}  // namespace

// Null for a key without an order. The table never changes, so the pointer stays good while the
// program runs.
const BakeToastOrder* BakeToastOrder::Of(const std::string& key) {
    const auto found = orders.find(key);
    return found == orders.end() ? nullptr : &found->second;
}

void BakeToastEQManager::Describe(Type<BakeToastEQManager>& type) {
    type.Extends<WeekendQManager>();
    type.Field("toastObjects", &BakeToastEQManager::toastObjects);
    type.Field("backgroundAnim", &BakeToastEQManager::backgroundAnim);
    type.Field("charachterAnim", &BakeToastEQManager::charachterAnim);
    type.Field("toastPos", &BakeToastEQManager::toastPos);
    type.Field("speechBubbleObject", &BakeToastEQManager::speechBubbleObject);
    type.Field("speechOneBubble", &BakeToastEQManager::speechOneBubble);
    type.Field("speechDoubleBubble", &BakeToastEQManager::speechDoubleBubble);
    type.Field("textAsset", &BakeToastEQManager::textAsset);
    type.Field("elementPos", &BakeToastEQManager::elementPos);
    type.Field("elementEffectObject", &BakeToastEQManager::elementEffectObject);
    type.Field("elementEffectImage", &BakeToastEQManager::elementEffectImage);
    type.Field("elementEffectPos", &BakeToastEQManager::elementEffectPos);
    type.Field("elementObject", &BakeToastEQManager::elementObject);
    type.Field("breadSprites", &BakeToastEQManager::breadSprites);
    type.Field("jamColorSprite", &BakeToastEQManager::jamColorSprite);
    type.Field("bottleSprites", &BakeToastEQManager::bottleSprites);
    type.Field("correctBreadUIImage", &BakeToastEQManager::correctBreadUIImage);
    type.Field("correctJamUIImage", &BakeToastEQManager::correctJamUIImage);
    type.Field("tutorial", &BakeToastEQManager::tutorial);
    type.Method("JsonDataSetting", &BakeToastEQManager::JsonDataSetting);
    type.Method("SpeechBubbleSetting", &BakeToastEQManager::SpeechBubbleSetting);
    type.Method("SpeechBubbleUIReset", &BakeToastEQManager::SpeechBubbleUIReset);
    type.Method("BakeToast", &BakeToastEQManager::BakeToast);
    type.Method("PlayBegin", &BakeToastEQManager::PlayBegin);
}

void BakeToastEQManager::OnCreate() {
    userLevel = ContentsDataManager::Record().level;
    WeekendQManager::OnCreate();
    incorrectAudio = AudioAt(0);
    correctAudio = AudioAt(1);
    bigCorrectAudio = AudioAt(2);
    JsonDataSetting();
    // PlayBegin moves this routine out, so it is good for one start.
    pullStepCoroutine.emplace(PullStepCoroutine());
    TutorialSetting(userLevel, stepCount);
}

void BakeToastEQManager::JsonDataSetting() {
    jsonData = textAsset;
    // BakeToast erases the toasts it shows, and parsing again brings the full lists back.
    // elementList points into this map, so it must be set anew before the next toast.
    elementsDic.clear();
    const Json parsed = Json::Parse(jsonData);
    for (const auto& [key, list] : parsed.AsObject()) ReadJson(list, elementsDic[key]);
}

// An unknown key gets a new, empty list instead of an error. The result is a reference because
// BakeToast takes its toasts out of the stored list.
std::vector<Element>& BakeToastEQManager::JsonDataLoad(const std::string& level, int stepNum) {
    // A customer whom the order data offers nothing leaves unhappy once the order has been shown.
    return elementsDic[OrderKey(level, stepNum)];
}

void BakeToastEQManager::TutorialSetting(const std::string& level, int stepNum) {
    tutorialLevel = OrderKey(level, stepNum);
}

void BakeToastEQManager::OnUpdate() {
    WeekendQManager::OnUpdate();
    if (isAnimEnd) StartRoutine(PlayBegin(), "PlayBegin");
}

Routine BakeToastEQManager::PlayBegin() {
    // Cleared before the first wait, or OnUpdate would start the opening again in the next frame.
    isAnimEnd = false;
    backgroundAnim->SetBool("Start", true);
    charachterAnim.at(0)->SetBool("Start", true);
    co_await Seconds(beginSeconds);
    StartRoutine(std::move(*pullStepCoroutine), "PullStepCoroutine");
    co_await NextFrame();
}

Routine BakeToastEQManager::PullStepCoroutine() {
    for (int customer = 0; customer < customerCount; ++customer) {
        // The key was set at creation or by the previous round's ToastDataSetting, so it already
        // names the customer who is about to come.
        if (tutorialLevel == "A0" || tutorialLevel == "B0") {
            tutorial.at(0)->SetActive(true);
            co_await Seconds(tutorialSeconds);
        } else if (tutorialLevel == "C2" || tutorialLevel == "B2") {
            tutorial.at(1)->SetActive(true);
            co_await Seconds(tutorialSeconds);
        }
        // Entry 0 is the one that PlayBegin starts, so the customer of step 0 is entry 1.
        charachterAnim.at(stepCount + 1)->SetBool("Move", true);
        co_await Seconds(arrivalSeconds);
        // Must run before ToastDataSetting, which moves stepCount on; after it, the bubble would
        // show the next customer's order.
        SpeechBubbleSetting();
        co_await Seconds(orderSeconds);
        ToastDataSetting(userLevel);
        // The length was taken before the first toast, because the list shrinks by one in each
        // pass. Six offers give six passes, where a test against the live size would stop after
        // three.
        for (int j = 0; j < listLenght && !isCorrect; ++j) {
            if (j == impatientToast) Customer().SetInteger("StateNum", 1);
            BakeToast();
            // BakeToast has just chosen selectToastObject, so this trigger has to follow it.
            selectToastObject->SetTrigger("Bake");
            // A tap that fills the order does not cut this wait short; the loop notices it at its
            // next test.
            co_await Seconds(toastSeconds);
        }
        // A toast still up must not count for the customer who has gone.
        elementObject->thisButton->interactable = false;
        if (isCorrect) {
            Customer().SetInteger("StateNum", 2);
            bigCorrectAudio->Play();
            // Left set, this would end the next customer's loop before the first toast.
            isCorrect = false;
            correctCount = 0;
        } else {
            Customer().SetInteger("StateNum", 3);
            OnIncorrectAnswer();
        }
        SpeechBubbleUIReset();
        co_await Seconds(farewellSeconds);
    }
    // The score follows 3.8 + 5 + 1.5 = 10.3 seconds after this, when the closing animations have
    // had their time.
    eqHandler->PlayPointAnim();
    co_await Seconds(pointSeconds);
    backgroundAnim->SetBool("Clear", true);
    co_await Seconds(clearSeconds);
    openingAndExitGO->SetActive(true);
    openingAndExitAnimator->SetBool("isEnd", true);
    co_await Seconds(exitSeconds);
    eqHandler->SetScore();
}

void BakeToastEQManager::SpeechBubbleSetting() {
    correctCount = 0;
    const BakeToastOrder* found = BakeToastOrder::Of(OrderKey(userLevel, stepCount));
    if (!found) return;
    const BakeToastOrder& order = *found;
    // This many entries are used in both marker lists below, so an order must not want more than
    // they hold.
    correctMaxCount = order.wanted;
    speechBubbleObject.at(order.isDouble ? 1 : 0)->SetActive(true);
    const std::vector<Ref<Image>>& bubble = order.isDouble ? speechDoubleBubble : speechOneBubble;
    bubble.at(0)->sprite = breadSprites.at(order.bread);
    // The order "B2" shows bread 6 with bottle 2 in the double bubble, while its five markers show
    // bread 6 with jam 27.
    bubble.at(1)->sprite = (order.isDouble ? bottleSprites : jamColorSprite).at(order.picture);
    for (int i = 0; i < correctMaxCount; ++i) {
        correctBreadUIImage.at(i)->color = halfSeen;
        correctBreadUIImage.at(i)->sprite = breadSprites.at(order.markerBread);
        correctJamUIImage.at(i)->color = halfSeen;
        correctJamUIImage.at(i)->sprite = jamColorSprite.at(order.markerJam);
    }
}

void BakeToastEQManager::ToastDataSetting(const std::string& level) {
    elementList = &JsonDataLoad(level, stepCount);
    // From here on stepCount means the next customer. At level "A" and step 1, the list of "A1"
    // has been fetched, and the tutorial key becomes "A2".
    ++stepCount;
    TutorialSetting(level, stepCount);
    listLenght = static_cast<int>(elementList->size());
}

// Clears both bubbles and the whole marker lists, so it need not know which order was shown.
// SpeechBubbleSetting makes the markers it needs visible again.
void BakeToastEQManager::SpeechBubbleUIReset() {
    for (const Ref<Object>& bubble : speechBubbleObject) bubble->SetActive(false);
    for (const auto* markers : {&correctBreadUIImage, &correctJamUIImage}) {
        for (const Ref<Image>& marker : *markers) marker->color = unseen;
    }
}

void BakeToastEQManager::BakeToast() {
    // The list must not be empty here; PullStepCoroutine sees to that by calling once per offer at
    // most.
    const int i = Dice().IndexIn(*elementList);
    // One index picks the toaster, the toast's place and the effect's place, so the three lists
    // must match entry for entry.
    const int a = Dice().IndexIn(toastPos);
    const Element element = elementList->at(i);
    BakeToastEQObject& toast = *elementObject;
    // The last tap, or the end of the previous customer's turn, left the button disabled.
    toast.thisButton->interactable = true;
    toast.breadImage->sprite = breadSprites.at(element.breadNum);
    toast.jamImage->sprite = jamColorSprite.at(element.breadColorNum);
    toast.isAnswer = element.isAnswer;
    selectToastObject = toastObjects.at(a);
    elementPos->anchoredPosition = toastPos.at(a)->anchoredPosition;
    elementEffectObject->anchoredPosition = elementEffectPos.at(a)->anchoredPosition;
    toast.objectAnim->SetTrigger("Move");
    // Taken out so that the same offer does not come up twice for this customer.
    elementList->erase(elementList->begin() + i);
}

void BakeToastEQObject::Describe(Type<BakeToastEQObject>& type) {
    type.Field("btManager", &BakeToastEQObject::btManager);
    type.Field("breadImage", &BakeToastEQObject::breadImage);
    type.Field("jamImage", &BakeToastEQObject::jamImage);
    type.Method("ButtonClick", &BakeToastEQObject::ButtonClick);
    type.Method("EffectOffCoroutine", &BakeToastEQObject::EffectOffCoroutine);
}

// BakeToast uses both references, so the toast must have started before the first one is baked.
void BakeToastEQObject::OnStart() {
    objectAnim = Get<Animator>();
    thisButton = Get<Button>();
}

void BakeToastEQObject::ButtonClick() {
    BakeToastEQManager& manager = *btManager;
    // Disabled at once, so that a second tap on the same toast cannot count again.
    thisButton->interactable = false;
    objectAnim->SetTrigger("Move");
    manager.elementEffectObject->SetActive(true);
    manager.elementEffectImage.at(0)->sprite = breadImage->sprite;
    manager.elementEffectImage.at(1)->sprite = jamImage->sprite;
    Animator& effect = manager.elementEffectObject->Get<Animator>();
    if (isAnswer) {
        manager.correctAudio->Play();
        manager.Customer().SetTrigger("Correct");
        // The effect's number is 1 for a right toast and 2 for a wrong one; EffectOffCoroutine
        // sets it back to 0.
        effect.SetInteger("Correct", 1);
        // A customer who has all that they ordered has no marker left to fill.
        if (manager.correctCount < manager.correctMaxCount) {
            // The count before the increase is the index of the next free marker. With 2 of 3
            // filled, marker 2 turns white, the count reaches 3 and the order is done.
            manager.correctBreadUIImage.at(manager.correctCount)->color = white;
            manager.correctJamUIImage.at(manager.correctCount)->color = white;
            if (++manager.correctCount == manager.correctMaxCount) manager.isCorrect = true;
        }
    } else {
        // A wrong toast leaves correctCount alone, so no filled marker is lost.
        manager.incorrectAudio->Play();
        effect.SetInteger("Correct", 2);
    }
    // An earlier tap's routine would hide the effect 3 seconds after that tap; with a new tap at
    // 2.5 seconds, the new effect would be gone after half a second.
    StopRoutines("EffectOffCoroutine");
    StartRoutine(EffectOffCoroutine(), "EffectOffCoroutine");
}

Routine BakeToastEQObject::EffectOffCoroutine() {
    Animator& effect = btManager->elementEffectObject->Get<Animator>();
    co_await Seconds(effectSeconds);
    // The object stays active for 2 more seconds, so its animator can still react to the 0 before
    // it is switched off.
    effect.SetInteger("Correct", 0);
    co_await Seconds(effectFadeSeconds);
    btManager->elementEffectObject->SetActive(false);
}

}  // namespace zendalo
