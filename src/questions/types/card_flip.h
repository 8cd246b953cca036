#pragma once

#include "frame/widgets.h"
#include "questions/question_manager.h"

namespace zendalo {

class CardFlipQManager;

/// Find the pairs, or turn up so many cards of each kind.
enum class CardMode { Default, Count };

/// A card with a collider, whose animator shows its face while "isSelected" holds, and at once on "isThisResetGame".
///
/// The cards of a pair share a tag, which becomes "True" when they are found; "False" pairs with nothing. The kinds of
/// the count mode are the tags "QObject A", "QObject B" and "QObject C".
class CardFlipQObject final : public SpriteButton {
public:
    static void Describe(Type<CardFlipQObject>& type);

    /// Count mode: how many cards of its kind are wanted. 0 leaves that to another card.
    int cardCount = 0;
    std::string cardFlipQObjectTag;  ///< The tag it began with.
    bool isSelected = false;         ///< Face up.

    bool IsPaired() const { return Owner().tag == "True"; }
    void Turn(bool isFaceUp);

private:
    Ref<CardFlipQManager> cardFlipQManager;

    void Init();
    void OnEnable() override;
    void OnPress() override;
};

class CardFlipQManager final : public QuestionManager {
public:
    static inline Singleton<CardFlipQManager> Instance;

    static void Describe(Type<CardFlipQManager>& type);

    CardMode cardMode = CardMode::Default;
    /// A wrong answer also turns back the pairs found so far.
    bool isThisResetGame = false;

    /// Adds a card to the running step.
    void SetCardFlipQObject(CardFlipQObject& card);
    void SelectedCardFlipQObject(CardFlipQObject& card);

private:
    static constexpr float pairSoundSeconds = 0.4f, mismatchSeconds = 0.5f, solvedSeconds = 1.2f;

    std::vector<Ref<CardFlipQObject>> cardFlipQObjectList;
    Ref<CardFlipQObject> currentSelectedCardFlipQObject;  ///< Face up, and waiting for its partner.
    std::array<int, 3> answerArray{};                     ///< How many more of each kind are wanted.

    void OnCreate() override { Instance = this; }
    int* EntryOf(const CardFlipQObject& card);
    void DefaultModeSelectedCardFlipQObject(CardFlipQObject& card);
    void CountModeSelectedCardFlipQObject(CardFlipQObject& card);
    bool IsDefaultModeCorrectAnswer() const;
    bool IsCountModeCorrectAnswer() const { return answerArray == std::array{0, 0, 0}; }
    void FinishStep();
    void SetActiveElementColliders(bool active);
    void DefaultModeResetAnswerCount();
    void FlipAllObjectsToBack();
    void PlayAnswerAudio();
    void ResetAfterWrongAnswer() override;
};

}  // namespace zendalo
