#pragma once

#include "questions/question_manager.h"
#include "runtime/camera.h"
#include "runtime/controls.h"
#include "runtime/template.h"
#include "runtime/visuals.h"

namespace zendalo {

/// Writes the drawing as a picture for the parents' gallery and the lesson's report. It sits on the question camera.
class DrawingQScreenShot final : public Component {
public:
    static constexpr float targetHeight = 1440;

    /// The camera to render; the drawing question sets it when it adds the writer.
    Ref<Camera> dCamera;

    static std::string ScreenShotName();
    /// Renders the camera and writes the picture at once, before anything on the screen changes. A picture that
    /// cannot be written is not tried again. Returns the file written.
    std::optional<std::string> TakeScreenShot();
    /// The part kept, in pixels of a render as high as the design canvas, from its bottom left.
    void SetPictureCordinates(float startPointX, float startPointY, int pictureWidth, int pictureHeight);
    Vec2 TargetSize() const { return {static_cast<float>(resWidth), static_cast<float>(resHeight)}; }

private:
    float startPointX = 0, startPointY = 0;
    int pictureWidth = 0, pictureHeight = 0;
    int resWidth = 0, resHeight = 0;

    void OnCreate() override { FitTargetToScreen(); }
    void FitTargetToScreen();
};

/// Free drawing on a paint board: pens of several colours, an eraser and stickers. Nothing is judged: the snapshot
/// button saves the board as a picture and ends the whole question with the big outcome.
class DrawingQManager final : public QuestionManager {
public:
    static constexpr Color defaultLineColor{1, 0.3647059f, 0.14117648f, 1};
    static constexpr float lineWidth = 0.1f, lineDepth = 89.5f, depthStep = -0.03f;
    static constexpr float stickerDepth = -1000, stickerScale = 100;
    static constexpr float pictureInset = 20, jumpSeconds = 10;

    static void Describe(Type<DrawingQManager>& type);

    /// The drawing area: a UI rectangle with a box collider. Lines go below it.
    Ref<Object> paintBoard;
    /// Every new line takes its look from this one.
    Ref<LineRenderer> line;
    Color lineColor = defaultLineColor;
    /// Its bool "jump" is set a while after the start, to show the snapshot button.
    Ref<Animator> cameraJumpAnim;
    Ref<Button> screenShotButton;

    void Init() override;
    /// "eraser", or a pen colour as "red_green_blue" from 0 to 255.
    void SetLineColorOrEraser(std::string colorStr);
    /// The name of a sticker template among the app's resources.
    void SelectSticker(std::string stickerName);
    void SnapScreenShot();
    void PlayCameraJumpAnim();

protected:
    void ResetAfterWrongAnswer() override { EndStroke(); }

private:
    bool isEraser = false, isStickerSelected = false, isScreenShotButtonClicked = false, isInitialized = false;
    Asset<Template> loadedSticker;
    Ref<DrawingQScreenShot> drawingQScreenShot;
    Ref<Camera> qCamera;
    std::vector<Ref<LineRenderer>> listLine;
    std::vector<Vec3> listPoint;
    Ref<LineRenderer> currentLineRenderer;
    Ref<Object> currentLine;
    Vec2 finPos2D;
    bool isTouchPossible = false, isCreate = false, isOutArea = false;
    float addZpos = 0, addZposValue = 0;
    float stickerAddZpos = 0, stickerAddZposValue = 0;

    void OnUpdate() override;
    void OnDisable() override { EndStroke(); }

    Camera& QuestionCamera() const { return qCamera ? *qCamera : Camera::Main(); }
    Vec2 BoardPoint() const;
    bool IsOnBoard(Vec2 point) const;
    void SetPictureArea();
    void Erase(Vec2 point);
    void Stamp();
    void Draw(Vec2 point);
    void NewLine();
    /// Keeps the line being drawn, if there is one, and starts none.
    void EndStroke();
};

}  // namespace zendalo
