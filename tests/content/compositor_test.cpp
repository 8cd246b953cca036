/*
 * Tests the drawing of video frames, from single sprites to the YUV bytes made of a finished
 * picture. Composite is compared with the same drawing done through Cairo, within tolerances, and
 * is then itself the measure for Reel, whose frames must equal a full redraw exactly. Yuv420 is
 * checked against known colours and for leaving alone what lies outside the boxes it is given.
 */
#include "media/compositor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "media/canvas2d.h"

namespace zendalo::content {
namespace {

/// A sprite with colour that changes across it, a soft round edge where it is not opaque, and a hard square one where
/// it is.
Picture Sprite(bool opaque) {
    constexpr int side = 64;
    Picture picture(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Measured from the centre of the pixel to the centre of the sprite. The alpha is 30
            // minus this distance, held between 0 and 1, so it is full up to 29 pixels out and
            // gone at 30.
            const float distance = std::hypot(x + 0.5f - side / 2.f, y + 0.5f - side / 2.f);
            const float alpha = opaque ? 1 : std::clamp(side / 2.f - 2 - distance, 0.f, 1.f);
            // Colours are multiplied by alpha, the form that Cairo expects in its ARGB pixels.
            // That is why channel(1) gives the alpha itself, and why no colour exceeds it.
            const auto channel = [&](float value) {
                return static_cast<std::uint32_t>(std::lround(value * alpha * 255));
            };
            picture.pixels[y * side + x] = channel(1) << 24 | channel(x / 63.f) << 16 | channel(y / 63.f) << 8 |
                                           channel(((x / 8 + y / 8) % 2) * 0.8f);
        }
    }
    return picture;
}

/// The same through Cairo, which the films were drawn with before.
void Reference(const Picture& source, const Placement& m, Color color, bool opaque, Picture& target) {
    const Canvas2d canvas(target);
    cairo_t* cairo = canvas.Get();
    // The canvas needs a picture it may write to, and the source is const. The copy is declared
    // before the canvas on it, and so outlives it.
    Picture copy = source;
    const Canvas2d sprite(copy);
    const cairo_matrix_t matrix{m[0], m[1], m[2], m[3], m[4], m[5]};
    cairo_transform(cairo, &matrix);
    // The placement maps the unit square onto the target, so the sprite's pixels are first shrunk
    // to that square.
    cairo_scale(cairo, 1.0 / source.width, 1.0 / source.height);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(sprite.Surface());
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    // By default Cairo takes everything outside the surface as transparent, and the bilinear
    // filter would blend that into the border of an opaque sprite. Padding repeats the edge pixels
    // instead, but without end, so the clip below must cut the sprite to its rectangle.
    if (opaque) cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_rectangle(cairo, 0, 0, source.width, source.height);
    cairo_clip(cairo);
    // A colour that differs from the default only in alpha fades the sprite and keeps its own
    // colours. With any other colour the sprite is just a mask: its alpha says where the flat
    // colour goes.
    if (color.WithAlpha(1) == Color{}) {
        cairo_set_source(cairo, pattern);
        cairo_paint_with_alpha(cairo, color.a);
    } else {
        cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a);
        cairo_mask(cairo, pattern);
    }
    cairo_pattern_destroy(pattern);
}

// Gives the matrix that takes the unit square to a box turned about its corner at (x, y),
// clockwise as y runs down. The first two numbers are where the top edge points, the next two the
// left edge. Place(10, 12, 150, 110, 0) gives {150, 0, 0, 110, 10, 12}. A negative width or height
// mirrors the box to the other side of that corner.
Placement Place(float x, float y, float width, float height, float degrees) {
    const float turn = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(turn), s = std::sin(turn);
    return {width * c, width * s, -height * s, height * c, x, y};
}

TEST(Composite, DrawsAsCairoDoes) {
    struct Case {
        const char* what;
        Placement placement;
        Color color;
        bool opaque;
    };
    const Case cases[] = {
        {"at its own size", Place(20.3f, 30.7f, 64, 64, 0), Color{}, false},
        {"enlarged", Place(10, 12, 150, 110, 0), Color{}, false},
        {"shrunk", Place(40.5f, 50.25f, 40, 30, 0), Color{}, false},
        {"turned", Place(100, 10, 90, 90, 33), Color{}, false},
        {"mirrored", Place(180, 20, -100, 90, -12), Color{}, false},
        {"upside down", Place(150, 190, 80, -80, 5), Color{}, false},
        {"faded", Place(30, 40, 100, 100, 20), Color{1, 1, 1, 0.4f}, false},
        {"tinted", Place(30, 40, 100, 100, -20), Color::Hex(0x3366cc, 0.8f), false},
        {"opaque and turned", Place(100, 20, 90, 70, 25), Color{}, true},
        {"opaque off the edge", Place(-30, -20, 120, 100, 10), Color{}, true},
    };
    for (const bool opaque : {false, true}) {
        const Picture sprite = Sprite(opaque);
        for (const Case& c : cases) {
            if (c.opaque != opaque) continue;
            SCOPED_TRACE(c.what);
            Picture ours(240, 220, 0xff204060), theirs = ours;
            Composite(sprite, c.placement, c.color, c.opaque, ours, {0, 0, ours.width, ours.height});
            Reference(sprite, c.placement, c.color, c.opaque, theirs);
            // Counts the pixels that Cairo changed, and those where some channel is more than 24
            // away from Cairo's.
            int changed = 0, far = 0;
            double total = 0;
            for (std::size_t i = 0; i < ours.pixels.size(); ++i) {
                changed += theirs.pixels[i] != 0xff204060;
                int worst = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    const int a = ours.pixels[i] >> shift & 0xff, b = theirs.pixels[i] >> shift & 0xff;
                    worst = std::max(worst, std::abs(a - b));
                    total += std::abs(a - b);
                }
                far += worst > 24;
            }
            // More than 500 changed pixels show that something was drawn, and keep the
            // whole-number limit below at 5 or more. The mean is taken over the whole target, so
            // it catches a slight shift everywhere, while the last check catches a few pixels that
            // are badly off, as along an edge.
            EXPECT_GT(changed, 500);
            EXPECT_LT(total / (ours.pixels.size() * 4), 0.1);
            EXPECT_LT(far, changed / 100) << "of " << changed << " pixels drawn";
        }
    }
}

TEST(Composite, KeepsToItsBox) {
    const Picture sprite = Sprite(true);
    Picture target(100, 100, 0xff123456);
    // The sprite reaches from -50 to 150 both ways and would cover the whole target, so the box
    // alone sets the limits. Its far sides are excluded: columns 10 to 29 and rows 20 to 59
    // change.
    Composite(sprite, Place(-50, -50, 200, 200, 0), Color{}, true, target, {10, 20, 30, 60});
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 20 && y < 60;
            EXPECT_EQ(target.At(x, y) != 0xff123456, inside) << x << "," << y;
        }
    }
}

TEST(Reel, DrawsEachFrameAsAWholeRedrawWould) {
    // Some layers stay, some move, turn, fade or change order, and some come and go.
    const Picture soft = Sprite(false), hard = Sprite(true);
    const Picture background(320, 200, 0xff336699);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    Reel reel(background);
    // Layers hold pointers to the sprites above, which must therefore outlive them.
    std::vector<Layer> layers{{&hard, Place(10, 10, 80, 60, 0), Color{}, true},
                              {&soft, Place(100, 40, 64, 64, 0), Color{}, false},
                              {&soft, Place(200, 80, 90, 90, 30), Color::Hex(0xcc3333), false}};
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE(frame);
        // This reference is used up before layers are added or erased further down, for either may
        // leave it dangling.
        Layer& moving = layers[frame % layers.size()];
        // The steps are different primes, so changes come alone, as the fade at frame 7, and
        // together, as the move and fade at frame 35. Frame 0 makes them all, and frames 1 to 4
        // make none.
        if (frame % 5 == 0)
            moving.placement = Place(unit(random) * 300 - 40, unit(random) * 180 - 40, 40 + unit(random) * 100,
                                     40 + unit(random) * 100, unit(random) * 360);
        if (frame % 7 == 0) moving.color.a = unit(random);
        if (frame % 11 == 0) std::swap(layers.front(), layers.back());
        if (frame % 13 == 0) layers.push_back({&soft, Place(unit(random) * 280, unit(random) * 160, 50, 50, 0)});
        // At least two layers always remain, so the choice of the moving layer never divides by
        // zero.
        if (frame % 17 == 0 && layers.size() > 2) layers.erase(layers.begin() + 1);

        Picture whole = background;
        for (const Layer& layer : layers)
            Composite(*layer.picture, layer.placement, layer.color, layer.opaque, whole, {0, 0, 320, 200});
        const Picture& drawn = reel.Draw(layers);
        // There is no tolerance here: a partial redraw must round just as a whole one does. It
        // ends the test at the first difference, since the reel carries its picture from frame to
        // frame.
        ASSERT_EQ(drawn.pixels, whole.pixels);
        int area = 0;
        for (const PixelBox& box : reel.Changed()) area += (box.x1 - box.x0) * (box.y1 - box.y0);
        // On a frame where no layer was touched, the reel must report nothing to convert.
        if (frame > 0 && frame % 5 != 0 && frame % 7 != 0 && frame % 11 != 0 && frame % 13 != 0 && frame % 17 != 0)
            EXPECT_EQ(area, 0);
    }
}

TEST(Yuv420, GivesTheColoursThatPlayersShow) {
    // The corners of the colour cube, at limited range.
    struct Case {
        std::uint32_t pixel;
        int y, u, v;
    };
    // These are BT.601 values, where red has a luma of 82; by BT.709 it would be about 63.
    const Case cases[] = {{0xff000000, 16, 128, 128}, {0xffffffff, 235, 128, 128}, {0xffff0000, 82, 90, 240},
                          {0xff00ff00, 145, 54, 34},  {0xff0000ff, 41, 240, 110},  {0xff808080, 126, 128, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixel);
        Picture picture(4, 2, c.pixel);
        Yuv420 yuv(4, 2);
        const std::string_view bytes = yuv.Convert(picture, std::array{PixelBox{0, 0, 4, 2}});
        // Eight luma bytes, then two of U from byte 8 and two of V from byte 10, since one chroma
        // sample serves a block of 2 by 2 pixels.
        ASSERT_EQ(bytes.size(), 12u);
        // The cast is needed where char is signed, as 235 would otherwise read as -21.
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(static_cast<std::uint8_t>(bytes[i]), c.y, 1);
        EXPECT_NEAR(static_cast<std::uint8_t>(bytes[8]), c.u, 1);
        EXPECT_NEAR(static_cast<std::uint8_t>(bytes[10]), c.v, 1);
    }
    // Only the boxes given are converted, widened to whole chroma samples; the rest stays as it was.
    Picture picture(4, 2, 0xff000000);
    Yuv420 yuv(4, 2);
    yuv.Convert(picture, std::array{PixelBox{0, 0, 4, 2}});
    picture.pixels.assign(8, 0xffffffff);
    // The box holds the single pixel (1, 1) and is widened to the left block of 2 by 2. Those four
    // lumas turn to white, 0xeb or 235, while the right half still says black, 0x10 or 16, though
    // the picture is now white there too.
    const std::string_view bytes = yuv.Convert(picture, std::array{PixelBox{1, 1, 2, 2}});
    EXPECT_EQ(std::string(bytes.substr(0, 8)), std::string("\xeb\xeb\x10\x10\xeb\xeb\x10\x10"));
}

}  // namespace
}  // namespace zendalo::content
