#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "runtime/geometry.h"

namespace zendalo {

class Camera;

/// The pictures that a child makes: the drawing question and the games write them, the parents' gallery lists them
/// and a lesson's report shows the newest of its own.
namespace pictures {

/// Below the app's data folder.
std::string Folder();
/// "Weekday_7_20240305140902.png": the content's number within its kind, and the UTC time to the second. Story and
/// game contents share the one word.
std::string FileName(int contentIndex, DateTime utc);
/// What the names of one content's pictures start with.
std::string PrefixOf(int contentIndex);
/// Makes the folder when it is missing, and names a picture of the running session taken now. Two pictures of one
/// content in the same second share the name, and the later replaces the earlier.
std::string NewPath();

/// Renders what the camera sees onto `renderSize` pixels, keeps `area` of them (in pixels from the bottom left,
/// clipped to what was rendered), and writes that as an opaque PNG to the path that `name` makes (NewPath unless a
/// writer has its own); the gallery then reloads. The picture is of what the camera sees now; the display draws it
/// over this and the next frames, and the background thread encodes and writes it, so the file appears in a later
/// frame. Returns the path, or nothing when no picture could be made; that, and a picture that cannot be drawn or
/// written, is logged, and the caller carries on.
std::optional<std::string> Save(Camera& camera, Vec2 renderSize, Rect area, std::string (*name)() = NewPath);

}  // namespace pictures
}  // namespace zendalo
