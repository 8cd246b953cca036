/*
 * Lets the child draw, erase and put stickers on a board, view the kaleidoscope picture full
 * screen, and finish by taking a screenshot. Buttons choose the tool, and the physics step reads
 * the pointer and applies that tool to the board. Each stroke is a line object of its own, while
 * strokes and stickers share one falling depth counter, so later marks lie at a lower z than
 * earlier ones. Full screen suspends drawing and tool changes. The screenshot starts a routine
 * that clears the board and asks for the score.
 */
#include "weekend/games/kaleidoscope.h"

#include "runtime/input.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "sessions/pens.h"

namespace zendalo {
namespace {

// The order has to match stickerPrefabs, since a name is tied to its template by index alone.
// Index 2 answers to "Dinong"; index 5, past the end, answers to "5".
constexpr std::array stickerNames{"Arte", "Hug", "Dinong", "Titi", "Star"};

/// The name that a sticker button passes for that entry of the templates.
std::string StickerName(std::size_t index) {
    return index < stickerNames.size() ? stickerNames[index] : std::to_string(index);
}

}  // namespace

void KaleidoscopeEQManager::Describe(Type<KaleidoscopeEQManager>& type) {
    type.Extends<WeekendQManager>();
    type.Field("paintBoard", &KaleidoscopeEQManager::paintBoard);
    type.Field("kaleidoBoard", &KaleidoscopeEQManager::kaleidoBoard);
    type.Field("allLines", &KaleidoscopeEQManager::allLines);
    type.Field("allStickers", &KaleidoscopeEQManager::allStickers);
    type.Field("stickerPrefabs", &KaleidoscopeEQManager::stickerPrefabs);
    type.Field("eqScreenShot", &KaleidoscopeEQManager::eqScreenShot);
    type.Field("eqScreenShotAnim", &KaleidoscopeEQManager::eqScreenShotAnim);
    type.Field("LastbuttonObject", &KaleidoscopeEQManager::LastbuttonObject);
    type.Field("miniCamera", &KaleidoscopeEQManager::miniCamera);
    type.Method("SetLineColorOrEraser", &KaleidoscopeEQManager::SetLineColorOrEraser);
    type.Method("SelectSticker", &KaleidoscopeEQManager::SelectSticker);
    type.Method("ToggleFullScreenKaleidoScope", &KaleidoscopeEQManager::ToggleFullScreenKaleidoScope);
    type.Method("ButtonClickSound", &KaleidoscopeEQManager::ButtonClickSound);
    type.Method("SnapScreenShot", &KaleidoscopeEQManager::SnapScreenShot);
    type.Method("Clear", &KaleidoscopeEQManager::Clear);
}

void KaleidoscopeEQManager::OnCreate() {
    WeekendQManager::OnCreate();
    buttonClickSound = AudioAt(0);
    screenShotSound = AudioAt(1);
    // Taken while the board still has its small layout; leaving full screen restores these values,
    // and the zoom factor is worked out from the size.
    rectKaleidoPosition = kaleidoBoard->anchoredPosition;
    rectKaleidoSize = kaleidoBoard->sizeDelta;
    ResetLine();
    if (Object* tagged = FindObjectTagged("QuestionCamera")) qCamera = tagged->Find<Camera>();
}

// Begins a new line with the current colour and leaves the previous one on the board as drawn.
// Clearing the points keeps the next stroke from being joined to the last. The list holds on to
// old lines so that the eraser can reach them.
void KaleidoscopeEQManager::ResetLine() {
    Object& copy = Instantiate(Owner().Child(0), &*allLines);
    lineRenderer = copy.Get<LineRenderer>();
    lineRenderer->color = lineColor;
    lineRenderer->points.clear();
    lineRenderer->width = lineWidth;
    lineRenderersList.push_back(lineRenderer);
    pointsList.clear();
}

void KaleidoscopeEQManager::SetLineColorOrEraser(std::string colorStr) {
    if (isKaleidoBoardFullScreen) return;
    // Done before the colour is parsed, so even an unreadable colour puts the sticker away.
    isStickerSelected = false;
    const bool eraser = colorStr == "eraser";
    const std::optional<Color> color = eraser ? pens::eraserColor : pens::ParseColor(colorStr);
    if (!color) return;  // The previous pen stays in the hand.
    isEraser = eraser;
    lineColor = *color;
    ResetLine();
}

void KaleidoscopeEQManager::SelectSticker(std::string stickerName) {
    if (isKaleidoBoardFullScreen) return;
    isMousePressed = false;
    isStickerSelected = true;
    ResetLine();
    for (std::size_t i = 0; i < stickerPrefabs.size(); ++i) {
        // A name that matches no template leaves the sticker loaded before.
        if (StickerName(i) == stickerName) loadedSticker = stickerPrefabs[i];
    }
}

Vec3 KaleidoscopeEQManager::BoardPoint() const {
    // The board's own depth from the camera goes back into the conversion, so that the pointer is
    // projected to the board's distance.
    const float depth = qCamera->WorldToScreen(paintBoard->Position()).z;
    return qCamera->ScreenToWorld(Vec3(Pointer().position, depth));
}

bool KaleidoscopeEQManager::IsOnBoard(Vec2 point) const { return paintBoard->Get<Collider>().Contains(point); }

void KaleidoscopeEQManager::OnPhysicsStep() {
    if (isKaleidoBoardFullScreen || isCleared || !qCamera) return;
    if (lineRenderer && !lineRenderer->Owner().IsActiveSelf()) lineRenderer->Owner().SetActive(true);
    const PointerState& pointer = Pointer();
    if (pointer.isDown) {
        if (IsOnBoard(BoardPoint())) {
            // Returning here leaves isMousePressed unset, so the press that places a sticker does
            // not also begin a stroke.
            if (isStickerSelected && loadedSticker) return PlaceSticker(qCamera->ScreenToWorld(pointer.position));
            isMousePressed = true;
        } else {
            isMousePressed = false;
            ResetLine();
        }
    }
    if (pointer.isUp) {
        isMousePressed = false;
        ResetLine();
    }
    if (!isMousePressed || !IsOnBoard(BoardPoint())) return;
    const Vec2 q = qCamera->ScreenToWorld(pointer.position);
    if (isEraser) {
        // Rubs at all the strokes kept so far, not just the latest, and skips entries whose line
        // is gone. The return below comes before any point is added, so the eraser leaves no
        // stroke of its own.
        for (const Ref<LineRenderer>& line : lineRenderersList) {
            if (line) pens::EraseAround(*line, q);
        }
        return pens::RemoveStickerAt(q);
    }
    // The depth drops with each point, not just each stroke, so a line crossing itself has its
    // newer part at the lower z.
    lineLayer -= layerStep;
    pointsList.emplace_back(q, lineLayer);
    lineRenderer->points = pointsList;
}

void KaleidoscopeEQManager::PlaceSticker(Vec2 at) {
    lineLayer -= layerStep;
    // Position, angle and scale are set under the manager's object. The later move to allStickers
    // keeps the world placement, so that parent's own transform does not alter the sticker.
    Object& sticker = Instantiate(*loadedSticker, &Owner());
    sticker.SetPosition(Vec3(at, lineLayer));
    sticker.SetLocalAngle(0);
    sticker.localScale = {stickerScale, stickerScale, 1};
    sticker.SetParent(*allStickers, Object::Keep::World);
}

void KaleidoscopeEQManager::ToggleFullScreenKaleidoScope() {
    isKaleidoBoardFullScreen = !isKaleidoBoardFullScreen;
    const Vec2 screen = ScreenSize();
    // On a 1920 by 1080 screen, a 480 by 360 board gives factors of 4 and 3. The inner image's
    // offsets are multiplied by them on entering and divided by them on leaving.
    const Vec2 factor = screen / rectKaleidoSize;
    Object& image = kaleidoBoard->Child(0);
    std::vector<SpriteRenderer*> stickers;
    for (Object* sticker : allStickers->Children()) {
        for (SpriteRenderer* renderer : sticker->FindAllBelow<SpriteRenderer>()) stickers.push_back(renderer);
    }
    if (isKaleidoBoardFullScreen) {
        kaleidoBoard->anchorMin = {0, 0};
        kaleidoBoard->anchorMax = {1, 1};
        // With the anchors at the parent's corners, zero position and zero size make the board
        // fill the parent.
        kaleidoBoard->anchoredPosition = kaleidoBoard->sizeDelta = {0, 0};
        for (SpriteRenderer* renderer : stickers) {
            stickerLayerOrder = renderer->sortingOrder;
            renderer->sortingOrder = 1;
        }
        image.SetOffsets(image.OffsetMin() * factor, image.OffsetMax() * factor);
    } else {
        // The anchors return to the centre first, because the saved position and size are measured
        // against them.
        kaleidoBoard->anchorMin = kaleidoBoard->anchorMax = {0.5f, 0.5f};
        kaleidoBoard->anchoredPosition = rectKaleidoPosition;
        kaleidoBoard->sizeDelta = rectKaleidoSize;
        for (SpriteRenderer* renderer : stickers) renderer->sortingOrder = stickerLayerOrder;
        image.SetOffsets(image.OffsetMin() / factor, image.OffsetMax() / factor);
    }
}

void KaleidoscopeEQManager::ButtonClickSound() { buttonClickSound->Play(); }

void KaleidoscopeEQManager::SnapScreenShot() {
    // The controls go with the first press; a press that still comes through gives no second point.
    if (std::exchange(isSnapped, true)) return;
    screenShotSound->Play();
    StartRoutine(ScreenShotCoroutine(), "ScreenShotCoroutine");
}

Routine KaleidoscopeEQManager::ScreenShotCoroutine() {
    if (miniCamera) miniCamera->Get<KaleidoscopeEQEffect>().isCameraRotate = false;
    // The controls are hidden and the rotation stopped before the picture is taken.
    for (const Ref<Object>& control : LastbuttonObject) control->SetActive(false);
    eqScreenShotAnim->SetActive(true);
    eqScreenShot->TakeScreenShot();  // The writer also has the gallery reload.
    co_await Seconds(flashSeconds);
    WeekendQHandler::Instance->PlayPointAnim();
    co_await Seconds(pointSeconds);
    // Stops the physics step from drawing before the lines are destroyed; it would otherwise go on
    // using the current one.
    isCleared = true;
    lineRenderersList.clear();
    for (Object* line : allLines->Children()) line->Destroy();
    for (Object* sticker : allStickers->Children()) sticker->Destroy();
    openingAndExitGO->SetActive(true);
    openingAndExitAnimator->SetBool("isEnd", true);
    co_await Seconds(exitSeconds);
    Clear();
}

void KaleidoscopeEQManager::Clear() { eqHandler->SetScore(); }

}  // namespace zendalo
