/*
 * Names the pictures and saves them in stages. Save checks the sizes and fixes the path, the
 * camera renders, and a background job crops, encodes and writes the file. A failure at any of
 * these stages ends as a line in the log.
 */
#include "sessions/pictures.h"

#include <fmt/format.h>

#include "base/files.h"
#include "device/background.h"
#include "device/device.h"
#include "frame/constants.h"
#include "frame/debug_logger.h"
#include "parents/parents_controller.h"
#include "runtime/camera.h"
#include "sessions/contents_controller.h"

namespace zendalo::pictures {
namespace {

void NotSaved(const std::exception& error) {
    DebugLogger::Log(fmt::format("The picture was not saved: {}", error.what()), DebugLogger::Color::Red);
}

}  // namespace

std::string Folder() { return DataFolder() + "/ScreenShots"; }

std::string PrefixOf(int contentIndex) { return fmt::format("{}_{}_", Constants::weekday, contentIndex); }

std::string FileName(int contentIndex, DateTime utc) {
    return PrefixOf(contentIndex) + utc.Format("yyyyMMddHHmmss") + ".png";
}

std::string NewPath() {
    files::CreateFolder(Folder());
    // Without a running session the picture is filed under content 0.
    const int contentIndex =
        ContentsController::Instance ? ContentsController::Instance->eduSessionInfo.contentIndex : 0;
    return Folder() + "/" + FileName(contentIndex, UtcNow());
}

std::optional<std::string> Save(Camera& camera, Vec2 renderSize, Rect area, std::string (*name)()) try {
    renderSize = glm::round(renderSize);
    // On 640x480 pixels, an area from (-10, 0) to (300.4, 200) becomes (0, 0) to (300, 200).
    area = Rect{glm::round(area.min), glm::round(area.max)}.Intersection({{0, 0}, renderSize});
    // Tested after the rounding, so a side of 0.4 counts as 0. The throw lands in this function's
    // own catch, which logs it and returns nothing.
    if (renderSize.x < 1 || renderSize.y < 1 || renderSize.x > Picture::maxSide || renderSize.y > Picture::maxSide ||
        area.Size().x < 1 || area.Size().y < 1) {
        throw std::runtime_error(fmt::format("no picture of {}x{} pixels", renderSize.x, renderSize.y));
    }
    // Named before the rendering starts, so a time in the name is that of the call.
    std::string path = name();
    // Drawing and reading back a large picture, and encoding and writing it, take longer than a frame, so the
    // display draws it over the next frames and the background thread does the rest.
    camera.RenderAside(renderSize, [area, path](Picture rendered, std::exception_ptr error) {
        // Save's own catch does not cover a callback that runs after it has returned, so the error
        // arrives as a pointer and is rethrown here to read its message.
        if (error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& failure) {
                return NotSaved(failure);
            }
        }
        background::Queue(
            [rendered = std::move(rendered), area, path] { files::Write(path, rendered.Cropped(area).ToPng()); },
            [](std::exception_ptr error) {
                try {
                    if (error) std::rethrow_exception(error);
                    // Reached once the file has been written, so the gallery does not reload for a
                    // failed picture.
                    if (ParentsController::Instance) ParentsController::Instance->isGalleryReady = false;
                } catch (const std::exception& failure) {
                    NotSaved(failure);
                }
            });
    });
    // A path is no proof of a file, for a later failure reaches the log and not the caller.
    return path;
} catch (const std::exception& error) {
    NotSaved(error);
    return std::nullopt;
}

}  // namespace zendalo::pictures
