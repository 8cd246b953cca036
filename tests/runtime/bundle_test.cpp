#include <malloc.h>

#include <random>

#include "base/files.h"
#include "runtime/backends/sdl_window.h"
#include "runtime/camera.h"
#include "runtime/painter.h"
#include "runtime/stage.h"
#include "runtime/text.h"
#include "support/harness.h"

namespace zendalo::testing {
namespace {

using Bundles = Stage;

/// Puts any JSON into a bundle as a template.
struct Forged final : AssetData {
    Json tree;

    std::string_view Kind() const override { return Template::kind; }
    Json Describe(Linker&) const override { return tree; }
};

std::string ProblemWith(const std::string& tree) {
    auto forged = std::make_shared<Forged>();
    forged->name = "bad";
    forged->tree = Json::Parse(tree);
    try {
        Bundle(Bundle::Pack({forged})).Verify();
    } catch (const BundleError& error) {
        return error.what();
    }
    return "none";
}

TEST_F(Bundles, ABadTemplateIsRefusedWithItsObjectAndField) {
    const std::pair<std::string, std::string> cases[]{
        {R"({"type": "Nonsense"})", "box: components: unknown type"},
        {R"({"type": "Image", "fillAmount": "half"})", "box: Image.fillAmount: expected a number"},
        {R"({"type": "Image", "sprite": "../../etc/passwd"})", "box: Image.sprite: the bundle has no"},
        {R"({"type": "Image", "texture": 1})", "box: Image.texture: no such field"},
        {R"({"type": "Probe", "other": 7})", "box: Probe.other: refers to nothing"},
        {R"({"type": "Probe", "other": 1})", "box: Probe.other: does not refer to a Object"},
        {R"({"type": "ChapterButtonPool", "weekdayPrefab": "bad"})", "contains itself"},
    };
    for (const auto& [component, problem] : cases) {
        EXPECT_THAT(ProblemWith(R"({"name": "box", "components": [)" + component + "]}"), HasSubstr(problem));
    }
    std::string deep = R"({"name": "leaf"})";
    for (int i = 0; i < 60; ++i) deep = R"({"name": "n", "children": [)" + deep + "]}";
    EXPECT_THAT(ProblemWith(deep), HasSubstr("too large"));
}

/// A bundle of one template, "root", whose image shows a sprite of that colour.
std::string BundleOfADot(std::uint32_t colour) {
    Object root("root");
    auto sprite = std::make_shared<Sprite>(Sprite::Shape(), Picture(4, 4, colour).ToPng());
    sprite->name = "dot";
    root.Add<Image>().sprite = sprite;
    return Bundle::Pack({std::make_shared<Template>("root", root)});
}

std::uint32_t ColourOfTheDot(Bundle& bundle) {
    return Picture::FromPng(bundle.Get<Template>("root")->Build()->Get<Image>().sprite->Bytes()).At(0, 0);
}

TEST_F(Bundles, ACutOrDamagedOneIsRefusedAndNeverMisread) {
    const std::string good = BundleOfADot(0xff336699);
    const std::string dot(Bundle(good).Get<Sprite>("dot")->Bytes());

    for (std::size_t at = 0; at < good.size(); ++at) {
        EXPECT_THROW(Bundle(good.substr(0, at)).Verify(), BundleError) << at;
        std::string damaged = good;
        damaged[at] ^= 0x55;
        try {
            EXPECT_EQ(Bundle(damaged).Get<Template>("root")->Build()->Get<Image>().sprite->Bytes(), dot);
        } catch (const BundleError&) {
            continue;
        }
    }
    EXPECT_THROW(Picture::FromPng(dot.substr(0, 40)), PictureError);
}

TEST_F(Bundles, OneReadFromItsFileIsReadAsItWasOnceTheFileIsReplacedOrRemoved) {
    constexpr std::uint32_t blue = 0xff0000ff, red = 0xffff0000;
    const TemporaryFolder folder;
    const std::string path = folder.path + "/questions.zip";
    files::Write(path, BundleOfADot(blue));
    Bundle bundle(Bundle::File{path});
    bundle.Verify();

    files::Write(path, BundleOfADot(red));  // As a newer download replaces it.
    EXPECT_EQ(ColourOfTheDot(bundle), blue);
    files::Remove(path);
    bundle.ReleaseUnused();
    EXPECT_EQ(ColourOfTheDot(bundle), blue);

    EXPECT_THROW(Bundle(Bundle::File{path}), BundleError);
    files::Write(path, BundleOfADot(red).substr(0, 100));
    EXPECT_THROW(Bundle(Bundle::File{path}), BundleError);
}

TEST(Videos, TheThreadedDecoderGivesSoundAndPicturesOrFails) {
    const TemporaryFolder folder;
    const std::string whole = files::Read(ContentFolder() + "/resources/splash_english.mp4");
    const auto open = [&](const std::string& bytes) {
        files::Write(folder.path + "/video.mp4", bytes);
        auto stream = AvVideos(AvVideos::Decoding::OnThread).Open(folder.path + "/video.mp4");
        while (!stream->IsReady() && !stream->HasFailed()) sched_yield();
        return stream;
    };
    EXPECT_TRUE(open(whole.substr(0, whole.size() / 2))->HasFailed());
    EXPECT_TRUE(open("not a video")->HasFailed());

    const auto stream = open(whole);
    ASSERT_FALSE(stream->HasFailed());
    EXPECT_LE(stream->Seconds(), 3);
    EXPECT_GT(std::ranges::max(stream->TakeSound().values), 3000);
    EXPECT_EQ(stream->TakeFrame(0).value().width, 1280);
}

/// A world that draws into a small window of its own, off screen.
struct DrawnWorld {
    SdlWindow window{SdlWindow::Kind::OffScreen, "", {320, 180}};
    Speaker speaker;
    AvVideos videos{AvVideos::Decoding::OnDemand};
    World world{{window, speaker, videos}, nullptr, 1};

    /// How many pixels of what the window shows differ from a whole drawing of the scene; all of them when the two
    /// differ in size.
    std::size_t UnlikeAWholeDrawing() {
        const Picture shown = window.Shown(), whole = Camera::Main().Render(window.ScreenSize());
        if (shown.width != whole.width || shown.height != whole.height) return whole.pixels.size();
        std::size_t differing = 0;
        for (std::size_t i = 0; i < whole.pixels.size(); ++i) differing += shown.pixels[i] != whole.pixels[i];
        return differing;
    }
};

/// A sprite of one colour, of that size in world units.
std::shared_ptr<Sprite> Plain(std::uint32_t color, Vec2 size) {
    return std::make_shared<Sprite>(Sprite::Shape{size}, Picture(8, 8, color).ToPng());
}

SpriteRenderer& AddSprite(World& world, std::shared_ptr<Sprite> sprite, Vec3 at, float angle = 0) {
    auto& renderer = world.Root().AddChild("sprite").Add<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.Owner().SetLocalPosition(at);
    renderer.Owner().SetLocalAngle(angle);
    return renderer;
}

/// A texture whose unpacking fails, as a damaged picture's does.
struct Unreadable final : Texture {
    Picture Pixels(int) const override { throw PictureError("the picture is damaged"); }
    bool UnpacksOnAnyThread() const override { return true; }
};

TEST(Pictures, ManyUnpackedAtOnceAreAsEachUnpackedAlone) {
    std::vector<std::shared_ptr<const Texture>> textures;
    std::vector<std::pair<const Texture*, int>> wanted;
    for (int i = 0; i < 24; ++i) {
        Picture picture(37 + i, 20 + 3 * i);
        for (std::size_t at = 0; at < picture.pixels.size(); ++at)
            picture.pixels[at] = 0xff000000 | static_cast<std::uint32_t>(at * 2654435761u >> 8);
        textures.push_back(i == 7 ? std::shared_ptr<const Texture>(std::make_shared<Unreadable>())
                                  : std::make_shared<Sprite>(Sprite::Shape(), picture.ToPng()));
        wanted.emplace_back(textures.back().get(), i % 3);
    }
    for (const int threads : {0, 3, 40}) {
        std::vector<Unpacked> unpacked = UnpackAll(wanted, threads);
        ASSERT_EQ(unpacked.size(), wanted.size());
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (i == 7) {
                EXPECT_THROW(unpacked[i].Take(), PictureError);
                continue;
            }
            const Picture alone = wanted[i].first->Pixels(wanted[i].second), together = unpacked[i].Take();
            EXPECT_EQ(together.width, alone.width);
            EXPECT_TRUE(together.pixels == alone.pixels) << "picture " << i << " with " << threads << " threads";
        }
    }
    EXPECT_TRUE(UnpackAll({}, 3).empty());
}

TEST(DrawnScene, ManyNewPicturesInOneFrameAreDrawnAndADamagedOneIsLeftOut) {
    DrawnWorld drawn;
    World& world = drawn.world;
    std::vector<std::string> errors;
    SetErrorSink([&](const std::string& error) { errors.push_back(error); });
    // Ten squares in a row across the camera's ten units, each of its own colour, and one that cannot be unpacked.
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < 10; ++i) {
        colours.push_back(0xff000000 | (0x19 * i) << 16 | (0xff - 0x19 * i) << 8 | 0x40);
        auto& square = world.Root().AddChild("square").Add<SpriteRenderer>();
        square.sprite = std::make_shared<Sprite>(Sprite::Shape{Vec2(1)}, Picture(8, 8, colours.back()).ToPng());
        square.Owner().SetLocalPosition(Vec3(i - 4.5f, 0, 90));
    }
    const auto unreadable = std::make_shared<Unreadable>();
    Camera::Main().OnAfterRender.Listen(
        nullptr, [&](Painter& painter) { painter.Quad(unreadable, {{0, 0}, painter.TargetSize()}, white); });

    for (int round = 0; round < 2; ++round) {
        const Picture picture = Camera::Main().Render({100, 100});
        for (int i = 0; i < 10; ++i) EXPECT_EQ(picture.At(10 * i + 5, 50), colours[i]) << "square " << i;
    }
    EXPECT_EQ(errors.size(), 1) << "a picture that cannot be unpacked is reported once";
    SetErrorSink({});
}

TEST(Pictures, UnpackedBesideTheFramesAreAsUnpackedAloneAndTakenOnce) {
    std::vector<std::shared_ptr<const Texture>> textures;
    for (int i = 0; i < 12; ++i) {
        Picture picture(30 + i, 20 + 2 * i, 0xff000000 | static_cast<std::uint32_t>(i * 0x151515));
        textures.push_back(i == 5 ? std::shared_ptr<const Texture>(std::make_shared<Unreadable>())
                                  : std::make_shared<Sprite>(Sprite::Shape(), picture.ToPng()));
    }
    Unpacker unpacker(3);
    for (std::size_t i = 0; i < textures.size(); ++i) {
        unpacker.Want(textures[i], static_cast<int>(i % 2));
        unpacker.Want(textures[i], static_cast<int>(i % 2));  // once is enough
    }
    unpacker.Finish();
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const Unpacker::Key key(textures[i]->id, static_cast<int>(i % 2));
        std::optional<Unpacked> done = unpacker.Take(key);
        ASSERT_TRUE(done) << "picture " << i;
        if (i == 5) {
            EXPECT_THROW(done->Take(), PictureError);
            continue;
        }
        EXPECT_TRUE(done->Take().pixels == textures[i]->Pixels(key.second).pixels) << "picture " << i;
        EXPECT_FALSE(unpacker.Take(key)) << "a picture is taken once";
    }
    unpacker.Want(textures[0], 2);
    unpacker.Finish();
    unpacker.KeepOnly({});
    EXPECT_FALSE(unpacker.Take({textures[0]->id, 2})) << "a picture no longer wanted is let go";
}

TEST(DrawnScene, AWindowThatUnpacksBesideTheFramesKeepsItsPictureOrShowsAnotherSizeMeanwhile) {
    DrawnWorld drawn;
    SdlWindow& window = drawn.window;
    World& world = drawn.world;
    window.UnpackAside();
    std::vector<std::string> errors;
    SetErrorSink([&](const std::string& error) { errors.push_back(error); });
    auto& square = world.Root().AddChild("square").Add<SpriteRenderer>();
    square.sprite = std::make_shared<Sprite>(Sprite::Shape{Vec2(4)}, Picture(64, 64, 0xffff0000).ToPng());
    square.Owner().SetLocalPosition(Vec3(0, 0, 90));

    EXPECT_FALSE(world.Draw()) << "the first frame with a new picture waits for it";
    EXPECT_TRUE(window.NeedsRedraw());
    window.FinishUnpacking();
    EXPECT_FALSE(world.Draw()) << "a new picture is uploaded in a frame of its own";
    EXPECT_TRUE(world.Draw());
    EXPECT_FALSE(world.Draw());

    // Much smaller, it is drawn at a smaller level, which the level on the display stands in for meanwhile.
    square.Owner().localScale = Vec3(0.2f);
    EXPECT_TRUE(world.Draw()) << "another size of the same picture stands in";
    EXPECT_TRUE(window.NeedsRedraw()) << "and it is drawn again once its own level is done";
    window.FinishUnpacking();
    EXPECT_TRUE(world.Draw());
    EXPECT_FALSE(world.Draw());

    // A damaged picture is reported once, and the rest is drawn without it.
    auto& beside = world.Root().AddChild("beside").Add<SpriteRenderer>();
    beside.sprite = std::make_shared<Sprite>(Sprite::Shape{Vec2(2)}, Picture(8, 8, 0xff00ff00).ToPng());
    beside.Owner().SetLocalPosition(Vec3(3, 0, 90));
    const auto unreadable = std::make_shared<Unreadable>();
    Camera::Main().OnAfterRender.Listen(nullptr,
                                        [&](Painter& painter) { painter.Quad(unreadable, {{0, 0}, {4, 4}}, white); });
    EXPECT_FALSE(world.Draw());
    window.FinishUnpacking();
    EXPECT_FALSE(world.Draw());
    EXPECT_TRUE(world.Draw());
    EXPECT_FALSE(world.Draw());
    EXPECT_EQ(errors.size(), 1);

    // Large pictures come on the display a few at a time, each frame uploading about a million pixels.
    for (int i = 0; i < 3; ++i) {
        auto& large = world.Root().AddChild("large").Add<SpriteRenderer>();
        large.sprite = std::make_shared<Sprite>(Sprite::Shape{Vec2(60)}, Picture(1100, 1100, 0xff808080).ToPng());
        large.Owner().SetLocalPosition(Vec3(0, 0, 95));
    }
    EXPECT_FALSE(world.Draw());
    window.FinishUnpacking();
    int heldFrames = 0;
    for (; !world.Draw() && heldFrames < 10; ++heldFrames) {
    }
    EXPECT_EQ(heldFrames, 3) << "three pictures of 1.2 million pixels each are uploaded in three frames";
    EXPECT_FALSE(world.Draw());

    // A picture to be looked at is drawn whole at once.
    auto& blue = world.Root().AddChild("blue").Add<SpriteRenderer>();
    blue.sprite = std::make_shared<Sprite>(Sprite::Shape{Vec2(10, 10)}, Picture(16, 16, 0xff0000ff).ToPng());
    blue.Owner().SetLocalPosition(Vec3(0, 0, 80));
    EXPECT_EQ(Camera::Main().Render({100, 100}).At(50, 50), 0xff0000ff);
    SetErrorSink({});
}

TEST(DrawnScene, AFrameAfterPicturesWereMissingDrawsAgainOnlyWhereTheyShowAndLooksAsIfDrawnWhole) {
    DrawnWorld drawn;
    SdlWindow& window = drawn.window;
    World& world = drawn.world;
    window.UnpackAside();
    // A ground of noise, and a square of many colours, so that a level drawn in another's place shows.
    Picture noise(32, 18), colours(256, 256);
    for (std::size_t i = 0; i < noise.pixels.size(); ++i)
        noise.pixels[i] = 0xff000000 | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    for (std::size_t i = 0; i < colours.pixels.size(); ++i)
        colours.pixels[i] = 0xff000000 | static_cast<std::uint32_t>((i % 256) * 0x010300 + (i / 256) * 0x030001);
    AddSprite(world, std::make_shared<Sprite>(Sprite::Shape{{18, 10}}, noise.ToPng()), {0, 0, 95});
    SpriteRenderer& square =
        AddSprite(world, std::make_shared<Sprite>(Sprite::Shape{{4, 4}}, colours.ToPng()), {-4, 1, 92});
    const auto drawsAsIfWhole = [&](const std::string& what) {
        EXPECT_EQ(drawn.UnlikeAWholeDrawing(), 0) << what;
        EXPECT_LT(window.DrawnShare(), 0.2f) << what << ": drawn again only where the square shows";
    };
    for (int frame = 0; frame < 10 && !world.Draw(); ++frame) window.FinishUnpacking();
    ASSERT_FALSE(world.Draw()) << "the first pictures are on the window";

    // Shrunk to a smaller level, which the larger one on the display stands in for until it is done.
    square.Owner().localScale = Vec3(0.3f);
    ASSERT_TRUE(world.Draw());
    ASSERT_TRUE(window.NeedsRedraw());
    window.FinishUnpacking();
    ASSERT_TRUE(world.Draw());
    drawsAsIfWhole("once its own level is done");
    EXPECT_FALSE(world.Draw());

    // A picture new to the window: the window keeps its picture until it is on the display.
    auto& beside = world.Root().AddChild("beside").Add<SpriteRenderer>();
    beside.sprite = std::make_shared<Sprite>(Sprite::Shape{Vec2(2)}, colours.Halved().ToPng());
    beside.Owner().SetLocalPosition(Vec3(4, -1, 91));
    square.Owner().localScale = Vec3(0.5f);
    int heldFrames = 0;
    for (; !world.Draw() && heldFrames < 10; ++heldFrames) window.FinishUnpacking();
    EXPECT_EQ(heldFrames, 2) << "it is unpacked, and then uploaded in a frame of its own";
    drawsAsIfWhole("a new picture and a square of another level");
    EXPECT_FALSE(world.Draw());
}

TEST(DrawnScene, SortsByOrderThenDepthAndIsNotDrawnAgainUnchanged) {
    DrawnWorld drawn;
    World& world = drawn.world;
    const auto addSquare = [&](std::uint32_t color, float z) -> SpriteRenderer& {
        auto& square = world.Root().AddChild("square").Add<SpriteRenderer>();
        square.sprite = std::make_shared<Sprite>(Sprite::Shape{Vec2(2)}, Picture(8, 8, color).ToPng());
        square.Owner().localZ = z;
        return square;
    };
    const auto pixelAt = [](int x) { return Camera::Main().Render({100, 100}).At(x, 50); };
    constexpr std::uint32_t red = 0xffff0000, green = 0xff00ff00, background = 0xff000000;

    addSquare(red, 89.999f);
    SpriteRenderer& far = addSquare(green, 90);
    EXPECT_EQ(pixelAt(50), red);
    far.sortingOrder = 1;
    EXPECT_EQ(pixelAt(50), green);

    auto& line = world.Root().AddChild("line").Add<LineRenderer>();
    line.points = {{2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    line.width = 0.6f;
    EXPECT_EQ(pixelAt(80), 0xffffffff);
    line.points[1].z = 100;
    EXPECT_EQ(pixelAt(80), background);

    EXPECT_TRUE(world.Draw());
    EXPECT_FALSE(world.Draw());
    far.color.a = 0.5f;
    EXPECT_TRUE(world.Draw());
}

TEST(Painter, LeavesOutAPictureThatOnlyTouchesTheEdgeOfTheScreen) {
    BlindDisplay display;
    Speaker speaker;
    AvVideos videos(AvVideos::Decoding::OnDemand);
    World world({display, speaker, videos}, nullptr, 1);
    auto& square = world.Root().AddChild("square").Add<SpriteRenderer>();
    square.sprite = std::make_shared<Sprite>(Sprite::Shape{Vec2(2)}, Picture(8, 8, 0xffff0000).ToPng());
    // The camera sees from -5 to 5 across a square screen, and the square is 2 wide.
    const auto isDrawnAt = [&](Vec2 centre) {
        square.Owner().SetLocalPosition(Vec3(centre, 90));
        return !Painter::Paint(Camera::Main(), {100, 100}).batches.empty();
    };
    EXPECT_TRUE(isDrawnAt({5.9f, 0}));
    EXPECT_TRUE(isDrawnAt({0, -5.9f}));
    EXPECT_FALSE(isDrawnAt({6, 0}));
    EXPECT_FALSE(isDrawnAt({-6, 0}));
    EXPECT_FALSE(isDrawnAt({0, 6}));

    // A long bar turned across the corner of the view, whose box always reaches over the view.
    square.Owner().SetActive(false);
    SpriteRenderer& bar = AddSprite(world, Plain(0xffff0000, {20, 0.4f}), {}, -45);
    const auto isBarDrawnAt = [&](float beyondCorner) {
        bar.Owner().SetLocalPosition(Vec3(Vec2(5 + beyondCorner / 2), 90));
        return !Painter::Paint(Camera::Main(), {100, 100}).batches.empty();
    };
    EXPECT_TRUE(isBarDrawnAt(-0.1f)) << "across the corner";
    EXPECT_FALSE(isBarDrawnAt(0.6f)) << "beside the corner";
}

TEST(DrawnScene, ACameraRendersIntoATargetThatIsDrawnFromWhereItsListChanged) {
    DrawnWorld drawn;
    World& world = drawn.world;
    constexpr std::uint32_t red = 0xffff0000, green = 0xff00ff00, background = 0xff000000;
    // A square out of the main camera's sight, that a camera beside it sees in the middle of its view.
    auto& square = world.Root().AddChild("square").Add<SpriteRenderer>();
    square.sprite = std::make_shared<Sprite>(Sprite::Shape{Vec2(2)}, Picture(8, 8, 0xffffffff).ToPng());
    square.color = Color::Hex(0xff0000);
    square.Owner().SetLocalPosition(Vec3(40, 0, 90));
    Object& eye = world.Root().AddChild("eye");
    eye.SetLocalPosition(Vec3(40, 0, Camera::standardZ));
    Camera& camera = eye.Add<Camera>();

    // The main camera shows a copy of the view, drawn from it as the kaleidoscope draws its pattern.
    const Vec2 size(40, 40);
    auto view = std::make_shared<RenderTarget>(size), copy = std::make_shared<RenderTarget>(size);
    const auto renderBoth = [&] {
        camera.RenderInto(*view);
        copy->Show(Painter::PaintOnly(size, [&](Painter& painter) { painter.Quad(view, {{0, 0}, size}, white); }));
    };
    Camera::Main().OnAfterRender.Listen(
        nullptr, [&](Painter& painter) { painter.Quad(copy, {Vec2(10), painter.TargetSize() - 10.f}, white); });
    const auto pixelAt = [](int x, int y) { return Camera::Main().Render({100, 100}).At(x, y); };

    renderBoth();
    EXPECT_EQ(pixelAt(50, 50), red);
    EXPECT_EQ(pixelAt(5, 5), background);
    square.color = Color::Hex(0x00ff00);
    EXPECT_EQ(pixelAt(50, 50), red) << "a target keeps what it was given";
    renderBoth();
    EXPECT_EQ(pixelAt(50, 50), green);

    EXPECT_TRUE(world.Draw());
    const int version = copy->Version();
    renderBoth();
    EXPECT_EQ(copy->Version(), version) << "an unchanged view is no change";
    EXPECT_FALSE(world.Draw());
    eye.SetLocalPosition(Vec3(40.5f, 0, Camera::standardZ));
    renderBoth();
    EXPECT_TRUE(world.Draw());

    // Behind an opaque picture the window leaves the targets as they were, and draws them as they are now once they
    // are in sight again.
    bool isCovered = true;
    const std::shared_ptr<Sprite> opaque = Plain(0xff0000ff, {1, 1});
    Camera::Main().OnAfterRender.Listen(nullptr, [&](Painter& painter) {
        if (isCovered) painter.Quad(opaque, {{0, 0}, painter.TargetSize()}, white);
    });
    square.color = Color::Hex(0xff0000);
    renderBoth();
    EXPECT_TRUE(world.Draw());
    isCovered = false;
    EXPECT_EQ(pixelAt(50, 50), red);
}

TEST(DrawnScene, WhatAnOpaqueRectangleCoversWholeIsHiddenAndWhatReachesPastItIsNot) {
    DrawnWorld drawn;
    World& world = drawn.world;
    const auto addSquare = [&](std::uint32_t color, Vec3 at, float side, float angle = 0) -> SpriteRenderer& {
        auto& square = world.Root().AddChild("square").Add<SpriteRenderer>();
        square.sprite = std::make_shared<Sprite>(Sprite::Shape{Vec2(side)}, Picture(8, 8, color).ToPng());
        square.Owner().SetLocalPosition(at);
        square.Owner().SetLocalAngle(angle);
        return square;
    };
    constexpr std::uint32_t red = 0xffff0000, green = 0xff00ff00, background = 0xff000000;
    // Beneath an opaque red square 6 wide: a green one within it, and a blue one half transparent and turned, that
    // reaches past its corner; a green one over it.
    addSquare(green, {0, 0, 92}, 3);
    addSquare(0x800000ff, {2.5f, 2.5f, 91}, 3, 30);
    SpriteRenderer& cover = addSquare(red, {0, 0, 90}, 6);
    addSquare(green, {-2, -2, 89}, 1);
    const Picture picture = Camera::Main().Render({100, 100});
    EXPECT_EQ(picture.At(50, 50), red);
    EXPECT_EQ(picture.At(30, 70), green);
    for (const auto [x, y] : {std::pair(85, 15), {60, 18}, {90, 30}}) {
        EXPECT_EQ(picture.At(x, y) & 0xffffff00, background) << "the half transparent blue, over the background";
        EXPECT_NEAR(picture.At(x, y) & 0xff, 0x80, 4);
    }
    EXPECT_EQ(picture.At(5, 5), background);
    cover.color.a = 0.99f;
    EXPECT_NE(Camera::Main().Render({100, 100}).At(50, 50) & 0x00ff00, 0)
        << "a square that is not opaque hides nothing";
}

/// A picture that counts how often its pixels were asked for, which a window does only to draw it.
struct Counted final : Texture {
    mutable int unpacked = 0;
    Picture Pixels(int) const override { return ++unpacked, Picture(8, 8, 0xff00ff00); }
};

/// A sprite's pixels without what it tells of where it is opaque, so that all of it is drawn blended.
struct BlendedAll final : Texture {
    std::shared_ptr<const Sprite> sprite;
    explicit BlendedAll(std::shared_ptr<const Sprite> sprite) : sprite(std::move(sprite)) {}
    Picture Pixels(int level) const override { return sprite->Pixels(level); }
    std::optional<Rect> Content(int level) const override { return sprite->Content(level); }
};

TEST(DrawnScene, APanelsOpaqueMiddleHidesWhatIsBeneathItAndLooksAsIfAllOfItWereBlended) {
    DrawnWorld drawn;
    SdlWindow& window = drawn.window;
    // A panel of 48 by 48 texels whose rim of 6 fades out, of many colours, over a ground of noise; stretched by a
    // rim of `border` texels, as nine quads in one batch; beneath its middle, a picture that counts its drawing.
    Picture texels(48, 48), noise(32, 18);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const std::uint32_t alpha =
                std::min({x, y, 47 - x, 47 - y}) >= 6 ? 0xff : std::min({x, y, 47 - x, 47 - y}) * 40;
            texels.pixels[y * 48 + x] =
                alpha << 24 | (alpha * (x % 7) / 6) << 16 | (alpha * (y % 5) / 4) << 8 | alpha / 3;
        }
    }
    for (std::size_t i = 0; i < noise.pixels.size(); ++i)
        noise.pixels[i] = 0xff000000 | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    const auto ground = std::make_shared<Sprite>(Sprite::Shape{}, noise.ToPng());
    const auto panel = std::make_shared<Sprite>(Sprite::Shape{}, texels.ToPng());
    const auto listOf = [&](std::shared_ptr<const Texture> picture, const std::shared_ptr<Counted>& beneath,
                            int border) {
        return Painter::PaintOnly(ScreenSize(), [&](Painter& painter) {
            painter.Quad(ground, {{0, 0}, ScreenSize()}, white);
            painter.Quad(beneath, {{100, 60}, {200, 120}}, white);
            const std::array<float, 4> xs{40, 64, 256, 280}, ys{20, 44, 136, 160};
            const std::array<float, 4> us{0, border / 48.f, 1 - border / 48.f, 1};
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 3; ++column)
                    painter.Quad(picture, {{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}}, white,
                                 {{us[column], us[3 - row - 1]}, {us[column + 1], us[3 - row]}});
            }
        });
    };
    // The filter reaches half a texel past the uv, so a rim of 7 leaves the middle opaque, one of 6 does not.
    for (const auto [border, isHidden] : {std::pair(12, true), {7, true}, {6, false}, {3, false}}) {
        SCOPED_TRACE(border);
        const auto beneath = std::make_shared<Counted>(), beneathBlended = std::make_shared<Counted>();
        const Picture picture = window.Render(listOf(panel, beneath, border)),
                      blended = window.Render(listOf(std::make_shared<BlendedAll>(panel), beneathBlended, border));
        std::size_t differing = 0;
        for (std::size_t i = 0; i < blended.pixels.size(); ++i) differing += picture.pixels[i] != blended.pixels[i];
        EXPECT_EQ(differing, 0) << "pixels unlike those of the panel drawn blended";
        EXPECT_EQ(beneath->unpacked, isHidden ? 0 : 1) << "what the middle hides is not drawn";
        EXPECT_EQ(beneathBlended->unpacked, 1);
    }
}

TEST(DrawnScene, ACurtainOfTwoHalvesHidesWhatIsBehindItWholeUntilItParts) {
    DrawnWorld drawn;
    World& world = drawn.world;
    constexpr std::uint32_t red = 0xffff0000, green = 0xff00ff00, blue = 0xff0000ff;
    // A background over the whole view; the halves of a curtain, one picture, from -3 to 3 each way, meeting at 0;
    // behind them a green square over the seam, and a half transparent one that reaches past the right edge.
    AddSprite(world, Plain(blue, {10, 10}), {0, 0, 95});
    AddSprite(world, Plain(green, {2, 2}), {0, 0, 92});
    AddSprite(world, Plain(0x8000ff00, {2, 2}), {3, 1.5f, 91});
    const std::shared_ptr<Sprite> half = Plain(red, {3, 6});
    AddSprite(world, half, {-1.5f, 0, 90});
    SpriteRenderer& right = AddSprite(world, half, {1.5f, 0, 90});
    // The view is 10 pixels to a unit, from (-5, 5) at the top left.
    Picture picture = Camera::Main().Render({100, 100});
    for (const auto [x, y] : {std::pair(50, 50), {45, 50}, {55, 50}, {79, 35}, {20, 20}, {79, 79}})
        EXPECT_EQ(picture.At(x, y), red) << x << ", " << y;
    for (const auto [x, y] : {std::pair(50, 19), {50, 80}, {19, 50}, {80, 60}, {5, 5}})
        EXPECT_EQ(picture.At(x, y), blue) << "the background, right beside the curtain, at " << x << ", " << y;
    EXPECT_NEAR(picture.At(85, 35) >> 8 & 0xff, 0x80, 4) << "the half transparent square, past the curtain";
    EXPECT_NEAR(picture.At(85, 35) & 0xff, 0x7f, 4);

    right.Owner().SetLocalPosition(Vec3(2.5f, 0, 90));
    picture = Camera::Main().Render({100, 100});
    EXPECT_EQ(picture.At(55, 50), green) << "behind the parted curtain";
    EXPECT_EQ(picture.At(55, 25), blue);
    EXPECT_EQ(picture.At(45, 50), red);
}

TEST(DrawnScene, APictureDrawnAsideOverFramesIsOfTheMomentItWasTakenAndAsIfDrawnAtOnce) {
    DrawnWorld drawn;
    SdlWindow& window = drawn.window;
    World& world = drawn.world;
    window.UnpackAside();
    // Large overlapping squares of gradients, half transparent, that the display does not have yet.
    std::vector<SpriteRenderer*> squares;
    for (int i = 0; i < 3; ++i) {
        Picture gradient(600, 600);
        for (int y = 0; y < gradient.height; ++y) {
            for (int x = 0; x < gradient.width; ++x) {
                const auto alpha = static_cast<std::uint32_t>(i == 0 ? 255 : 128);
                gradient.pixels[y * gradient.width + x] =
                    alpha << 24 | (x * alpha / 600) << 16 | (y * alpha / 600) << 8 | (i * 60 * alpha / 255);
            }
        }
        auto& square = world.Root().AddChild("square").Add<SpriteRenderer>();
        square.sprite = std::make_shared<Sprite>(Sprite::Shape{Vec2(6)}, gradient.ToPng());
        square.Owner().SetLocalPosition(Vec3(1.3f * i - 1.1f, 0.7f * i - 0.6f, 90 - i));
        square.Owner().SetLocalAngle(17.f * i);
        squares.push_back(&square);
    }
    const Vec2 size(900, 700);  // more rows than a frame draws
    std::optional<Picture> aside;
    int frames = 0;
    Camera::Main().RenderAside(size, [&](Picture picture, std::exception_ptr error) {
        EXPECT_FALSE(error);
        aside = std::move(picture);
    });
    EXPECT_FALSE(aside) << "the first frame only asks for the pictures";
    // What changes after it was taken is not in the picture.
    squares[1]->Owner().SetLocalPosition(Vec3(3, 3, 89));
    squares[2]->color = Color::Hex(0x00ff00);
    for (; !aside && frames < 20; ++frames) {
        window.FinishUnpacking();
        window.StepAside();
        world.Draw();  // the window goes on drawing its frames
    }
    ASSERT_TRUE(aside);
    EXPECT_EQ(frames, 3) << "the pictures' upload and the target, and two bands of rows";
    squares[1]->Owner().SetLocalPosition(Vec3(1.3f - 1.1f, 0.7f - 0.6f, 89));
    squares[2]->color = white;
    const Picture atOnce = Camera::Main().Render(size);
    ASSERT_EQ(aside->width, atOnce.width);
    ASSERT_EQ(aside->height, atOnce.height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < atOnce.pixels.size(); ++i) differing += aside->pixels[i] != atOnce.pixels[i];
    EXPECT_EQ(differing, 0) << "pixels unlike those of the picture drawn at once";
    EXPECT_EQ(aside->At(450, 350) >> 24, 0xff) << "opaque";

    // One still being drawn as the app closes is finished.
    squares[0]->sprite = std::make_shared<Sprite>(Sprite::Shape{Vec2(6)}, Picture(300, 300, 0xff0000ff).ToPng());
    aside.reset();
    Camera::Main().RenderAside(size, [&](Picture picture, std::exception_ptr) { aside = std::move(picture); });
    EXPECT_FALSE(aside);
    window.FinishAside();
    ASSERT_TRUE(aside);
    EXPECT_TRUE(aside->pixels == Camera::Main().Render(size).pixels);

    // A render target that it shows keeps what it showed, though the target is given something else meanwhile.
    auto view = std::make_shared<RenderTarget>(Vec2(40, 40));
    const auto showInView = [&](Color color) {
        view->Show(Painter::PaintOnly(view->Size(),
                                      [&](Painter& painter) { painter.Quad(nullptr, {{0, 0}, view->Size()}, color); }));
    };
    Camera::Main().OnAfterRender.Listen(nullptr,
                                        [&](Painter& painter) { painter.Quad(view, {{0, 0}, {400, 300}}, white); });
    showInView(Color::Hex(0xff0000));
    aside.reset();
    Camera::Main().RenderAside(size, [&](Picture picture, std::exception_ptr) { aside = std::move(picture); });
    showInView(Color::Hex(0x00ff00));
    for (frames = 0; !aside && frames < 20; ++frames) {
        window.FinishUnpacking();
        window.StepAside();
        world.Draw();
    }
    ASSERT_TRUE(aside);
    EXPECT_EQ(aside->At(100, 600), 0xffff0000);
    EXPECT_EQ(Camera::Main().Render(size).At(100, 600), 0xff00ff00);
}

TEST(DrawnScene, AFrameIsDrawnAgainOnlyWhereItsListChangedAndLooksAsIfDrawnWhole) {
    DrawnWorld drawn;
    SdlWindow& window = drawn.window;
    World& world = drawn.world;
    Camera::Main().background = Color::Hex(0x203040);
    // The window is 320 by 180 pixels, 18 to a world unit, and 8 units of the canvas to a pixel. Sprites opaque and
    // half transparent, turned and upright; a line; text; a picture in a mask; and what a camera beside sees, in a
    // render target.
    SpriteRenderer& ground = AddSprite(world, Plain(0xff336633, {14, 8}), {-1, -1, 95});
    SpriteRenderer& turned = AddSprite(world, Plain(0x80ff0000, {3, 1}), {1, 1, 92}, 30);
    SpriteRenderer& small = AddSprite(world, Plain(0xff00ff00, {0.6f, 0.6f}), {3, -1, 91});
    auto& line = world.Root().AddChild("line").Add<LineRenderer>();
    line.points = {{-6, 3, 0}, {-3, 4, 0}, {0, 2, 0}};
    line.width = 0.3f;
    Object& canvas = world.Root().AddChild("canvas").Add<Canvas>().Owner();
    auto& label = canvas.AddChild("label").Add<Text>();
    label.text = "Zendalo";
    label.Owner().sizeDelta = {800, 240};
    label.Owner().anchoredPosition = {-500, 400};
    Object& masked = canvas.AddChild("window");
    masked.Add<Mask>();
    masked.sizeDelta = {480, 320};
    masked.anchoredPosition = {700, 300};
    auto& picture = masked.AddChild("picture").Add<Image>();
    picture.sprite = Plain(0xffffcc00, {1, 1});
    picture.Owner().sizeDelta = {900, 120};
    picture.Owner().SetLocalAngle(20);
    auto& far = world.Root().AddChild("far").Add<SpriteRenderer>();
    far.sprite = Plain(0xffff00ff, {2, 2});
    far.Owner().SetLocalPosition(Vec3(40, 0, 90));
    Object& eye = world.Root().AddChild("eye");
    eye.SetLocalPosition(Vec3(40, 0, Camera::standardZ));
    Camera& beside = eye.Add<Camera>();
    const auto view = std::make_shared<RenderTarget>(Vec2(60, 40));
    Camera::Main().OnAfterRender.Listen(nullptr,
                                        [&](Painter& painter) { painter.Quad(view, {{10, 10}, {90, 60}}, white); });

    std::mt19937 random(7);
    const auto between = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
    const std::vector<std::function<void()>> changes{
        [&] { small.Owner().SetLocalPosition(Vec3(between(-8, 8), between(-4, 4), 91)); },
        [&] { turned.Owner().SetLocalAngle(between(0, 360)); },
        [&] { turned.color.a = between(0.2f, 1); },
        [&] { small.Owner().SetActive(!small.Owner().IsActiveSelf()); },
        [&] { small.sortingOrder = small.sortingOrder == 0 ? 1 : 0; },
        [&] { label.text = label.text == "Zendalo" ? "Zen" : "Zendalo"; },
        [&] { picture.Owner().anchoredPosition = {between(-400, 400), between(-200, 200)}; },
        [&] { eye.SetLocalPosition(Vec3(40 + between(-1, 1), 0, Camera::standardZ)); },
        [&] { line.points[1] = {between(-6, 0), between(0, 5), 0}; },
        [&] { ground.color = Color::Grey(between(0.5f, 1)); },
        [&] { ground.Owner().SetLocalPosition(Vec3(between(-3, 3), between(-2, 2), 95)); },
    };
    int partial = 0;
    for (int frame = 0; frame < 80; ++frame) {
        SCOPED_TRACE(frame);
        const std::size_t change =
            frame == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, changes.size())(random);
        if (change < changes.size()) changes[change]();
        world.Step(1 / 60.f);
        beside.RenderInto(*view);
        if (!world.Draw()) continue;
        ASSERT_EQ(drawn.UnlikeAWholeDrawing(), 0) << "pixels unlike a whole drawing's, after change " << change;
        partial += window.DrawnShare() < 1;
        if (change == 0 && frame > 0) EXPECT_LT(window.DrawnShare(), 0.1f) << "a small square that moved";
    }
    EXPECT_GT(partial, 40) << "frames drawn again only in part";
}

TEST(DrawnScene, WhatMovesBehindAPictureThatFillsTheScreenIsNotDrawnAgain) {
    DrawnWorld drawn;
    SdlWindow& window = drawn.window;
    World& world = drawn.world;
    // The window is 320 by 180 pixels, 18 to a world unit. A scene, and over it an opaque page that fills the
    // window, with a small half transparent sign in front of it.
    AddSprite(world, Plain(0xff336633, {20, 12}), {0, 0, 95});
    SpriteRenderer& behind = AddSprite(world, Plain(0xffff0000, {4, 4}), {-3, 0, 92});
    SpriteRenderer& page = AddSprite(world, Plain(0xff2040ff, {20, 12}), {0, 0, 90});
    SpriteRenderer& sign = AddSprite(world, Plain(0x80ffcc00, {1, 1}), {3, 1, 89});
    const auto isAsIfDrawnWhole = [&] { return drawn.UnlikeAWholeDrawing() == 0; };
    world.Step(1 / 60.f);
    ASSERT_TRUE(world.Draw());
    for (int frame = 1; frame <= 12; ++frame) {
        SCOPED_TRACE(frame);
        behind.Owner().SetLocalPosition(Vec3(-3 + 0.4f * frame, 0.2f * frame - 1, 92));
        if (frame % 2 == 0) sign.Owner().SetLocalPosition(Vec3(3 + 0.05f * frame, 1, 89));
        world.Step(1 / 60.f);
        ASSERT_TRUE(world.Draw());
        if (frame % 2 == 0) {
            EXPECT_GT(window.DrawnShare(), 0);
            EXPECT_LT(window.DrawnShare(), 0.03f) << "the sign, and not the square behind the page";
        } else {
            EXPECT_EQ(window.DrawnShare(), 0) << "nothing in sight moved";
        }
        EXPECT_TRUE(isAsIfDrawnWhole());
    }
    page.Owner().SetActive(false);
    world.Step(1 / 60.f);
    ASSERT_TRUE(world.Draw());
    EXPECT_TRUE(isAsIfDrawnWhole()) << "the square where it moved to, once the page is gone";
    page.Owner().SetActive(true);
    world.Step(1 / 60.f);
    ASSERT_TRUE(world.Draw());
    behind.Owner().SetLocalPosition(Vec3(-5, -2, 92));
    world.Step(1 / 60.f);
    ASSERT_TRUE(world.Draw());
    EXPECT_EQ(window.DrawnShare(), 0);
    page.Owner().SetLocalPosition(Vec3(10, 0, 90));
    world.Step(1 / 60.f);
    ASSERT_TRUE(world.Draw());
    EXPECT_TRUE(isAsIfDrawnWhole()) << "the square where it moved behind the page, once the page moves aside";
}

TEST(DrawnScene, TheStillLayersBeneathWhatMovesAreCopiedAndLookAsIfDrawnWhole) {
    DrawnWorld drawn;
    SdlWindow& window = drawn.window;
    World& world = drawn.world;
    Camera::Main().background = Color::Hex(0x203040);
    // The window is 320 by 180 pixels, 18 to a world unit. Still layers: a ground, a half transparent turned sign,
    // and a pebble; above them what moves: a bird, back and forth over the pebble, and a small opaque card that
    // comes over the pebble later.
    SpriteRenderer& ground = AddSprite(world, Plain(0xff336633, {14, 8}), {-1, -1, 95});
    AddSprite(world, Plain(0x80ff0000, {3, 1}), {1, 1, 94}, 30);
    SpriteRenderer& pebble = AddSprite(world, Plain(0xffffcc00, {0.4f, 0.4f}), {-3.5f, 0, 93});
    SpriteRenderer& bird = AddSprite(world, Plain(0xc00000ff, {1, 0.6f}), {0, 2, 91}, 10);
    SpriteRenderer& card = AddSprite(world, Plain(0xffeeeeee, {2, 2}), {-3, 0, 90});
    card.Owner().SetActive(false);
    std::size_t mostStill = 0;
    int copied = 0, flight = 0;
    const auto frames = [&](int count, const std::function<void(int)>& change) {
        for (int frame = 0; frame < count; ++frame) {
            ++flight;
            bird.Owner().SetLocalPosition(Vec3(std::sin(0.3f * flight) * 3 - 3, 0.9f * std::cos(0.5f * flight), 91));
            change(frame);
            world.Step(1 / 60.f);
            world.Draw();
            ASSERT_EQ(drawn.UnlikeAWholeDrawing(), 0) << "pixels unlike a whole drawing's, at frame " << frame;
            mostStill = std::max(mostStill, window.StillBatches());
            copied += window.StillBatches() > 0 && window.DrawnShare() > 0 && window.DrawnShare() < 1;
        }
    };
    frames(90, [](int) {});
    EXPECT_EQ(mostStill, 3) << "the ground, the sign and the pebble";
    EXPECT_GT(copied, 40);
    // The card comes over the pebble, which then moves behind it, changing nothing in sight; the card moves on, from
    // where the pebble was and not from where it is, and goes.
    card.Owner().SetActive(true);
    frames(100, [&](int frame) { pebble.Owner().SetLocalPosition(Vec3(-3.5f + 0.01f * frame, 0, 93)); });
    frames(1, [&](int) { card.Owner().SetLocalPosition(Vec3(-2, 0, 90)); });
    card.Owner().SetActive(false);
    frames(10, [](int) {});
    // The ground changes: nothing beneath the bird is still until the frames leave it so again.
    ground.color = Color::Grey(0.8f);
    frames(1, [](int) {});
    EXPECT_EQ(window.StillBatches(), 0);
    frames(40, [](int) {});
    EXPECT_EQ(window.StillBatches(), 3);
}

TEST(DrawnScene, APictureIsDrawnOnlyWhereItIsNotFullyTransparentAndLooksAsIfDrawnWhole) {
    DrawnWorld drawn;
    SdlWindow& window = drawn.window;
    World& world = drawn.world;
    Camera::Main().background = Color::Hex(0x203040);
    // A figure of many colours and alphas in the middle of a picture that is fully transparent around it, as the
    // cast's pictures are, over a ground of noise, so that a filtered edge that is left out shows.
    Picture framed(48, 32), noise(32, 18);
    for (int y = 9; y < 23; ++y) {
        for (int x = 13; x < 37; ++x) {
            const std::uint32_t alpha = 0x30 + (x * 7 + y * 13) % 0xd0, red = alpha * (x % 5) / 4;
            framed.pixels[y * 48 + x] = alpha << 24 | red << 16 | (alpha * (y % 3) / 2) << 8 | alpha / 2;
        }
    }
    for (std::size_t i = 0; i < noise.pixels.size(); ++i)
        noise.pixels[i] = 0xff000000 | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    AddSprite(world, std::make_shared<Sprite>(Sprite::Shape{{18, 10}}, noise.ToPng()), {0, 0, 95});
    const auto figure = std::make_shared<Sprite>(Sprite::Shape{{4.8f, 3.2f}}, framed.ToPng());
    std::vector<SpriteRenderer*> figures;
    for (int i = 0; i < 5; ++i) figures.push_back(&AddSprite(world, figure, {0, 0, 92.f - i}));
    Camera::Main().Render(ScreenSize());  // unpacks the pictures

    std::mt19937 random(11);
    const auto between = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
    int trimmed = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Upright and turned, enlarged and shrunk to a smaller level, mirrored, half transparent, and over the edge.
        for (SpriteRenderer* one : figures) {
            one->Owner().SetLocalPosition(Vec3(between(-9, 9), between(-5, 5), one->Owner().LocalPosition().z));
            one->Owner().SetLocalAngle(round % 2 ? between(0, 360) : 0);
            const float scale = between(0.2f, 3);
            one->Owner().localScale = Vec3(round % 3 ? scale : -scale, scale, 1);
            one->color.a = between(0.3f, 1);
        }
        world.Step(1 / 60.f);
        DrawList list = Painter::Paint(Camera::Main(), ScreenSize());
        const Picture shown = window.Render(list);
        const Rect screen{{0, 0}, ScreenSize()};
        for (DrawList::Batch& batch : list.batches) {
            trimmed += batch.clip != screen;
            batch.clip = screen;
        }
        const Picture whole = window.Render(list);
        // And drawn again where it changed, over the window's picture of the round before.
        ASSERT_TRUE(world.Draw());
        for (const Picture& picture : {shown, window.Shown()}) {
            std::size_t differing = 0;
            for (std::size_t i = 0; i < whole.pixels.size(); ++i) differing += picture.pixels[i] != whole.pixels[i];
            ASSERT_EQ(differing, 0) << "pixels unlike those of the whole quads";
        }
    }
    EXPECT_GT(trimmed, 40) << "pictures drawn only over their content";
}

TEST(DrawnScene, PicturesDrawnOffScreenGiveTheirMemoryBack) {
    DrawnWorld drawn;
    const auto heapInUse = [] {
        malloc_trim(0);
        const struct mallinfo2 heap = mallinfo2();
        return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
    };
    // Ten pictures from that side on, each of its own size, as a photo, a drawing and a kaleidoscope's pattern are.
    const auto renderPictures = [&](int firstSide) {
        for (int side = firstSide; side < firstSide + 100; side += 10) {
            EXPECT_EQ(Camera::Main().Render({static_cast<float>(side), static_cast<float>(side)}).width, side);
        }
    };
    renderPictures(1200);  // The driver's own buffers grow to the largest picture once.
    const double before = heapInUse();
    renderPictures(1000);
    renderPictures(1100);
    EXPECT_LT(heapInUse() - before, 8) << "MiB kept after twenty pictures of 4 MiB or more were let go";
}

}  // namespace
}  // namespace zendalo::testing
