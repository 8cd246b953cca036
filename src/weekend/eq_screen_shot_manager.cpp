/*
 * Keeps the measures of the picture and finds the camera by its tag. TakeScreenShot hands both to
 * pictures::Save, which renders, names the file through ScreenShotName and writes it.
 */
#include "weekend/eq_screen_shot_manager.h"

#include "frame/debug_logger.h"
#include "runtime/world.h"
#include "sessions/pictures.h"

namespace zendalo {
namespace {

Ref<Camera> QuestionCamera() {
    Object* tagged = FindObjectTagged("QuestionCamera");
    return tagged ? Ref<Camera>(tagged->Find<Camera>()) : Ref<Camera>();
}

}  // namespace

void EQScreenShotManager::Describe(Type<EQScreenShotManager>& type) {
    type.Field("startPointX", &EQScreenShotManager::startPointX);
    type.Field("startPointY", &EQScreenShotManager::startPointY);
    type.Field("pictureWidth", &EQScreenShotManager::pictureWidth);
    type.Field("pictureHeight", &EQScreenShotManager::pictureHeight);
    type.Method("TakeScreenShot", &EQScreenShotManager::TakeScreenShot);
}

void EQScreenShotManager::OnCreate() { dCamera = QuestionCamera(); }

std::string EQScreenShotManager::ScreenShotName() { return pictures::NewPath(); }

std::optional<std::string> EQScreenShotManager::TakeScreenShot() {
    // Looked up again when the reference is empty, so a camera that was missing at creation can
    // still be used.
    if (!dCamera) dCamera = QuestionCamera();
    if (!dCamera) {
        DebugLogger::Log("No picture: the scene has no question camera", DebugLogger::Color::Red);
        return std::nullopt;
    }
    // One size serves the rendering and the kept part, so an offset costs pixels: starting at x =
    // 100 with a width of 1700 asks for 100 to 1800, and 1600 columns remain.
    const Vec2 size(pictureWidth, pictureHeight);
    return pictures::Save(*dCamera, size, {{startPointX, startPointY}, Vec2(startPointX, startPointY) + size},
                          ScreenShotName);
}

void EQScreenShotManager::SetPictureCordinates(float startPointX, float startPointY, int pictureWidth,
                                               int pictureHeight) {
    // The values are stored unchecked; Save rounds, clips or refuses them at the next picture.
    this->startPointX = startPointX;
    this->startPointY = startPointY;
    this->pictureWidth = pictureWidth;
    this->pictureHeight = pictureHeight;
}

}  // namespace zendalo
