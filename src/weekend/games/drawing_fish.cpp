/*
 * Lets the child draw lines, erase and place stickers on the regions of a picture, until the
 * camera button ends the question. The manager holds the tool in hand, the current region and the
 * current line; the regions read that state in their pointer handlers and add points or stickers.
 * ResetLine gives every new stroke, tool or region a line object of its own. Each question's reset
 * puts the tool back to its defaults before the begin animation opens the camera button.
 */
#include "weekend/games/drawing_fish.h"

#include "runtime/bundle.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "sessions/pens.h"

namespace zendalo {

void DrawingFishEQManager::Describe(Type<DrawingFishEQManager>& type) {
    type.Extends<WeekendQManager>();
    type.Field("snapPanel", &DrawingFishEQManager::snapPanel);
    type.Field("cameraJumpAnim", &DrawingFishEQManager::cameraJumpAnim);
    type.Field("waveAnim", &DrawingFishEQManager::waveAnim);
    type.Method("SetLineColorOrEraser", &DrawingFishEQManager::SetLineColorOrEraser);
    type.Method("SelectSticker", &DrawingFishEQManager::SelectSticker);
    type.Method("OnCameraButtonClicked", &DrawingFishEQManager::OnCameraButtonClicked);
    type.Method("PlayCameraJumpAnim", &DrawingFishEQManager::PlayCameraJumpAnim);
}

void DrawingFishEQManager::OnCreate() {
    WeekendQManager::OnCreate();
    snapAudio = AudioAt(0);
    attoAstonishingAudio = AudioAt(1);
    attoLaughAudio = AudioAt(2);
    attoShoutingAudio = AudioAt(3);
    waterSplash = AudioAt(4);
    OnReset.Add(this, &DrawingFishEQManager::ResetQuestion);
    OnReset.Add(this, &DrawingFishEQManager::PlayBeginAnimationWrapper);
    waveAnim->SetBool("isOnCompleteAnim", false);
}

void DrawingFishEQManager::ResetQuestion() {
    isReady = isEraser = isStickerSelected = isCameraPressed = false;
    lineColor = defaultLineColor;
    snapPanel->SetActive(false);
    // A region of the last question may be gone with it: new lines go to this picture until a region is pressed.
    curEQObject = nullptr;
    curElementTrans = curLevelQuestion->Child(0);
    lineWidth = defaultLineWidth;
    // ResetLine reads the colour, the width and the parent, so it comes after all of them are set.
    ResetLine();
}

void DrawingFishEQManager::PlayBeginAnimationWrapper() { StartRoutine(PlayBeginAnimation(), "PlayBeginAnimation"); }

Routine DrawingFishEQManager::PlayBeginAnimation() {
    while (!isAnimEnd) co_await NextFrame();
    curElementTrans->SetActive(true);
    isAnimEnd = false;
    questionAnimator->SetBool("begin", true);
    Invoke("PlayCameraJumpAnim", jumpSeconds);
    attoLaughAudio->Play();
    co_await Seconds(beginSeconds);
    questionAnimator->SetBool("begin", false);
    waveAnim->SetBool("isOnCompleteAnim", true);
    // Until this is set, the camera button does nothing and lifting the pointer starts no new
    // line.
    isReady = true;
}

void DrawingFishEQManager::PlayCameraJumpAnim() {
    cameraJumpAnim->SetEnabled(true);
    cameraJumpAnim->SetBool("jump", true);
}

// A colour that cannot be parsed still ends sticker mode, so the child goes on with the earlier
// pen or eraser and the line already begun.
void DrawingFishEQManager::SetLineColorOrEraser(std::string colorStr) {
    isStickerSelected = false;
    const bool eraser = colorStr == "eraser";
    const std::optional<Color> color = eraser ? pens::eraserColor : pens::ParseColor(colorStr);
    if (!color) return;  // The previous pen stays in the hand.
    isEraser = eraser;
    lineWidth = defaultLineWidth;
    lineColor = *color;
    ResetLine();
}

void DrawingFishEQManager::SelectSticker(std::string stickerName) {
    isEraser = false;
    isStickerSelected = true;
    ResetLine();
    // An unknown name leaves no sticker loaded while sticker mode stays on: presses then place
    // nothing and drags draw nothing.
    loadedSticker = Resources().Has(stickerName) ? Resources().Get<Template>(stickerName) : nullptr;
}

// The manager's last child is the pattern line; its copy goes below the current region, or below
// the picture when no region has been pressed. The key joins the parent's name and a running
// number, so region Tail at number 12 gives Tail12, and the eraser finds a region's lines by that
// name. Clearing pointsList keeps the new stroke from joining the last one.
void DrawingFishEQManager::ResetLine() {
    ++dictUniqIndex;
    Object* parent = curEQObject ? &curEQObject->Owner() : curElementTrans ? &*curElementTrans : nullptr;
    if (!parent || parent->IsDoomed()) return;
    Object& copy = Instantiate(Owner().Child(Owner().ChildCount() - 1), parent);
    copy.SetActive(true);
    line = copy.Get<LineRenderer>();
    line->color = lineColor;
    line->points.clear();
    line->width = lineWidth;
    lineRenderers[parent->name + std::to_string(dictUniqIndex)] = line;
    pointsList.clear();
}

// Lifting the pointer closes the stroke, so the next one is a separate line.
void DrawingFishEQManager::OnPhysicsStep() {
    if (isReady && Pointer().isUp) ResetLine();
}

void DrawingFishEQManager::OnCameraButtonClicked() {
    // The exchange marks the first press, so further presses are ignored until the next reset and
    // the ending runs once.
    if (!isReady || std::exchange(isCameraPressed, true)) return;
    StartRoutine(OnCorrectAnswer(celebrationSeconds));
}

Routine DrawingFishEQManager::OnCorrectAnswer(float correctAnimSeconds) {
    constexpr float pointEarlier = 0.5f;
    cameraJumpAnim->SetBool("jump", false);
    cameraJumpAnim->SetEnabled(false);
    // A jump still waiting from PlayBeginAnimation would switch the animator on again. The name
    // must match the one given to Invoke.
    CancelInvoke("PlayCameraJumpAnim");
    snapPanel->SetActive(true);
    questionAnimator->SetBool("end", true);
    curElementTrans->Get<Animator>().SetBool("end", true);
    snapAudio->Play();
    // The base routine gets half a second less: 3 seconds passed in become 2.5.
    co_await WeekendQManager::OnCorrectAnswer(correctAnimSeconds - pointEarlier);
    attoShoutingAudio->Play();
    waterSplash->Play();
    waveAnim->SetBool("isOnCompleteAnim", false);
    questionAnimator->SetBool("end", false);
    co_await Seconds(afterPointSeconds);
}

void DrawingFishEQObject::Describe(Type<DrawingFishEQObject>& type) {
    type.Field("lineLayer", &DrawingFishEQObject::lineLayer);
}

void DrawingFishEQObject::OnCreate() {
    constexpr int managerLevels = 5;
    eqManager = Ancestor<DrawingFishEQManager>(managerLevels);
    col = Get<Collider>();
}

void DrawingFishEQObject::OnPress() {
    DrawingFishEQManager& manager = *eqManager;
    // Pressing another region makes it current and starts a line below it; pressing the same one
    // keeps the line.
    if (manager.curEQObject.Get() != this) {
        manager.curEQObject = *this;
        manager.ResetLine();
    }
    if (!manager.isStickerSelected || !manager.loadedSticker) return;
    const Vec2 p = PointerHere();
    // Stickers and line points take their depth from one counter, so they are layered by the order
    // in which they were placed.
    lineLayer -= layerStep;
    Object& sticker = Instantiate(*manager.loadedSticker, &Owner());
    constexpr float stickerScale = 0.7f;
    const Vec2 regionScale = Owner().ToWorld().Scale();
    // Dividing by the region's world scale cancels it: in a region scaled by 2 the sticker gets
    // 0.35 and still appears at 0.7. The region's scale must not be zero.
    sticker.localScale = {stickerScale / regionScale.x, stickerScale / regionScale.y, stickerScale};
    sticker.SetLocalPosition(Vec3(p, lineLayer));
    sticker.SetLocalAngle(0);
    constexpr int stickerOrder = 45;
    for (SpriteRenderer* picture : sticker.FindAllBelow<SpriteRenderer>()) picture->sortingOrder = stickerOrder;
}

void DrawingFishEQObject::OnDrag() {
    DrawingFishEQManager& manager = *eqManager;
    if (manager.curEQObject.Get() != this || manager.isStickerSelected) return;
    // The world point is for the collider and the stickers; the local one is for the lines, whose
    // points are stored relative to their region.
    const Vec2 w = PointerInWorld(), p = PointerHere();
    if (manager.isEraser) {
        for (const auto& [key, line] : manager.lineRenderers) {
            // The lines of a question that is gone are gone with it.
            if (line && !line->Owner().IsDoomed() && key.find(Owner().name) != std::string::npos)
                pens::EraseAround(*line, p);
        }
        pens::RemoveStickerAt(w);
        return;
    }
    // Points outside the region's collider are dropped, so a stroke cannot leave the region.
    if (!col->Contains(w) || !manager.line) return;
    lineLayer -= layerStep;
    manager.pointsList.emplace_back(p, lineLayer);
    manager.line->points = manager.pointsList;
}

// Without a new line here, a stroke that leaves the region and comes back would be joined by a
// straight segment.
void DrawingFishEQObject::OnPointerExit() {
    if (!eqManager->isStickerSelected) eqManager->ResetLine();
}

}  // namespace zendalo
