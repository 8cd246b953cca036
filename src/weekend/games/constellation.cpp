/*
 * Lets the child draw constellations by dragging from star to star. One routine,
 * PlayBeginAnimation, plays all the pictures of the level in turn and waits on isCorrectStep for
 * each. The stars do the drawing: they enter themselves in the manager's list when created, the
 * selected star follows the pointer in its OnUpdate, and Link hands the stroke on to the next
 * star. When a stroke ends on a star with no links left, AllConnectLineCheck looks over the list
 * and raises isCorrectStep. The list must therefore hold the stars of the current picture only.
 */
#include "weekend/games/constellation.h"

#include "frame/widgets.h"
#include "runtime/camera.h"
#include "runtime/world.h"

namespace zendalo {

void ConstellationEQManager::Describe(Type<ConstellationEQManager>& type) {
    type.Extends<WeekendQManager>();
    type.Field("introAnimationPlayTime", &ConstellationEQManager::introAnimationPlayTime);
    type.Field("outtroAnimationPlayTime", &ConstellationEQManager::outtroAnimationPlayTime);
    type.Field("correctOneAnimationPlayTime", &ConstellationEQManager::correctOneAnimationPlayTime);
    type.Field("lineClearTime", &ConstellationEQManager::lineClearTime);
    type.Field("correctTwoAnimationPlayTime", &ConstellationEQManager::correctTwoAnimationPlayTime);
    type.Field("dinongRobotPlayTime", &ConstellationEQManager::dinongRobotPlayTime);
    type.Field("hintPanelDelay", &ConstellationEQManager::hintPanelDelay);
    type.Field("lineRenderer", &ConstellationEQManager::lineRenderer);
    type.Field("hintPanelObject", &ConstellationEQManager::hintPanelObject);
    type.Field("hintButton", &ConstellationEQManager::hintButton);
    type.Field("hintPanel", &ConstellationEQManager::hintPanel);
    type.Field("completeImages", &ConstellationEQManager::completeImages);
    type.Field("completeOneSprites", &ConstellationEQManager::completeOneSprites);
    type.Field("completeTwoSprites", &ConstellationEQManager::completeTwoSprites);
    type.Method("HintButton", &ConstellationEQManager::HintButton);
}

void ConstellationEQManager::OnCreate() {
    // Set before anything else, since each star reads Instance in its own OnCreate.
    Instance = this;
    WeekendQManager::OnCreate();
    correctAudio = AudioAt(0);
    incorrectAudio = AudioAt(1);
    questionCorrectAudio = AudioAt(2);
    hintPanelObject->SetActive(false);
    // The sprite lists run through all the steps in one row, so the pictures of the steps before
    // the active one are skipped. If stepA has 5 children and stepB is active, firstPicture gains
    // 5 and the first picture shown is number 5, counted from 0.
    for (const Ref<Object>& step : {stepA, stepB, stepC}) {
        if (step->IsActiveSelf()) break;
        firstPicture += step->ChildCount();
    }
}

void ConstellationEQManager::OnUpdate() {
    WeekendQManager::OnUpdate();
    // PlayBeginAnimation covers every picture itself, so questionStart lets it start only once.
    if (isAnimEnd && !questionStart) StartRoutine(PlayBeginAnimation(), "PlayBeginAnimation");
}

Routine ConstellationEQManager::PlayBeginAnimation() {
    isAnimEnd = false;
    questionStart = true;
    questionAnimator->SetBool("opening", true);
    co_await Seconds(introAnimationPlayTime);
    questionAnimator->SetBool("opening", false);
    for (int i = 0; i < std::ssize(curLevelQuestions); ++i) {
        HintImageSetting(i);
        CompleteImageSetting(i);
        ElementPointOnSetting(*curLevelQuestions[i]);
        hintButton->SetActive(true);
        co_await Seconds(hintPanelDelay);

        // The hint opens at the start of every step; closing it lets the stars be drawn.
        ElementAllColliderControll(false);
        hintPanelObject->SetActive(true);
        co_await Until([this] { return isCorrectStep; });

        hintButton->SetActive(false);
        // Lowered before the next round, or its wait would end at once and skip the picture.
        isCorrectStep = false;
        // The finished stars leave the list here, before the next picture's stars are switched on.
        ResetAllList();
        questionAnimator->SetBool("correct", true);
        co_await Seconds(lineClearTime);
        LineClear();
        // The lines go partway through the animation and the rest is waited here, so the two waits
        // add up to correctOneAnimationPlayTime: with 3 seconds and a lineClearTime of 1, that is
        // 1 + 2. lineClearTime should not be the longer one.
        co_await Seconds(correctOneAnimationPlayTime - lineClearTime);

        curLevelQuestions[i]->SetActive(false);
        questionAnimator->SetBool("correct", false);
        eqHandler->PlayPointAnim();
        co_await Seconds(dinongRobotPlayTime);

        questionAnimator->SetBool("dinongRobot", true);
        if (i + 1 == std::ssize(curLevelQuestions)) questionAnimator->SetBool("ending", true);
        co_await Seconds(correctTwoAnimationPlayTime);
        questionAnimator->SetBool("dinongRobot", false);
    }
    co_await Seconds(outtroAnimationPlayTime);
    openingAndExitGO->SetActive(true);
    openingAndExitAnimator->SetBool("isEnd", true);
    co_await Seconds(1.5f);
    eqHandler->SetScore();
}

// Opening the hint turns the stars' colliders off and closing it turns them on again, so no stroke
// can begin behind the panel.
void ConstellationEQManager::HintButton(bool hint) {
    ButtonClickSoundPlayer::GetInstance().Play();
    ElementAllColliderControll(!hint);
    hintPanelObject->SetActive(hint);
}

void ConstellationEQManager::LineClear() {
    for (const Ref<LineRenderer>& line : lineList) {
        if (line) line->Owner().Destroy();
    }
    lineList.clear();
}

void ConstellationEQManager::ResetAllList() {
    constellationEQObjectList.clear();
    lastSelectedConstellationEQObject = currentSelectedConstellationEQObject = {};
}

void ConstellationEQManager::AllConnectLineCheck() {
    // An empty list would pass as solved, as all_of is true for no elements.
    isCorrectStep = std::ranges::all_of(constellationEQObjectList,
                                        [](const Ref<ConstellationEQObject>& star) { return star->isEndPoint; });
    if (isCorrectStep) questionCorrectAudio->Play();
}

void ConstellationEQManager::CompleteImageSetting(int i) {
    completeImages.at(0)->sprite = completeOneSprites.at(firstPicture + i);
    completeImages.at(1)->sprite = completeTwoSprites.at(firstPicture + i);
}

void ConstellationEQManager::HintImageSetting(int stepNum) {
    hintPanel->sprite = completeOneSprites.at(firstPicture + stepNum);
}

void ConstellationEQManager::ElementPointOnSetting(Object& question) {
    // Starts at 1, so the question's first child is left as it is.
    for (int child = 1; child < question.ChildCount(); ++child) question.Child(child).SetActive(true);
}

bool ConstellationEQManager::ConnectLineChecker(const ConstellationEQObject& from, const ConstellationEQObject& to) {
    // Looks only in the list of the star the stroke comes from, so a link must be entered in both
    // stars to be drawn from either end.
    return std::ranges::any_of(from.ConnectableConstellationEQObjects,
                               [&](const Ref<ConstellationEQObject>& star) { return star.Get() == &to; });
}

void ConstellationEQManager::ElementAllColliderControll(bool isColliderOn) {
    for (const Ref<ConstellationEQObject>& star : constellationEQObjectList) {
        // Finished stars are passed over, so closing the hint does not make them touchable again.
        if (!star->isEndPoint) star->thisCollider->SetEnabled(isColliderOn);
    }
}

void ConstellationEQObject::Describe(Type<ConstellationEQObject>& type) {
    type.Field("defaultSprite", &ConstellationEQObject::defaultSprite);
    type.Field("changeSprite", &ConstellationEQObject::changeSprite);
    type.Field("ConnectableConstellationEQObjects", &ConstellationEQObject::ConnectableConstellationEQObjects);
}

void ConstellationEQObject::OnCreate() {
    constellationEQManager = *ConstellationEQManager::Instance;
    linePos = &Owner();
    elementImage = Get<Image>();
    // Counted apart from the list, because used links are blanked in it and its size never
    // shrinks.
    connectableConstellationEQObjectsCount = static_cast<int>(ConnectableConstellationEQObjects.size());
    constellationEQManager->constellationEQObjectList.emplace_back(this);
    thisCollider = Get<Collider>();
    const Vec3 at = Owner().Position();
    // Taken once, so a star that moves after its creation would still get its lines at the old
    // place.
    lineZposSetting = {at.x, at.y, ConstellationEQManager::lineDepth};
}

void ConstellationEQObject::GenerationLineRenderer() {
    Object& copy = Instantiate(constellationEQManager->lineRenderer->Owner(), &Owner());
    copy.SetActive(true);
    lineRenderer = copy.Get<LineRenderer>();
    constellationEQManager->lineList.push_back(lineRenderer);
    // Both ends start on the star; the first stays there and the second follows the pointer. A
    // star that leads several lines remembers only the newest, and the earlier ones are reached
    // through lineList.
    lineRenderer->points = {lineZposSetting, lineZposSetting};
}

void ConstellationEQObject::OnPress() {
    ButtonClickSoundPlayer::GetInstance().Play();
    isSelected = true;
    constellationEQManager->currentSelectedConstellationEQObject = this;
    GenerationLineRenderer();
}

void ConstellationEQObject::OnUpdate() {
    if (!isSelected) return;
    ConstellationEQManager& manager = *constellationEQManager;
    // Letting go drops only the loose line of the leading star; links already made stay.
    if (Pointer().isUp) {
        if (!manager.lastSelectedConstellationEQObject) return ResetCurrentSelectedObject();
        return ResetAllSelectedObject();
    }
    dragPos = Camera::Main().ScreenToWorld(Vec3(Pointer().position, ConstellationEQManager::pointerDepth));
    lineRenderer->points.at(1) = dragPos;
    const Collider* under = ColliderAt(Vec2(dragPos));
    auto* next = under ? under->Find<ConstellationEQObject>() : nullptr;
    // The pointer is still over the leading star as a stroke begins, and isSelected keeps that
    // star from being linked to itself.
    if (!next || next->isSelected) return;
    manager.lastSelectedConstellationEQObject = manager.currentSelectedConstellationEQObject;
    manager.currentSelectedConstellationEQObject = next;
    if (ConstellationEQManager::ConnectLineChecker(*this, *next)) return Link(*next);
    ButtonClickSoundPlayer::GetInstance().Play();
    // Touching a star that is not linked to this one ends the stroke, and the child has to press a
    // star again.
    ResetAllSelectedObject();
}

// Uses up one link on both stars and passes the stroke on. For a row of three stars with 1, 2 and
// 1 links, dragging from the first to the second leaves 0, 1, 1: the first is finished and the
// second leads. Reaching the third leaves 0, 0, 0, which finishes both and solves the picture.
void ConstellationEQObject::Link(ConstellationEQObject& next) {
    ConstellationEQManager& manager = *constellationEQManager;
    manager.correctAudio->Play();
    ButtonClickSoundPlayer::GetInstance().Play();
    --connectableConstellationEQObjectsCount;
    --next.connectableConstellationEQObjectsCount;
    RemoveConnectArray(*this, next);
    if (EndPointCheck(*this)) Finish(*this, next.lineZposSetting);
    // Snaps the loose end from the pointer to the star, also when this star has links left and
    // Finish was not called.
    lineRenderer->points.at(1) = next.lineZposSetting;
    if (EndPointCheck(next)) {
        Finish(next, next.lineZposSetting);
        isSelected = false;
        // Checking only here is enough, because the last open link of a picture leaves the star it
        // reaches with none.
        return manager.AllConnectLineCheck();
    }
    next.GenerationLineRenderer();
    next.isSelected = true;
    isSelected = false;
}

/// A star with no links left takes the look of the star that leads the stroke.
void ConstellationEQObject::Finish(ConstellationEQObject& star, const Vec3& lineEnd) {
    if (changeSprite) star.elementImage->sprite = changeSprite;
    star.thisCollider->SetEnabled(false);
    star.isEndPoint = true;
    lineRenderer->points.at(1) = lineEnd;
}

// Clears the link from both ends, so it cannot be drawn a second time backwards. Each neighbour
// should be listed once: a double entry would be blanked whole while the count drops by one, and
// the star would never finish.
void ConstellationEQObject::RemoveConnectArray(ConstellationEQObject& from, ConstellationEQObject& to) {
    for (Ref<ConstellationEQObject>& star : from.ConnectableConstellationEQObjects) {
        if (star == &to) star = {};
    }
    for (Ref<ConstellationEQObject>& star : to.ConnectableConstellationEQObjects) {
        if (star == &from) star = {};
    }
}

void ConstellationEQObject::ResetCurrentSelectedObject() {
    isSelected = false;
    UnSelectObjectImageReset();
    if (lineRenderer) {
        // Taken out of the list first, while lineRenderer still names the line.
        std::erase(constellationEQManager->lineList, lineRenderer);
        lineRenderer->Owner().Destroy();
        lineRenderer = {};
    }
    constellationEQManager->currentSelectedConstellationEQObject = {};
}

void ConstellationEQObject::ResetAllSelectedObject() {
    ResetCurrentSelectedObject();
    // A reference to the manager's own field, so the assignment below clears it for all stars.
    Ref<ConstellationEQObject>& last = constellationEQManager->lastSelectedConstellationEQObject;
    if (last) last->isSelected = false;
    last = {};
}

void ConstellationEQObject::UnSelectObjectImageReset() {
    // A finished star keeps its changed look when a later stroke is dropped.
    if (!isEndPoint && defaultSprite) elementImage->sprite = defaultSprite;
}

}  // namespace zendalo
