/*
 * Runs a drawing board on which strokes, stickers and an eraser can be used, and ends the step
 * with a picture of it rather than a check. Init must run first, as it finds the camera and opens
 * the board to the pointer. The tool methods set flags which the frame update reads to choose
 * between erasing, stamping and drawing. A stroke is gathered point by point and joins listLine
 * when it ends, where the eraser finds it. SnapScreenShot then closes the board, has the picture
 * taken and reports the step as done.
 */
#include "questions/types/drawing.h"

#include <fmt/format.h>

#include "frame/debug_logger.h"
#include "runtime/bundle.h"
#include "runtime/input.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "sessions/pens.h"
#include "sessions/pictures.h"

namespace zendalo {
std::string DrawingQScreenShot::ScreenShotName() { return pictures::NewPath(); }

void DrawingQScreenShot::FitTargetToScreen() {
    const Vec2 screen = ScreenSize();
    // The height is fixed and the width follows the screen: at 2000 by 1000 it is twice the
    // height.
    resWidth = static_cast<int>(targetHeight * screen.x / screen.y);
    resHeight = static_cast<int>(targetHeight);
}

void DrawingQScreenShot::SetPictureCordinates(float startPointX, float startPointY, int pictureWidth,
                                              int pictureHeight) {
    this->startPointX = startPointX;
    this->startPointY = startPointY;
    this->pictureWidth = pictureWidth;
    this->pictureHeight = pictureHeight;
}

std::optional<std::string> DrawingQScreenShot::TakeScreenShot() {
    // Taken at once: by the frame's end the praise has begun to cover the board.
    if (!dCamera) {
        DebugLogger::Log("No picture: the writer has no camera", DebugLogger::Color::Red);
        return std::nullopt;
    }
    const Vec2 start(startPointX, startPointY), size(pictureWidth, pictureHeight);
    // The rectangle is in pixels of TargetSize, so SetPictureArea must have worked with the same
    // size.
    return pictures::Save(*dCamera, TargetSize(), {start, start + size}, ScreenShotName);
}

void DrawingQManager::Describe(Type<DrawingQManager>& type) {
    type.Extends<QuestionManager>();
    type.Field("paintBoard", &DrawingQManager::paintBoard);
    type.Field("line", &DrawingQManager::line);
    type.Field("lineColor", &DrawingQManager::lineColor);
    type.Field("cameraJumpAnim", &DrawingQManager::cameraJumpAnim);
    type.Field("screenShotButton", &DrawingQManager::screenShotButton);
    type.Method("SetLineColorOrEraser", &DrawingQManager::SetLineColorOrEraser);
    type.Method("SelectSticker", &DrawingQManager::SelectSticker);
    type.Method("SnapScreenShot", &DrawingQManager::SnapScreenShot);
    type.Method("PlayCameraJumpAnim", &DrawingQManager::PlayCameraJumpAnim);
}

void DrawingQManager::Init() {
    QuestionManager::Init();
    if (Object* cameraObject = FindObjectTagged("QuestionCamera")) {
        qCamera = cameraObject->Find<Camera>();
        drawingQScreenShot = cameraObject->Find<DrawingQScreenShot>();
        if (!drawingQScreenShot) {
            drawingQScreenShot = cameraObject->Add<DrawingQScreenShot>();
            drawingQScreenShot->dCamera = qCamera;
        }
    }
    SetPictureArea();
    Invoke("PlayCameraJumpAnim", jumpSeconds);
    stickerAddZposValue = addZposValue = depthStep;
    // Set last, because OnUpdate and SnapScreenShot do nothing until then.
    isTouchPossible = isInitialized = true;
}

void DrawingQManager::SetPictureArea() {
    if (!drawingQScreenShot || !drawingQScreenShot->dCamera) return;
    // Where the board lies in the render, so that the picture follows it wherever the template puts it.
    const Affine toPixels = drawingQScreenShot->dCamera->WorldToPixels(drawingQScreenShot->TargetSize());
    const Rect board = toPixels(paintBoard->WorldRect()).Grown(-pictureInset);
    // Rounding keeps 799.9999 from being cut to 799 in the casts below; a half goes to the even
    // neighbour, 100.5 to 100 and 101.5 to 102.
    const Vec2 size = glm::roundEven(board.Size());
    drawingQScreenShot->SetPictureCordinates(board.min.x, board.min.y, static_cast<int>(size.x),
                                             static_cast<int>(size.y));
}

void DrawingQManager::PlayCameraJumpAnim() { cameraJumpAnim->SetBool("jump", true); }

void DrawingQManager::SetLineColorOrEraser(std::string colorStr) {
    const bool eraser = colorStr == "eraser";
    const std::optional<Color> color = eraser ? pens::eraserColor : pens::ParseColor(colorStr);
    // Thrown before anything is changed, so an unknown colour leaves the old tool in use.
    if (!color) throw std::invalid_argument(fmt::format("no colour: {}", colorStr));
    lineColor = *color;
    isEraser = eraser;
    isStickerSelected = false;
    // The press that chose the tool began outside the board, so its release arms nothing.
    isTouchPossible = true;
}

void DrawingQManager::SelectSticker(std::string stickerName) {
    isTouchPossible = isEraser = false;
    isStickerSelected = true;
    loadedSticker = Resources().Has(stickerName) ? Resources().Get<Template>(stickerName) : nullptr;
}

void DrawingQManager::SnapScreenShot() {
    if (isScreenShotButtonClicked || !isInitialized || !AcceptsInput()) return;
    isScreenShotButtonClicked = true;
    if (screenShotButton) screenShotButton->interactable = false;
    isTouchPossible = isEraser = isStickerSelected = false;
    EndStroke();
    if (drawingQScreenShot) {
        // Measured again, as the board may have moved since Init.
        SetPictureArea();
        drawingQScreenShot->TakeScreenShot();
    }
    // Nothing is judged, so the strokes of the trace keep the category that says none was set.
    OnCorrectBigAnswer();
}

Vec2 DrawingQManager::BoardPoint() const {
    const Camera& camera = QuestionCamera();
    // ScreenToWorld needs a distance from the camera; the board's own depth puts the point on the
    // board.
    const float depth = camera.WorldToScreen(paintBoard->Position()).z;
    return camera.ScreenToWorld(Vec3(Pointer().position, depth));
}

bool DrawingQManager::IsOnBoard(Vec2 point) const {
    const auto* collider = paintBoard->Find<Collider>();
    // A board without a collider has no inside, so nothing is drawn or stamped on it.
    return collider && collider->Contains(point);
}

void DrawingQManager::OnUpdate() {
    if (!isInitialized || isScreenShotButtonClicked) return;
    if (!AcceptsInput() || !paintBoard->IsActive()) return EndStroke();
    const PointerState& pointer = Pointer();
    if (pointer.isDown) {
        finPos2D = BoardPoint();
        // Where the press begins decides whether it starts as outside; a press that then slides
        // onto the board can still draw.
        isOutArea = !IsOnBoard(finPos2D);
    }
    if (pointer.isHeld && isTouchPossible) {
        const Vec2 point = Camera::Main().ScreenToWorld(pointer.position);
        finPos2D = BoardPoint();
        if (isEraser) {
            Erase(point);
        } else if (const bool inside = IsOnBoard(finPos2D); !inside && !isOutArea) {
            // Leaving the board ends the stroke, so coming back starts a new line instead of one
            // joined across the gap.
            isOutArea = true;
            EndStroke();
        } else if (inside && isOutArea) {
            isOutArea = false;  // Back on the board: drawing goes on from the next frame.
        } else if (inside && isStickerSelected) {
            Stamp();
        } else if (inside) {
            Draw(point);
        }
    }
    if (pointer.isUp && !isEraser && !isOutArea) {
        EndStroke();
        isTouchPossible = true;
    }
}

void DrawingQManager::Erase(Vec2 point) {
    for (const Ref<LineRenderer>& each : listLine) {
        if (each) pens::EraseAround(*each, point);
    }
    pens::RemoveStickerAt(point);
}

void DrawingQManager::Stamp() {
    // One press gives one sticker: without this, each frame of the press would stamp another. The
    // release arms the tool again.
    isTouchPossible = false;
    if (!loadedSticker) return;
    Object& sticker = Instantiate(*loadedSticker, &Owner());
    sticker.SetPosition(Vec3(finPos2D, stickerDepth));
    sticker.SetLocalAngle(0);
    sticker.localZ = stickerAddZpos + stickerDepth;
    sticker.localScale = {stickerScale, stickerScale, 1};
    // Moves the next sticker by a step in depth, so that overlapping ones do not share a z.
    stickerAddZpos += stickerAddZposValue;
}

void DrawingQManager::Draw(Vec2 point) {
    if (!isCreate) {
        listPoint.clear();
        NewLine();
        isCreate = true;
    }
    const Vec3 here(point, addZpos + lineDepth);
    // Holding still would add the same point every frame. The whole stroke is compared, by x and y
    // only, so a point it has already passed through exactly is skipped too.
    if (std::ranges::any_of(listPoint, [&](const Vec3& p) { return Vec2(p) == point; })) return;
    listPoint.push_back(here);
    currentLineRenderer->points = listPoint;
}

void DrawingQManager::NewLine() {
    // Draw adds this to lineDepth, so the points of one stroke share a depth and the next stroke
    // gets another.
    addZpos += addZposValue;
    Object& object = paintBoard->AddChild("Line");
    auto& renderer = object.Add<LineRenderer>();
    renderer.sortingOrder = line->sortingOrder;
    renderer.isInWorldSpace = true;
    renderer.width = lineWidth;
    renderer.color = lineColor;
    currentLine = object;
    currentLineRenderer = renderer;
}

void DrawingQManager::EndStroke() {
    // OnUpdate may call this every frame while no answers are taken; isCreate keeps the line from
    // being listed twice.
    if (isCreate && currentLineRenderer) listLine.push_back(currentLineRenderer);
    isCreate = false;
    listPoint.clear();
}

}  // namespace zendalo
