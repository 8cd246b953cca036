/*
 * Runs a card game in two modes: finding pairs that share a tag, or turning up an exact number of
 * cards of each kind. A card registers with the manager when first enabled and passes on its
 * accepted presses. The manager turns the card, then compares tags or counts. Progress lives in
 * the tags in the default mode and in answerArray in the count mode.
 */
#include "questions/types/card_flip.h"

#include "runtime/animator.h"
#include "runtime/physics.h"

namespace zendalo {

void CardFlipQObject::Describe(Type<CardFlipQObject>& type) {
    type.Extends<SpriteButton>();
    type.Field("cardCount", &CardFlipQObject::cardCount);
}

void CardFlipQObject::Init() {
    // Saved before the tag can turn to "True", since DefaultModeResetAnswerCount restores it from
    // here.
    cardFlipQObjectTag = Owner().tag;
    cardFlipQManager = *CardFlipQManager::Instance;
    cardFlipQManager->SetCardFlipQObject(*this);
}

void CardFlipQObject::OnEnable() {
    if (!cardFlipQManager) Init();
    // A card that was hidden under a finger has had no release to brighten it.
    for (const Ref<SpriteRenderer>& renderer : childSRs) {
        if (isColorInitNeeded) renderer->color = white;
    }
    if (!IsPaired()) Get<Collider>().SetEnabled(true);
    else if (!cardFlipQManager->isThisResetGame) Get<Animator>().SetBool("isThisResetGame", true);
}

void CardFlipQObject::OnPress() {
    if (!cardFlipQManager->AcceptsInput()) return;
    SpriteButton::OnPress();
    ButtonClickSoundPlayer::GetInstance().Play();
    cardFlipQManager->SelectedCardFlipQObject(*this);
}

void CardFlipQObject::Turn(bool isFaceUp) {
    isSelected = isFaceUp;
    Get<Animator>().SetBool("isSelected", isFaceUp);
}

void CardFlipQManager::Describe(Type<CardFlipQManager>& type) {
    type.Extends<QuestionManager>();
    type.Field("cardMode", &CardFlipQManager::cardMode);
    type.Field("isThisResetGame", &CardFlipQManager::isThisResetGame);
    type.Method("PlayAnswerAudio", &CardFlipQManager::PlayAnswerAudio);
}

// Maps a tag to its place in answerArray: "QObject B" gives the entry at index 1. Null in the
// default mode and for other tags, so callers test it first.
int* CardFlipQManager::EntryOf(const CardFlipQObject& card) {
    constexpr std::array<std::string_view, 3> kinds{"QObject A", "QObject B", "QObject C"};
    const auto kind = std::ranges::find(kinds, card.Owner().tag);
    return cardMode == CardMode::Count && kind != kinds.end() ? &answerArray.at(kind - kinds.begin()) : nullptr;
}

void CardFlipQManager::SetCardFlipQObject(CardFlipQObject& card) {
    cardFlipQObjectList.emplace_back(card);
    // Cards of one kind with counts 2, 0 and 0 leave the entry at 2 in whatever order they
    // register.
    if (int* entry = EntryOf(card); entry && card.cardCount > 0) *entry = card.cardCount;
}

void CardFlipQManager::SelectedCardFlipQObject(CardFlipQObject& card) {
    cardMode == CardMode::Count ? CountModeSelectedCardFlipQObject(card) : DefaultModeSelectedCardFlipQObject(card);
}

void CardFlipQManager::DefaultModeSelectedCardFlipQObject(CardFlipQObject& card) {
    // The waiting card is taken out at once, so a second tap on it only turns it down, and a
    // second card leaves none waiting.
    CardFlipQObject* waiting = std::exchange(currentSelectedCardFlipQObject, {}).Get();
    card.Turn(waiting != &card);
    if (!waiting) currentSelectedCardFlipQObject = card;
    if (!waiting || waiting == &card) return;

    // Two "False" cards have equal tags, so comparing tags alone would pair them.
    if (card.Owner().tag == "False" || card.Owner().tag != waiting->Owner().tag) {
        SetActiveElementColliders(false);
        return Fail(mismatchSeconds);
    }
    for (CardFlipQObject* found : {waiting, &card}) {
        found->Get<Collider>().SetEnabled(false);
        found->Owner().tag = "True";
    }
    Invoke("PlayAnswerAudio", pairSoundSeconds);
    if (IsDefaultModeCorrectAnswer()) FinishStep();
}

void CardFlipQManager::CountModeSelectedCardFlipQObject(CardFlipQObject& card) {
    card.Turn(!card.isSelected);
    // Turn has already updated isSelected, so turning up lowers the entry and turning down raises
    // it. With 2 wanted, a third card up gives -1, and the step stays open until one goes back.
    if (int* entry = EntryOf(card)) *entry += card.isSelected ? -1 : 1;
    if (IsCountModeCorrectAnswer()) FinishStep();
}

bool CardFlipQManager::IsDefaultModeCorrectAnswer() const {
    return std::ranges::all_of(cardFlipQObjectList,
                               [](const auto& card) { return card->IsPaired() || card->Owner().tag == "False"; });
}

void CardFlipQManager::FinishStep() {
    // The colliders are reached through the list, so this comes before the clear, which keeps
    // these cards out of the next step's check.
    SetActiveElementColliders(false);
    cardFlipQObjectList.clear();
    Solve(solvedSeconds);
}

void CardFlipQManager::SetActiveElementColliders(bool active) {
    for (const auto& card : cardFlipQObjectList) card->Get<Collider>().SetEnabled(active);
}

void CardFlipQManager::DefaultModeResetAnswerCount() {
    for (const auto& card : cardFlipQObjectList) card->Owner().tag = card->cardFlipQObjectTag;
}

void CardFlipQManager::FlipAllObjectsToBack() {
    currentSelectedCardFlipQObject = {};
    for (const auto& card : cardFlipQObjectList) {
        if (card->IsPaired() || !card->isSelected) continue;
        card->Turn(false);
        if (int* entry = EntryOf(*card)) ++*entry;
    }
}

void CardFlipQManager::PlayAnswerAudio() {
    if (auto* answerAudio = Find<AudioSource>()) answerAudio->Play();
}

void CardFlipQManager::ResetAfterWrongAnswer() {
    // The tags go back first, because FlipAllObjectsToBack skips cards that still count as paired.
    if (isThisResetGame) DefaultModeResetAnswerCount();
    FlipAllObjectsToBack();
}

}  // namespace zendalo
