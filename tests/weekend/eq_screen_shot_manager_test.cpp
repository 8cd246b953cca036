/*
 * Checks how pictures of a question are named and written as PNG files. A test adds a writer to a
 * running game, asks for a picture and steps the game once, because the path is returned at once
 * but the file is written only after the frame. A finished write clears the gallery flag on the
 * shared ParentsController, which is how the tests tell a new picture from a failed one.
 */
#include "weekend/eq_screen_shot_manager.h"

#include "base/files.h"
#include "device/device.h"
#include "parents/parents_controller.h"
#include "runtime/world.h"
#include "sessions/pictures.h"
#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

constexpr auto anyGame = "{recipe: shadow_friends}";

/// The colour type of a PNG: 2 is red, green and blue, 6 adds alpha.
int ColourType(const std::string& png) { return static_cast<unsigned char>(png.at(25)); }

// The writer hangs below the round's own object, so the reference is good only while the app and
// its round live.
EQScreenShotManager& AddWriter(PlayingGame& app) {
    WeekendQManager& game = app.Round<WeekendQManager>();
    return game.Owner().AddChild("Picture Writer").Add<EQScreenShotManager>();
}

TEST(PictureFile, IsNamedByTheContentAndTheUtcSecond) {
    EXPECT_EQ(pictures::FileName(7, DateTime::Of(2024, 3, 5, 14, 9, 2)), "Weekday_7_20240305140902.png");
    EXPECT_EQ(pictures::FileName(12, DateTime::Of(2025, 12, 31, 23, 59, 59)), "Weekday_12_20251231235959.png");
    EXPECT_TRUE(pictures::FileName(1, {}).starts_with(pictures::PrefixOf(1)));
    // The prefix has to close the number: 12 also begins with 1, and an open prefix would give
    // content 1 the pictures of content 12.
    EXPECT_FALSE(pictures::FileName(12, {}).starts_with(pictures::PrefixOf(1)));
}

TEST(PictureWriter, WritesTheQuestionCamerasViewForTheGalleryAndTheReport) {
    PlayingGame app(anyGame);
    EQScreenShotManager& writer = AddWriter(app);
    ASSERT_TRUE(writer.dCamera);
    EXPECT_EQ(writer.dCamera->Owner().tag, "QuestionCamera");
    ASSERT_FALSE(files::Exists(pictures::Folder()));
    ParentsController::Instance->isGalleryReady = true;

    const std::optional<std::string> path = writer.TakeScreenShot();
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, pictures::Folder() + "/" + pictures::FileName(1, UtcNow()));
    EXPECT_TRUE(ParentsController::Instance->isGalleryReady) << "the picture is encoded and written after the frame";
    app.Step();
    const std::string png = files::Read(*path);
    EXPECT_EQ(Picture::CheckPng(png), Vec2(1700, 1000));
    EXPECT_EQ(ColourType(png), 2);
    EXPECT_FALSE(ParentsController::Instance->isGalleryReady);

    // A part that reaches beyond the rendered picture is cut to it; a later picture in the same second replaces it.
    writer.SetPictureCordinates(1000, 900, 1700, 1000);
    // From (1000, 900) a part of 1700 by 1000 keeps 1700 - 1000 = 700 across and 1000 - 900 = 100
    // down.
    EXPECT_EQ(writer.TakeScreenShot(), path);
    app.Step();
    EXPECT_EQ(Picture::CheckPng(files::Read(*path)), Vec2(700, 100));
    EXPECT_EQ(files::List(pictures::Folder(), ".png").size(), 1);
}

TEST(PictureWriter, APictureThatCannotBeWrittenIsLeftOutAndTheGameGoesOn) {
    PlayingGame app(anyGame);
    EQScreenShotManager& writer = AddWriter(app);
    // A plain file on the folder's path keeps the folder from being made, so the call itself
    // returns no path.
    files::Write(pictures::Folder(), "a file where the folder should be");
    EXPECT_FALSE(writer.TakeScreenShot());
    files::Remove(pictures::Folder());

    // The left edge at 1800 lies beyond the 1700 wide picture, so cutting leaves nothing to write.
    writer.SetPictureCordinates(1800, 0, 1700, 1000);
    EXPECT_FALSE(writer.TakeScreenShot());
    writer.SetPictureCordinates(0, 0, 1700, 1000);

    // A write that fails leaves nothing, and the gallery has nothing new to show.
    ParentsController::Instance->isGalleryReady = true;
    files::FailWrite(1);
    // The path still comes back, since the write is tried only in the next step; a caller cannot
    // learn of this failure from the result.
    EXPECT_TRUE(writer.TakeScreenShot());
    app.Step();
    EXPECT_TRUE(files::HasWriteFailed());
    files::FailWrite(0);
    EXPECT_TRUE(ParentsController::Instance->isGalleryReady);

    FindObjectTagged("QuestionCamera")->Destroy();
    app.Step();
    EXPECT_FALSE(writer.TakeScreenShot());
    EXPECT_FALSE(files::Exists(pictures::Folder()) && !files::List(pictures::Folder(), ".png").empty());
    EXPECT_TRUE(app.TakeErrors().empty());
    FinishGame(app, false);
}

}  // namespace
}  // namespace zendalo::testing
