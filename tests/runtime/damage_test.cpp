/*
 * Checks which parts of a picture ChangedAreas reports as different between two draw lists. Each
 * case paints its quads before and after with ListOf, may alter a texture in between, and hands
 * both lists to ChangedAreas. The answer is held between two bounds: places that must be covered,
 * and a budget of pixels and rectangles. Neither bound would do alone, since the whole target
 * covers everything and an empty answer costs nothing.
 */
#include "runtime/damage.h"

#include "runtime/painter.h"
#include "runtime/stage.h"

namespace zendalo::testing {
namespace {

/// A quad of a texture, back to front, on a target of 100 by 100 pixels.
struct Quad {
    std::shared_ptr<const Texture> texture;
    Rect area;
    Color color = white;
};

// Paints in the order of the vector, so a later quad lies over an earlier one, and swapping two
// entries swaps their depth.
DrawList ListOf(const std::vector<Quad>& quads) {
    return Painter::PaintOnly({100, 100}, [&](Painter& painter) {
        for (const Quad& quad : quads) painter.Quad(quad.texture, quad.area, quad.color);
    });
}

Rect Square(Vec2 at, float side = 10) { return {at, at + side}; }

// Each side is clamped before multiplying: a rectangle turned inside out both ways, say -5 by -5,
// would otherwise count as 25 pixels.
float AreaOf(const Rect& rect) { return std::max(rect.Size().x, 0.f) * std::max(rect.Size().y, 0.f); }

TEST(ChangedAreas, CoverWhatCameWentOrChangedAndLittleElse) {
    const auto red = std::make_shared<LiveTexture>(), blue = std::make_shared<LiveTexture>();
    const Quad ground{red, {{0, 0}, {100, 100}}};
    // Text: many small quads of one texture in one batch.
    std::vector<Quad> words{ground};
    // Twenty words a row, five pixels apart and four wide, so a pixel of ground shows between
    // neighbours.
    for (int i = 0; i < 200; ++i) words.push_back({blue, Square({i % 20 * 5.f, i / 20 * 5.f}, 4)});
    std::vector<Quad> oneWordGrey = words;
    // Index 0 is the ground, so this is the word made at i = 56: column 16, row 2, at (80, 10).
    oneWordGrey[57].color = Color::Grey(0.5f);
    std::vector<Quad> scattered{ground}, scatteredMoved{ground};
    std::vector<Rect> scatteredPlaces;
    // Twenty separate changes are more than the sixteen rectangles a case allows by default, so
    // some have to share one.
    for (int i = 0; i < 20; ++i) {
        scattered.push_back({blue, Square({i % 5 * 20.f, i / 5 * 20.f}, 4)});
        scatteredMoved.push_back({blue, Square({i % 5 * 20.f + 3, i / 5 * 20.f}, 4)});
        scatteredPlaces.insert(scatteredPlaces.end(), {scattered.back().area, scatteredMoved.back().area});
    }
    // A row of figures down the diagonal that overlap one another, as a cast standing close: each stirs, and the
    // rectangle around them all would be far larger than they are.
    std::vector<Quad> cast{ground}, castStirred{ground};
    std::vector<Rect> castPlaces;
    // One rectangle around them all would be 83 by 82, or 6806 pixels, while the case allows 2880.
    for (int i = 0; i < 10; ++i) {
        cast.push_back({blue, Square({i * 8.f, i * 8.f})});
        castStirred.push_back({blue, Square({i * 8.f + 1, i * 8.f})});
        castPlaces.insert(castPlaces.end(), {cast.back().area, castStirred.back().area});
    }
    // Too many moving pictures to follow one by one: they are taken on a grid, coarser until few rectangles do.
    std::vector<Quad> crowd{ground}, crowdMoved{ground};
    std::vector<Rect> crowdPlaces;
    // The remainders strew the squares without a random source, so each run sees the same crowd: i
    // = 3 gives a square of side 6 at (21, 69).
    for (int i = 0; i < 100; ++i) {
        const Vec2 at{static_cast<float>(i * 37 % 90), static_cast<float>(i * 53 % 90)};
        crowd.push_back({blue, Square(at, 3 + i % 7)});
        crowdMoved.push_back({blue, Square(at + Vec2(3, 2), 3 + i % 7)});
        crowdPlaces.insert(crowdPlaces.end(), {crowd.back().area, crowdMoved.back().area});
    }
    // These overlap in the five-pixel square at (15, 15), the one place where their order in depth
    // shows.
    const Quad a{blue, Square({10, 10})}, b{red, Square({15, 15})};

    struct Case {
        const char* what;
        std::vector<Quad> before, after;
        std::vector<Rect> covered;  ///< must lie within the areas
        float mostPixels;
        // Runs after the first list is painted and before the second.
        std::function<void()> between = nullptr;
        std::size_t mostRectangles = 16;
    };
    // The budgets leave a pixel of margin on each side: a square of side 10 may cost 12 * 12 =
    // 144, and the move by one pixel, whose union is 11 by 11, may cost 13 * 13.
    const std::vector<Case> cases{
        {"nothing", {ground, a}, {ground, a}, {}, 0},
        {"a quad that moved", {ground, a}, {ground, {blue, Square({50, 60})}}, {a.area, Square({50, 60})}, 2 * 144},
        // Its outline takes three rectangles, two of them a pixel thin, and each is a draw of everything there.
        {"a quad that moved by a pixel",
         {ground, a},
         {ground, {blue, Square({11, 11})}},
         {a.area, Square({11, 11})},
         13 * 13,
         nullptr,
         1},
        {"a quad that came", {ground}, {ground, a}, {a.area}, 144},
        {"a quad that went", {ground, a, b}, {ground, b}, {a.area}, 144},
        {"a quad that was turned grey", {ground, a, b}, {ground, {blue, a.area, Color::Grey(0.5f)}, b}, {a.area}, 144},
        {"two quads that changed places in depth", {ground, a, b}, {ground, b, a}, {Square({15, 15}, 5)}, 144},
        {"a word of a text", words, oneWordGrey, {words[57].area}, 100},
        {"a texture whose pixels changed",
         {ground, a, {red, Square({70, 70})}},
         {ground, a, {red, Square({70, 70})}},
         {{{0, 0}, {100, 100}}},
         100 * 100,
         [&] { red->Show(Picture(1, 1)); }},
        {"twenty quads far apart", scattered, scatteredMoved, scatteredPlaces, 100 * 100},
        {"ten quads that overlap down the diagonal", cast, castStirred, castPlaces, 10 * 2 * 144},
        {"a hundred quads that all moved", crowd, crowdMoved, crowdPlaces, 100 * 100},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // This list must exist before the texture changes; painted afterwards, both lists would be
        // made from the same pixels.
        const DrawList before = ListOf(test.before);
        if (test.between) test.between();
        const DrawList after = ListOf(test.after);
        const std::vector<Rect> areas = ChangedAreas(before, after);
        EXPECT_LE(areas.size(), test.mostRectangles);
        float pixels = 0;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            pixels += AreaOf(areas[i]);
            EXPECT_EQ(areas[i].min, glm::round(areas[i].min)) << "whole pixels";
            EXPECT_EQ(areas[i].max, glm::round(areas[i].max));
            // As no two areas may overlap, the sum above counts a pixel once, and overlaps cannot
            // hide in the budget.
            for (std::size_t j = i + 1; j < areas.size(); ++j)
                EXPECT_LE(AreaOf(areas[i].Intersection(areas[j])), 0) << "areas " << i << " and " << j << " overlap";
        }
        EXPECT_LE(pixels, test.mostPixels);
        for (const Rect& rect : test.covered) {
            // Samples pixel centres: an edge from 10 to 20 is tried at 10.5 up to 19.5, clear of
            // the borders between areas.
            for (float x = rect.min.x + 0.5f; x < rect.max.x; ++x) {
                for (float y = rect.min.y + 0.5f; y < rect.max.y; ++y) {
                    // A failure here leaves the whole test, so later cases do not run and one gap
                    // is not reported pixel by pixel.
                    ASSERT_TRUE(std::ranges::any_of(areas, [&](const Rect& area) { return area.Contains({x, y}); }))
                        << "the pixel at " << x << ", " << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zendalo::testing
