/*
 * Shows pieces that cycle through their pictures, to be tapped while the one at index 0 of sprites
 * is showing. ChangeState keeps the owner's tag in step with the picture; a tap freezes the piece
 * and passes it to ConfirmAnswer, which judges by that tag. On its first enable a piece raises
 * answerCount and clears the manager's isResetCurrentDerivedQuestion. The manager's next OnUpdate
 * then gathers the step's pieces and settles whether there is one to catch or several.
 */
#include "questions/types/polymorph.h"

#include <numeric>

#include "frame/widgets.h"
#include "questions/question_handler.h"
#include "runtime/world.h"

namespace zendalo {

void PolymorphQObject::Describe(Type<PolymorphQObject>& type) {
    type.Field("sprites", &PolymorphQObject::sprites);
    type.Field("periodDuration", &PolymorphQObject::periodDuration);
    type.Field("moveSpeed", &PolymorphQObject::moveSpeed);
    type.Field("fixedX", &PolymorphQObject::fixedX);
    type.Field("fixedY", &PolymorphQObject::fixedY);
    type.Method("SelectQObject", &PolymorphQObject::SelectQObject);
}

void PolymorphQObject::OnEnable() {
    if (!isInitialized) Init();
    nextUpdateTime = Now() + periodDuration;
    if (isSelected) ShowCaught(true);
}

void PolymorphQObject::Init() {
    PolymorphQManager& manager = *PolymorphQManager::instance;
    ++manager.answerCount;
    manager.isResetCurrentDerivedQuestion = false;
    // Measured once, before a catch can enlarge the piece, since RoomWithin depends on localScale.
    driftBounds = RoomWithin(manager.Owner(), Owner());
    image = Get<Image>();
    animator = Find<Animator>();

    // Pieces that appear together and have equally many pictures share one order.
    shuffledSpriteIndices.resize(sprites.size());
    std::iota(shuffledSpriteIndices.begin(), shuffledSpriteIndices.end(), 0);
    Random(static_cast<std::uint64_t>(Now() * 1000)).Shuffle(shuffledSpriteIndices);
    ChangeState();
    isInitialized = true;
}

void PolymorphQObject::ChangeState() {
    // With three pictures in the order 2, 0, 1 the tags run "False", "True", "False", and
    // stateIndex then wraps to 0. An empty sprites list throws here.
    const int shown = shuffledSpriteIndices.at(stateIndex);
    Owner().tag = shown == 0 ? "True" : "False";
    image->sprite = sprites.at(shown);
    stateIndex = (stateIndex + 1) % static_cast<int>(sprites.size());
    if (animator) animator->SetTrigger("play");
}

void PolymorphQObject::OnUpdate() {
    if (isSelected) return;
    if (Now() > nextUpdateTime) {
        ChangeState();
        if (PolymorphQManager::instance->elementMoveType == PolymorphQManager::ElementMoveType::RandomMoving)
            newPosition = RandomPlaceIn(driftBounds, fixedX, fixedY);
        // Added to the due time, not to Now(), so late frames do not slow the rhythm: with a
        // period of 2, a change due at 10 and made at 10.03 is followed by one due at 12.
        nextUpdateTime += periodDuration;
    } else if (newPosition) {
        Owner().SetLocalPosition(MoveTowards(Vec2(Owner().LocalPosition()), *newPosition, moveSpeed * DeltaTime()));
    }
}

void PolymorphQObject::SelectQObject() {
    PolymorphQManager& manager = *PolymorphQManager::instance;
    // Without the isSelected test, a second tap on a right piece would lower answerCount again.
    if (isSelected || !manager.AcceptsInput()) return;
    isSelected = true;
    ButtonClickSoundPlayer::GetInstance().Play();
    ShowCaught(true);
    manager.ConfirmAnswer(*this);
}

void PolymorphQObject::ResetObject() {
    isSelected = false;
    ShowCaught(false);
}

void PolymorphQObject::ShowCaught(bool isCaught) {
    constexpr float caughtGrey = 0.7f, caughtScale = 1.2f;
    if (animator) animator->SetEnabled(!isCaught);
    image->color = isCaught ? Color::Grey(caughtGrey) : white;
    Owner().localScale = Vec3(isCaught ? caughtScale : 1);
    Owner().SetLocalAngle(0);
}

void PolymorphQManager::Describe(Type<PolymorphQManager>& type) {
    type.Extends<QuestionManager>();
    type.Field("elementMoveType", &PolymorphQManager::elementMoveType);
    type.Field("isThisResetGame", &PolymorphQManager::isThisResetGame);
}

void PolymorphQManager::OnUpdate() {
    if (!isResetCurrentDerivedQuestion) ResetCurrentDerivedQuestion();
}

void PolymorphQManager::ResetCurrentDerivedQuestion() {
    currentPolymorphQObjects.clear();
    for (const Ref<Object>& element : GetCurDerivedQuestion().elementGOs) {
        if (auto* piece = element->Find<PolymorphQObject>()) currentPolymorphQObjects.emplace_back(piece);
    }
    ResetAnswerCount();
    isResetCurrentDerivedQuestion = true;
}

void PolymorphQManager::ResetAnswerCount() {
    // In a reset game the count comes from the step's pieces, so it can be restored after a
    // mistake; otherwise it keeps what Init and the catches have left.
    if (isThisResetGame && !currentPolymorphQObjects.empty())
        answerCount = static_cast<int>(currentPolymorphQObjects.size());
    elementCountType = answerCount == 1 ? ElementCountType::SingleChoice : ElementCountType::MultipleChoice;
}

void PolymorphQManager::ConfirmAnswer(PolymorphQObject& qObject) {
    constexpr float pauseSeconds = 0.2f, lastPauseSeconds = 0.3f;
    // The type was settled before the catches began, so it stays MultipleChoice even when the
    // count is down to 1.
    const bool isSingle = elementCountType == ElementCountType::SingleChoice;
    if (qObject.Owner().tag != "True") {
        if (!JudgeWrong()) return;
        wronglyCaught = qObject;
        StartRoutine(ShowWrongCatch(isSingle ? 0 : pauseSeconds));
    } else if (--answerCount == 0) {
        Solve(isSingle ? 0 : QuestionHandler::Instance->isLastQuestion ? lastPauseSeconds : pauseSeconds);
    }
}

Routine PolymorphQManager::ShowWrongCatch(float seconds) {
    co_await Seconds(seconds);
    OnIncorrectAnswer();
}

void PolymorphQManager::ResetAfterWrongAnswer() {
    if (const Ref<PolymorphQObject> piece = std::exchange(wronglyCaught, nullptr)) piece->ResetObject();
    // Outside a reset game the right catches stand, and answerCount still holds the number left,
    // since a wrong catch does not lower it.
    if (!isThisResetGame) return;
    for (const Ref<PolymorphQObject>& piece : currentPolymorphQObjects) piece->ResetObject();
    ResetAnswerCount();
}

}  // namespace zendalo
