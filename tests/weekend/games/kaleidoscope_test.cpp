/*
 * Draws, erases, places stickers and takes the snapshot in the kaleidoscope game by simulated
 * touches, and checks the mirrored pattern on its own, both as geometry and as pixels. Gestures
 * are aimed by On, which turns fractions of the board into world points, and by Control, which
 * finds a button by name. Play strings them into a full round for GamePlayerOf, and the game tests
 * repeat parts of it. The effect tests build a bare KaleidoscopeEQEffect or a small World where
 * the game itself is not needed.
 */
#include "weekend/games/kaleidoscope.h"

#include "base/files.h"
#include "parents/parents_controller.h"
#include "runtime/backends/av_videos.h"
#include "runtime/backends/sdl_window.h"
#include "runtime/painter.h"
#include "sessions/pictures.h"
#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

constexpr double childPause = 0.5;
constexpr auto kaleidoscope = "{recipe: kaleidoscope}";

/// A point of the board, from its bottom left (0, 0) to its top right (1, 1).
Vec2 On(const KaleidoscopeEQManager& game, float across, float up) {
    // The rectangle is read at every call, because the board changes its size with the full
    // screen. Fractions outside 0 to 1 give points off the board: -0.2 across lies a fifth of its
    // width to the left.
    const Rect board = game.paintBoard->WorldRect();
    return board.min + board.Size() * Vec2(across, up);
}

// Looks through the three containers in this order and returns the first match. A container must
// match by its full name, but a direct child by the beginning of its name, so "Snapshot Button"
// passes over the container "Snapshot" and finds the button in it.
Object& Control(const KaleidoscopeEQManager& game, std::string_view name) {
    for (Object* parent : {game.questionGO->FindChild("Tools"), game.kaleidoBoard->FindChild("Controls"),
                           game.questionGO->FindChild("Snapshot")}) {
        if (parent->name == name) return *parent;
        for (Object* child : parent->Children()) {
            if (child->name.starts_with(name)) return *child;
        }
    }
    // A wrong name ends the test here instead of letting it tap something else.
    throw std::logic_error("no control " + std::string(name));
}

// The path needs at least one point, or at() throws. A single point is a press and release without
// a move.
void Stroke(Harness& app, const std::vector<Vec2>& path) {
    app.Press(path.at(0));
    for (std::size_t i = 1; i < path.size(); ++i) app.MoveTo(path[i], 0.15);
    app.Release();
    app.Wait(childPause);
}

void TapAndPause(Harness& app, const Object& control) {
    app.Tap(control);
    app.Wait(childPause);
}

/// A flower of strokes in three colours and a sticker, each pattern in turn, the whole screen for a moment, and the
/// snapshot. A poor play also draws from outside the board in, and rubs a petal out.
void Play(Harness& app, KaleidoscopeEQManager& game, bool errs, const Moment& onMoment) {
    app.Wait(childPause);
    const auto at = [&](float across, float up) { return On(game, across, up); };
    onMoment("start");
    TapAndPause(app, Control(game, "Pen Blue"));
    Stroke(app, {at(0.5f, 0.5f), at(0.62f, 0.8f), at(0.75f, 0.55f), at(0.5f, 0.5f)});
    TapAndPause(app, Control(game, "Pen Yellow"));
    Stroke(app, {at(0.5f, 0.5f), at(0.3f, 0.75f), at(0.25f, 0.45f), at(0.5f, 0.5f)});
    TapAndPause(app, Control(game, "Pen Green"));
    Stroke(app, {at(0.5f, 0.5f), at(0.45f, 0.2f), at(0.7f, 0.25f), at(0.5f, 0.5f)});
    if (errs) {
        // Starts left of the board and enters it with the pointer still down.
        Stroke(app, {at(-0.2f, 0.6f), at(0.4f, 0.6f)});
        TapAndPause(app, Control(game, "Eraser"));
        // Runs down along the outer side of the yellow petal, whose edge from (0.3, 0.75) to
        // (0.25, 0.45) is at about 0.29 across where the height is 0.7.
        Stroke(app, {at(0.3f, 0.7f), at(0.28f, 0.5f)});
    }
    TapAndPause(app, Control(game, "Sticker Titi"));
    // With a sticker chosen, a tap on the middle of the board places it.
    TapAndPause(app, *game.paintBoard);
    TapAndPause(app, Control(game, "Mode hexagon"));
    app.Wait(1);
    TapAndPause(app, Control(game, "Mode square"));
    TapAndPause(app, Control(game, "Full Screen"));
    app.Wait(1);
    onMoment("middle");
    // The same button leaves the full screen again, which has to happen before the next tools are
    // used, as they do not respond during it.
    TapAndPause(app, Control(game, "Full Screen"));
    TapAndPause(app, Control(game, "Mode fan"));
    app.Tap(Control(game, "Snapshot Button"));
    app.Wait(1);
    onMoment("end");
}

const GamePlayerOf<KaleidoscopeEQManager> player(Play);

std::size_t PointCount(const KaleidoscopeEQManager& game) {
    std::size_t count = 0;
    // An empty reference in the list counts as no points.
    for (const Ref<LineRenderer>& line : game.lineRenderersList) count += line ? line->points.size() : 0;
    return count;
}

TEST(Kaleidoscope, DrawsOnTheBoardOnlyAndNotWhileThePatternFillsTheScreen) {
    PlayingGame app(kaleidoscope);
    auto& game = app.Round<KaleidoscopeEQManager>();
    app.Wait(childPause);
    Stroke(app, {On(game, 0.2f, 0.5f), On(game, 0.8f, 0.5f)});
    // The finished stroke is the last but one in the list. With fewer than two entries the
    // unsigned index wraps round and at() throws.
    const Ref<LineRenderer> first = game.lineRenderersList.at(game.lineRenderersList.size() - 2);
    ASSERT_FALSE(first->points.empty());
    // The tolerance is a tenth of the gap between 89.999 and 90, so a line lying at exactly 90
    // would fail.
    EXPECT_NEAR(first->points[0].z, 89.999f, 1e-4f);
    EXPECT_EQ(first->color, KaleidoscopeEQManager::defaultLineColor);
    const std::size_t drawn = PointCount(game);
    // The whole stroke is left of the board, so the number of points must not grow.
    Stroke(app, {On(game, -0.3f, 0.5f), On(game, -0.1f, 0.5f)});
    EXPECT_EQ(PointCount(game), drawn);

    TapAndPause(app, Control(game, "Sticker Titi"));
    EXPECT_EQ(game.loadedSticker, game.stickerPrefabs.at(3));
    app.Tap(On(game, 0.3f, 0.3f));
    ASSERT_EQ(game.allStickers->ChildCount(), 1);
    SpriteRenderer& sticker = *game.allStickers->Child(0).FindAllBelow<SpriteRenderer>().at(0);
    // Kept to check that leaving the full screen gives the sticker its old order back, after it
    // has been 1 in between.
    const int order = sticker.sortingOrder;

    TapAndPause(app, Control(game, "Full Screen"));
    EXPECT_EQ(sticker.sortingOrder, 1);
    EXPECT_EQ(game.kaleidoBoard->WorldRect().Size(), game.kaleidoBoard->Parent()->WorldRect().Size());
    // The pen must not be taken up during the full screen: the sticker stays selected, and the tap
    // on the board below adds no second one.
    TapAndPause(app, Control(game, "Pen Red"));
    EXPECT_TRUE(game.isStickerSelected);
    app.Tap(On(game, 0.6f, 0.6f));
    EXPECT_EQ(game.allStickers->ChildCount(), 1);
    TapAndPause(app, Control(game, "Full Screen"));
    EXPECT_EQ(sticker.sortingOrder, order);
    EXPECT_EQ(game.kaleidoBoard->sizeDelta, game.rectKaleidoSize);
}

TEST(Kaleidoscope, TheSnapshotSavesOnePictureGivesOnePointAndClearsTheBoardForGood) {
    PlayingGame app(kaleidoscope, "C");
    auto& game = app.Round<KaleidoscopeEQManager>();
    // Set beforehand, so that finding it false after the round shows that the snapshot has reset
    // it.
    ParentsController::Instance->isGalleryReady = true;
    FinishRound(app, true);
    EXPECT_FALSE(game.miniCamera->Get<KaleidoscopeEQEffect>().isCameraRotate);
    const std::vector<std::string> written = files::List(pictures::Folder(), ".png");
    // Stops the test if there is no picture, since the next check reads the first one.
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(files::NameOf(written[0]).starts_with(pictures::PrefixOf(1)));
    EXPECT_FALSE(ParentsController::Instance->isGalleryReady);

    app.WaitUntil("the board is cleared", [&] { return game.lineRenderersList.empty(); });
    // The list of lines is emptied first; the objects are counted one step later.
    app.Step();
    EXPECT_EQ(game.allLines->ChildCount(), 0);
    EXPECT_EQ(game.allStickers->ChildCount(), 0);
    // Once the snapshot is taken, the cleared board accepts no new line.
    app.Tap(On(game, 0.5f, 0.5f));
    EXPECT_EQ(game.allLines->ChildCount(), 0);
    FinishGame(app, false);
    // The round was played poorly, yet its point is 0 and the game earns three stars: erasing and
    // drawing from outside cost nothing.
    EXPECT_EQ(StoredPoints(app), std::vector{0});
    EXPECT_EQ(StarsOnMap(), 3);
}

TEST(KaleidoscopeEffect, TurnsItsCameraAndKeepsItsCopyUntilTheSizeChanges) {
    PlayingGame app(kaleidoscope);
    auto& game = app.Round<KaleidoscopeEQManager>();
    auto& effect = game.miniCamera->Get<KaleidoscopeEQEffect>();
    app.Step();
    // Kept as an address, to tell whether the effect goes on using the same copy or makes another.
    const RenderTarget* copy = effect.CachedTexture();
    ASSERT_TRUE(copy);
    const float angle = game.miniCamera->Owner().LocalAngle();
    app.Wait(1);
    // The camera turns 25 degrees a second. The difference is normalized because the angle may
    // pass a full turn meanwhile: from 350 to 15 gives -335, which is 25.
    EXPECT_NEAR(NormalizeDegrees(game.miniCamera->Owner().LocalAngle() - angle), 25, 1);
    EXPECT_EQ(effect.CachedTexture(), copy);
    EXPECT_TRUE(effect.targetImage->texture);

    // With the turning stopped, the full screen must replace the copy without moving the camera.
    effect.isCameraRotate = false;
    const float still = game.miniCamera->Owner().LocalAngle();
    TapAndPause(app, Control(game, "Full Screen"));
    EXPECT_EQ(game.miniCamera->Owner().LocalAngle(), still);
    EXPECT_NE(effect.CachedTexture(), copy);
    // The whole screen is wider than the largest copy, which keeps its shape so that the pattern stays round.
    const Vec2 shown = Camera::Main().WorldToPixels(ScreenSize())(effect.targetImage->Owner().WorldRect()).Size();
    const Vec2 size = effect.CachedTexture()->Size();
    // The check of the largest width means something only if the shown image is wider than that.
    ASSERT_GT(shown.x, 1024);
    EXPECT_EQ(size.x, 1024);
    // The height is a whole number of pixels, so the ratio may be off by one pixel in the width.
    // An image of 1600 by 900 would give 1024 by 576, both 0.5625.
    EXPECT_NEAR(size.y / size.x, shown.y / shown.x, 1.f / size.x);
}

float Distance(Vec2 a, Vec2 b) { return glm::distance(a, b); }

TEST(KaleidoscopeEffect, PiecesMeetWithoutASeamInEveryMode) {
    using Type = KaleidoscopeEQEffect::EffectType;
    struct Case {
        Type type;
        int number;
        std::size_t pieces;
    };
    // Triangle mode uses an even number of pieces, at least 4: 7 gives 6, 5 gives 4 and 2 gives 4.
    // Hexagon mode gives 6 times the square of the number, with 0 taken as 1, so 4 gives 96.
    // Rectangle mode gives 8 times the square, so 3 gives 72.
    const std::vector<Case> cases{{Type::TriangleMode, 6, 6},   {Type::TriangleMode, 7, 6},
                                  {Type::TriangleMode, 5, 4},   {Type::TriangleMode, 2, 4},
                                  {Type::HexagonMode, 0, 6},    {Type::HexagonMode, 1, 6},
                                  {Type::HexagonMode, 4, 96},   {Type::RectangleMode, 1, 8},
                                  {Type::RectangleMode, 3, 72}, {Type::RectangleMode, 6, 288}};
    // The aspect is height divided by width, here a square and a wide 16 by 9 image.
    for (const float aspect : {1.f, 0.5625f}) {
        for (const Case& each : cases) {
            KaleidoscopeEQEffect effect;
            effect.number = each.number;
            effect.angle = 17;
            effect.scale = 0.8f;
            if (each.type == Type::TriangleMode) effect.SetTriangleMode();
            if (each.type == Type::HexagonMode) effect.SetHexagonMode();
            if (each.type == Type::RectangleMode) effect.SetRectangleMode();
            const auto corners = effect.Pieces(aspect);
            // Each piece is a triangle, given as three corners in a row.
            ASSERT_EQ(corners.size(), 3 * each.pieces) << each.number;
            // Mirrored from piece to piece: wherever two pieces touch, both show the same point of the picture.
            for (const auto& a : corners) {
                // Comparing corners is enough: the picture is spread evenly between them, so a
                // shared edge whose two ends agree shows the same along its whole length.
                for (const auto& b : corners) {
                    if (Distance(a.position, b.position) < 1e-4f)
                        ASSERT_LT(Distance(a.source, b.source), 1e-4f) << static_cast<int>(each.type) << each.number;
                }
            }
        }
    }
}

TEST(DrawnKaleidoscope, ThePatternIsAsIfTheCameraHadPaintedItsWholeViewInEveryMode) {
    SdlWindow window(SdlWindow::Kind::OffScreen, "", {320, 180});
    Speaker speaker;
    AvVideos videos(AvVideos::Decoding::OnDemand);
    World world({window, speaker, videos}, nullptr, 1);
    // Squares of gradients all over the view of a camera out of the main camera's sight, the first behind it all.
    for (int i = 0; i < 13; ++i) {
        Picture gradient(64, 64);
        for (int y = 0; y < 64; ++y) {
            // One colour channel follows x, another y, and the lowest byte the square, so a
            // shifted, turned or wrong piece changes pixels. The largest values, 63 * 4 = 252 and
            // 12 * 20 = 240, still fit their bytes.
            for (int x = 0; x < 64; ++x)
                gradient.pixels[y * 64 + x] = 0xff000000 | (x * 4) << 16 | (y * 4) << 8 | (i * 20);
        }
        auto& square = world.Root().AddChild("square").Add<SpriteRenderer>();
        square.sprite = std::make_shared<Sprite>(Sprite::Shape{Vec2(i == 0 ? 16 : 3)}, gradient.ToPng());
        // The small squares stand in rows of six, 2.5 apart but 3 wide, so neighbours overlap, and
        // a depth of its own for each fixes which one covers the other. Square 7 lies at (36, 1.6)
        // with depth 89.93.
        square.Owner().SetLocalPosition(i == 0 ? Vec3(40, 0, 95)
                                               : Vec3(33.5f + 2.5f * (i % 6), 3.2f * (i / 6) - 1.6f, 90 - 0.01f * i));
        square.Owner().SetLocalAngle(23.f * i);
    }
    Object& eye = world.Root().AddChild("eye");
    eye.SetLocalPosition(Vec3(40, 0, Camera::standardZ));
    Camera& camera = eye.Add<Camera>();
    auto& effect = eye.Add<KaleidoscopeEQEffect>();
    Object& shown = world.Root().AddChild("canvas").Add<Canvas>().Owner().AddChild("pattern");
    shown.sizeDelta = {1400, 1000};
    effect.targetImage = shown.Add<Image>();
    // A turning camera would show the effect and the reference below two different views.
    effect.isCameraRotate = false;
    std::shared_ptr<const Texture> shownTexture;
    // Covers the main camera's whole picture with the chosen texture, so that rendering this
    // camera reads the texture back as pixels.
    Camera::Main().OnAfterRender.Listen(
        nullptr, [&](Painter& painter) { painter.Quad(shownTexture, {{0, 0}, painter.TargetSize()}, white); });
    const auto pixelsOf = [&](std::shared_ptr<const Texture> texture, Vec2 size) {
        shownTexture = texture;
        return Camera::Main().Render(size);
    };

    for (const auto mode : {&KaleidoscopeEQEffect::SetTriangleMode, &KaleidoscopeEQEffect::SetHexagonMode,
                            &KaleidoscopeEQEffect::SetRectangleMode}) {
        (effect.*mode)();
        effect.number = 3;
        // Lets the effect paint its copy in the new mode before the copy is read.
        world.Step(1.f / 60);
        const Vec2 size = effect.CachedTexture()->Size();
        const DrawList& painted = *effect.CachedTexture()->Drawing();
        ASSERT_FALSE(painted.batches.empty());
        // Makes sure that the camera really paints only a part of its view, or the comparison
        // below would not test that shortcut.
        EXPECT_LT(painted.batches[0].clip.Size().x * painted.batches[0].clip.Size().y, size.x * size.y / 2)
            << "the camera paints less than half of its view";

        // The reference is made the long way: the camera paints its full view, and the same pieces
        // are then cut out of that.
        auto whole = std::make_shared<RenderTarget>(size), pattern = std::make_shared<RenderTarget>(size);
        camera.RenderInto(*whole);
        pattern->Show(Painter::PaintOnly(size, [&](Painter& painter) {
            painter.Quad(nullptr, {{0, 0}, size}, black);
            std::vector<DrawList::Vertex> vertices;
            // Positions are fractions of the image and become pixels. The source height counts
            // from the other end than the texture's, so 0.2 is read at 0.8.
            for (const auto& corner : effect.Pieces(size.y / size.x))
                vertices.push_back({corner.position * size, white, {corner.source.x, 1 - corner.source.y}});
            painter.Triangles(whole, vertices);
        }));
        // Both textures take the same way to pixels, so any difference comes from the patterns
        // themselves.
        const Picture expected = pixelsOf(pattern, size), drawn = pixelsOf(effect.targetImage->texture, size);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < expected.pixels.size(); ++i) differing += expected.pixels[i] != drawn.pixels[i];
        EXPECT_EQ(differing, 0) << "pixels unlike those of the pattern of the whole view";
        // Two black pictures would be equal too, so more than a quarter of the pixels must show
        // something.
        EXPECT_GT(std::ranges::count_if(drawn.pixels, [](std::uint32_t pixel) { return pixel != 0xff000000; }),
                  drawn.pixels.size() / 4);
    }
}

TEST(KaleidoscopeEffect, TheFirstRingOfHexagonsHasItsCornersAtThirtyDegreesFromUp) {
    KaleidoscopeEQEffect effect;
    effect.SetTriangleMode();
    // The radius is negative in triangle mode, and choosing hexagon mode must replace it.
    EXPECT_LT(effect.radius, 0);
    effect.SetHexagonMode();
    EXPECT_EQ(effect.radius, 0.5f);
    effect.number = 1;
    const auto corners = effect.Pieces(1);
    const Vec2 centre(0.5f);
    for (const auto& corner : corners) {
        const Vec2 offset = corner.position - centre;
        // The middle, where the pieces meet, has no direction to measure.
        if (glm::length(offset) < 1e-4f) continue;
        EXPECT_NEAR(glm::length(offset), 0.5f, 1e-4f);
        // With x given first, the angle is counted from up instead of from the right.
        const float degrees = glm::degrees(std::atan2(offset.x, offset.y));
        // Corners at 30, 90 and 150 degrees become 60, 120 and 180, which leave nothing over 60,
        // while one straight up would leave 30. Rounding can also leave just under 60, so the
        // distance to the nearer end is taken.
        const float beyond = std::fmod(std::abs(degrees) + 30, 60);
        EXPECT_LT(std::min(beyond, 60 - beyond), 1e-2f) << degrees;
    }
}

}  // namespace
}  // namespace zendalo::testing
