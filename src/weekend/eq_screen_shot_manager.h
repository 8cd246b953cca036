#pragma once

#include "runtime/camera.h"

namespace zendalo {

/// Saves what the question camera shows as a picture for the parents' gallery and the lesson's report. A game calls
/// TakeScreenShot when the child has finished a picture.
class EQScreenShotManager final : public Component {
public:
    static constexpr int defaultWidth = 1700, defaultHeight = 1000;

    static void Describe(Type<EQScreenShotManager>& type);

    /// The lower left corner of the part that is kept, in pixels of the rendered picture.
    float startPointX = 0, startPointY = 0;
    /// The size of the rendered picture, and of the part that is kept. A part that would reach beyond the rendered
    /// picture is cut to it.
    int pictureWidth = defaultWidth, pictureHeight = defaultHeight;
    /// The camera of the object tagged "QuestionCamera".
    Ref<Camera> dCamera;

    /// Renders the camera once and writes the picture before it returns. A picture that cannot be made, for want of
    /// a camera or of room on the disk, is left out of the gallery, and the game goes on. Returns the file written.
    std::optional<std::string> TakeScreenShot();
    void SetPictureCordinates(float startPointX, float startPointY, int pictureWidth, int pictureHeight);

private:
    void OnCreate() override;
    static std::string ScreenShotName();
};

}  // namespace zendalo
