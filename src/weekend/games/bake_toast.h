#pragma once

#include "runtime/controls.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

class BakeToastEQObject;

/// What one customer orders, by the key of the level and the customer's number, as "B2".
struct BakeToastOrder {
    bool isDouble;  ///< The bubble shows a jar of the jam rather than its colour.
    int wanted, bread, picture, markerBread, markerJam;

    /// Null for a key that orders nothing.
    static const BakeToastOrder* Of(const std::string& key);
};

/// One toast that is offered to a customer, as the order data lists it.
struct Element {
    int breadNum = 0;       ///< Into `breadSprites`.
    int breadColorNum = 0;  ///< Into `jamColorSprite`.
    bool isAnswer = false;  ///< It is what the customer ordered.

    Element() = default;
    Element(int breadNum, int breadColorNum, bool isAnswer)
        : breadNum(breadNum), breadColorNum(breadColorNum), isAnswer(isAnswer) {}

    RECORD_FIELDS(breadNum, breadColorNum, isAnswer)
};

/// A toast shop. Four customers come in one after another and order toast; toasts pop up from the toasters one at a
/// time, and the child taps those that match the order. A customer whose toasts run out first leaves unhappy. The
/// game is one question.
class BakeToastEQManager final : public WeekendQManager {
public:
    static constexpr float beginSeconds = 4.3f, tutorialSeconds = 9, arrivalSeconds = 3, orderSeconds = 2;
    static constexpr float toastSeconds = 5, farewellSeconds = 2;
    static constexpr int customerCount = 4, impatientToast = 4;

    static void Describe(Type<BakeToastEQManager>& type);

    std::vector<Ref<Animator>> toastObjects;  ///< The toasters, which take "Bake".
    Ref<Animator> backgroundAnim;
    /// The shopkeeper, then the four customers.
    std::vector<Ref<Animator>> charachterAnim;
    std::vector<Ref<Object>> toastPos;  ///< By toaster.
    /// The single bubble and the double one.
    std::vector<Ref<Object>> speechBubbleObject;
    std::vector<Ref<Image>> speechOneBubble, speechDoubleBubble;
    /// The order data: a JSON object from "A0" to "C3" of lists of Element.
    std::string textAsset;
    Ref<Object> elementPos, elementEffectObject;
    std::vector<Ref<Image>> elementEffectImage;
    std::vector<Ref<Object>> elementEffectPos;  ///< By toaster.
    Ref<BakeToastEQObject> elementObject;
    std::vector<Asset<Sprite>> breadSprites, jamColorSprite, bottleSprites;
    std::vector<Ref<Image>> correctBreadUIImage, correctJamUIImage;
    std::vector<Ref<Object>> tutorial;

    Ref<AudioSource> correctAudio, bigCorrectAudio;
    Ref<Animator> selectToastObject;
    std::map<std::string, std::vector<Element>> elementsDic;
    /// The current customer's list in `elementsDic`; what has been shown is taken out of it.
    std::vector<Element>* elementList = nullptr;
    int listLenght = 0;
    std::string jsonData, userLevel, tutorialLevel;
    int correctMaxCount = 0, correctCount = 0, stepCount = 0;
    bool isCorrect = false;

    void JsonDataSetting();
    std::vector<Element>& JsonDataLoad(const std::string& level, int stepNum);
    void TutorialSetting(const std::string& level, int stepNum);
    void ToastDataSetting(const std::string& level);
    void SpeechBubbleSetting();
    void SpeechBubbleUIReset();
    void BakeToast();

    /// The customer who is being served.
    Animator& Customer() const { return *charachterAnim.at(stepCount); }

private:
    std::optional<Routine> pullStepCoroutine;  ///< Made at creation, started by PlayBegin.

    void OnCreate() override;
    void OnUpdate() override;
    Routine PlayBegin();
    Routine PullStepCoroutine();
};

/// The toast, which comes up from a toaster and goes when it is tapped.
class BakeToastEQObject final : public Component {
public:
    static void Describe(Type<BakeToastEQObject>& type);

    Ref<BakeToastEQManager> btManager;
    Ref<Image> breadImage, jamImage;
    bool isAnswer = false;
    Ref<Animator> objectAnim;
    Ref<Button> thisButton;

    void ButtonClick();

private:
    void OnStart() override;
    Routine EffectOffCoroutine();
};

}  // namespace zendalo
