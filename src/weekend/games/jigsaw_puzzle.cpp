/*
 * Plays picture puzzles in turn, with pieces dragged from a scrolling list onto their slots. The
 * manager's routine switches on a question's board, and the pieces there add themselves to the
 * manager's list as they are created, so its Instance must be set before theirs. Once all have
 * arrived the list is laid out, and the routine waits while the pieces handle press and release
 * themselves. A piece dropped on its slot reports back, and the emptied list lets the routine go
 * on to the next question.
 */
#include "weekend/games/jigsaw_puzzle.h"

#include "runtime/visuals.h"
#include "runtime/world.h"

namespace zendalo {

void JigsawPuzzleEQManager::Describe(Type<JigsawPuzzleEQManager>& type) {
    type.Extends<WeekendQManager>();
    type.Field("introAnimationPlayTime", &JigsawPuzzleEQManager::introAnimationPlayTime);
    type.Field("dinongRobotPlayTime", &JigsawPuzzleEQManager::dinongRobotPlayTime);
    type.Field("scrollView", &JigsawPuzzleEQManager::scrollView);
    type.Field("hintButton", &JigsawPuzzleEQManager::hintButton);
    type.Method("HintOnButton", &JigsawPuzzleEQManager::HintOnButton);
    type.Method("HintOffButton", &JigsawPuzzleEQManager::HintOffButton);
}

void JigsawPuzzleEQManager::OnCreate() {
    Instance = this;
    WeekendQManager::OnCreate();
    touchAudio = AudioAt(0);
    correctAudio = AudioAt(1);
    incorrectAudio = AudioAt(2);
    questionCorrectAudio = AudioAt(3);
}

void JigsawPuzzleEQManager::OnUpdate() {
    WeekendQManager::OnUpdate();
    // The routine sets isQuestionStart before its first wait and does not clear it later, so it is
    // started once.
    if (isAnimEnd && !isQuestionStart) StartRoutine(PlayBeginAnimation(), "PlayBeginAnimation");
}

Routine JigsawPuzzleEQManager::PlayBeginAnimation() {
    isAnimEnd = false;
    isQuestionStart = true;
    questionAnimator->SetBool("opening", true);
    co_await Seconds(introAnimationPlayTime);
    questionAnimator->SetBool("opening", false);
    for (std::size_t i = 0; i < curLevelQuestions.size(); ++i) {
        Object& question = *curLevelQuestions[i];
        JigsawPuzzleEQObjectsOnSetting(question);
        // Each piece registers in its OnCreate, so the board is ready when the list is as long as
        // its child count. The layout has to wait for this, since it moves the pieces out of the
        // board and so lowers that count.
        co_await Until([&] { return ElementSetting(question); });
        JigsawPuzzleEQSetting();
        HintOffButton();
        hintButton->SetActive(true);
        co_await Until([this] { return isCorrectStep; });
        hintButton->SetActive(false);
        // A stale isShuffle would leave the next question unshuffled, and a stale isCorrectStep
        // would end its wait at once.
        isShuffle = isCorrectStep = false;
        eqHandler->PlayPointAnim();
        questionAnimator->SetBool("dinongRobot", true);
        co_await Seconds(dinongRobotPlayTime);
        questionAnimator->SetBool("dinongRobot", false);
    }
    openingAndExitGO->SetActive(true);
    openingAndExitAnimator->SetBool("isEnd", true);
    co_await Seconds(1.5f);
    eqHandler->SetScore();
}

void JigsawPuzzleEQManager::JigsawPuzzleEQObjectsOnSetting(Object& question) {
    hintPanelObject = question.Child(1);
    currentElementObject = question.Child(3);
    currentElementObject->SetActive(true);
}

bool JigsawPuzzleEQManager::ElementSetting(const Object& question) const {
    return std::ssize(jigsawPuzzleEQObjects) == question.Child(3).ChildCount();
}

void JigsawPuzzleEQManager::JigsawPuzzleEQObjectShuffle(std::vector<Ref<JigsawPuzzleEQObject>>& pieces) {
    if (std::exchange(isShuffle, true)) return;
    // Sattolo's walk: with two pieces or more, none stays where it was.
    for (int k = static_cast<int>(pieces.size()) - 1; k >= 1; --k) std::swap(pieces[k], pieces[Dice().Int(0, k - 1)]);
}

void JigsawPuzzleEQManager::JigsawPuzzleEQSetting() {
    // False until a piece has been laid out: the exchange below returns the old value, so isFirst
    // holds for the top piece alone.
    isFirstObject = false;
    JigsawPuzzleEQObjectShuffle(jigsawPuzzleEQObjects);
    Object& content = *scrollView->content;
    content.SetLocalPosition(Vec3(0));
    // Upright, other, upright gives a height of 418 + 330 + 418 = 1166, and the places below come
    // out at y = -230, -560 and -930.
    scrollViewContentHigth = 0;
    for (const Ref<JigsawPuzzleEQObject>& piece : jigsawPuzzleEQObjects)
        scrollViewContentHigth += piece->isVerticalPiecs ? verticalRoom : otherRoom;
    content.sizeDelta = {0, scrollViewContentHigth};
    jigsawPuzzleEQObjectYPos = 0;
    for (const Ref<JigsawPuzzleEQObject>& piece : jigsawPuzzleEQObjects) {
        const bool isFirst = !std::exchange(isFirstObject, true);
        jigsawPuzzleEQObjectYPos -= piece->isVerticalPiecs ? (isFirst ? firstVerticalDrop : verticalDrop)
                                                           : (isFirst ? firstOtherDrop : otherDrop);
        Object& object = piece->Owner();
        object.SetParent(content);
        piece->defaultLocalPosition = {listX, static_cast<float>(jigsawPuzzleEQObjectYPos)};
        object.SetLocalPosition(Vec3(piece->defaultLocalPosition, 0));
        object.Child(0).SetLocalPosition(Vec3(0));
    }
}

void JigsawPuzzleEQManager::JigsawPuzzleEQObjectRemover(JigsawPuzzleEQObject& placed) {
    // The placed piece leaves the list before the new layout, which would otherwise pull it off
    // its slot and back into the scroll content.
    std::erase_if(jigsawPuzzleEQObjects, [&](const Ref<JigsawPuzzleEQObject>& piece) { return piece == &placed; });
    isCorrectStep = jigsawPuzzleEQObjects.empty();
    (isCorrectStep ? questionCorrectAudio : correctAudio)->Play();
    JigsawPuzzleEQSetting();
}

void JigsawPuzzleEQManager::HintOnButton() {
    constexpr float dimmed = 200.f / 255;
    hintButton->Get<Image>().color = Color::Grey(dimmed);
    hintPanelObject->SetActive(true);
}

void JigsawPuzzleEQManager::HintOffButton() {
    hintButton->Get<Image>().color = white;
    if (hintPanelObject) hintPanelObject->SetActive(false);
}

void JigsawPuzzleEQObject::Describe(Type<JigsawPuzzleEQObject>& type) {
    type.Field("answerArea", &JigsawPuzzleEQObject::answerArea);
}

void JigsawPuzzleEQObject::OnCreate() {
    manager = *JigsawPuzzleEQManager::Instance;
    manager->jigsawPuzzleEQObjects.emplace_back(this);
    Init();
    // 300 by 400 counts as upright; a square piece does not.
    isVerticalPiecs = Owner().Size().x < Owner().Size().y;
}

void JigsawPuzzleEQObject::OnPress() {
    manager->touchAudio->Play();
    // Keeps the list from scrolling along with the drag; OnRelease allows it again wherever the
    // piece is dropped.
    manager->scrollView->vertical = false;
    Grab();
    Owner().SetParent(*manager->currentElementObject, Object::Keep::World);
    constexpr float heldShare = 0.9f;
    Owner().localScale = answerArea->localScale * heldShare;
    if (animator) animator->SetEnabled(false);
}

void JigsawPuzzleEQObject::OnRelease() {
    manager->scrollView->vertical = true;
    Owner().localScale = defaultLocalScale;
    Collider& slot = answerArea->Get<Collider>();
    // The pointer's position decides, not the piece's outline.
    if (!slot.Contains(PointerInWorld())) {
        manager->incorrectAudio->Play();
        return ReturnToList();
    }
    manager->correctAudio->Play();
    OnParticle();
    slot.SetEnabled(false);
    col->SetEnabled(false);
    Object& piece = Owner();
    piece.SetParent(*answerArea);
    piece.anchorMin = piece.anchorMax = Vec2(0.5f);
    piece.localScale = {1, 1, 0};
    piece.SetLocalPosition(Vec3(0));
    manager->JigsawPuzzleEQObjectRemover(*this);
}

void JigsawPuzzleEQObject::ReturnToList() {
    Owner().SetParent(*manager->scrollView->content);
    Owner().localScale = defaultLocalScale;
    // The place from the last layout still holds, because a held piece stays in the manager's list
    // and only a correct drop lays it out again.
    Owner().SetLocalPosition(Vec3(defaultLocalPosition, 0));
    if (animator) animator->SetEnabled(true);
}

}  // namespace zendalo
