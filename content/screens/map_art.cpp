/*
 * Draws the pictures of the chapter map as SVG markup and turns them into sprites. The backgrounds
 * share one set of coordinates that spans the whole panel, and MapBackground cuts its window out
 * of it by moving the origin. Ground and road depend just on the place in the panel, so
 * neighbouring windows agree at their border. Sky, ground, road and props are joined in that
 * order, and later markup covers earlier. Chapter pads and gifts are small drawings of their own.
 */
#include "screens/map_art.h"

#include <numbers>

#include "base/random.h"
#include "kit/scenery.h"
#include "kit/ui.h"
#include "runtime/display.h"
#include "sessions/home/chapter_map.h"

namespace zendalo::content {
namespace {

using Map = HomeDynamicLoadManager;

// The length after which the drawing repeats. The colour stops in GroundMarkup fit only if it
// equals backgroundCount times backgroundWidth.
constexpr float panelWidth = Map::scrollViewContentWidth;

// Both lists need at least one name, because PropsMarkup takes its index modulo their size.
struct Land {
    std::array<unsigned, 3> ground;  ///< Far, middle and near.
    std::vector<const char*> tall, small;
    const char* inTheSky;
};

// One land for each background, in order from left to right. Names in `tall` are dealt out in turn
// by slot number, so a name listed twice turns up more often. An entry left out would still
// compile, but would have empty lists.
const std::array<Land, Map::backgroundCount> lands{{
    {{0xc9eba0, 0xb2e07c, 0x9ad466},
     {"deciduous-tree", "deciduous-tree", "evergreen-tree"},
     {"tulip", "blossom", "mushroom"},
     "sun"},
    {{0x9fd79a, 0x86c97f, 0x6db86c},
     {"evergreen-tree", "tent", "evergreen-tree", "deer"},
     {"mushroom", "hedgehog", "herb"},
     "bird"},
    {{0xe3e79a, 0xd3dc78, 0xbfcf62},
     {"tractor", "cow", "deciduous-tree", "sunflower"},
     {"carrot", "baby-chick", "sheaf-of-rice"},
     "kite"},
    {{0x7fd3ef, 0xfbe7b0, 0xf5d78e},
     {"palm-tree", "sailboat", "umbrella-on-ground", "palm-tree"},
     {"spiral-shell", "crab", "turtle"},
     "rainbow"},
    {{0xd5e8fa, 0xf4faff, 0xdfedfb},
     {"evergreen-tree", "snowman-without-snow", "evergreen-tree"},
     {"penguin", "snowflake", "sled"},
     "snowflake"},
    {{0xdcd0f5, 0xc7e8a6, 0xa9dc84},
     {"ferris-wheel", "circus-tent", "castle"},
     {"lollipop", "hibiscus", "balloon"},
     "balloon"},
}};

/// In the drawing, whose y runs downwards. Chapters before the first belong to the panel before.
Vec2 SlotPoint(int chapter) {
    // Asks for the chapter one panel further on and then takes that panel's width off again.
    // Chapter 0 thus becomes slotCount in the call, and the lookup gets no number below zero.
    const Vec2 place = Map::PositionOfChapter(chapter + Map::slotCount);
    return {place.x - panelWidth, designSize.y / 2 - place.y};
}

std::string GroundMarkup(float left, float right) {
    std::string markup;
    for (int band = 0; band < 3; ++band) {
        // Each land keeps its colour, and blends into the next around their border.
        constexpr float blend = 260;
        std::string stops;
        // Goes one land beyond each end, so the first and last borders blend as well. With six
        // lands, -1 wraps to land 5 and 6 wraps to land 0.
        for (int i = -1; i <= Map::backgroundCount; ++i) {
            const Color color = Color::Hex(lands[(i + Map::backgroundCount) % Map::backgroundCount].ground[band]);
            // Two stops of the same colour keep a land even between them. From 260 before a border
            // to 260 after it, the colour passes into the next land's.
            for (const float x : {blend, Map::backgroundWidth - blend}) {
                stops += fmt::format(
                    R"(<stop offset="{}" stop-color="{}"/>)",
                    (static_cast<float>(i + 1) + x / Map::backgroundWidth) / (Map::backgroundCount + 2), color);
            }
        }
        markup += fmt::format(
            R"(<linearGradient id="band{}" gradientUnits="userSpaceOnUse" x1="{}" x2="{}">{}</linearGradient>)", band,
            -Map::backgroundWidth, panelWidth + Map::backgroundWidth, stops);
        // One value per band, far to near. y runs downwards, so the far band with base 470 stands
        // highest. The wave counts must be whole numbers: then the height at panelWidth equals the
        // height at 0, and the last picture meets the first without a step.
        const float base = std::array{470.f, 590.f, 1290.f}[band], swell = std::array{45.f, 36.f, 30.f}[band],
                    waves = std::array{9.f, 7.f, 8.f}[band];
        const auto heightAt = [&](float x) {
            return base + swell * std::sin(2 * std::numbers::pi_v<float> * waves * x / panelWidth +
                                           static_cast<float>(2 * band));
        };
        markup += HillsMarkup(left, right, heightAt, fmt::format("url(#band{})", band));
    }
    return markup;
}

// Draws the whole road for every picture, from chapter 0 to slotCount + 1, so it runs on past both
// ends of the panel.
std::string RoadMarkup() {
    std::string path = fmt::format("M{} {}", SlotPoint(0).x, SlotPoint(0).y);
    for (int chapter = 1; chapter <= Map::slotCount + 1; ++chapter) {
        const Vec2 from = SlotPoint(chapter - 1), to = SlotPoint(chapter);
        // Both control points lie halfway across, at the heights of the two ends, so the road is
        // level at each slot and the pieces join smoothly. From (0, 100) to (200, 300) this gives
        // "C100 100 100 300 200 300".
        path += fmt::format("C{0} {1} {0} {2} {3} {2}", (from.x + to.x) / 2, from.y, to.y, to.x);
    }
    // The same path is stroked three times: a darker edge 14 lower, the surface, and the dashes
    // along the middle.
    return fmt::format(
        R"x(<g fill="none"><path d="{0}" transform="translate(0 14)" stroke="#dfba7c" stroke-width="124"/>)x"
        R"(<path d="{0}" stroke="#fff0cc" stroke-width="124"/><path d="{0}" stroke="#ecd3a0" stroke-width="14" stroke-dasharray="1 56"/></g>)",
        path);
}

std::string PropsMarkup(int index, float left) {
    const Land& land = lands.at(index);
    // The seed depends on the index alone, so each picture has its own fixed arrangement. Adding,
    // removing or reordering a draw changes what is drawn after it.
    Random random(index + 1);
    std::string markup = NotoMarkup(land.inTheSky, {left + 1720, 190}, 230);
    for (const float x : {620.f, 1230.f, 2150.f}) {
        const float y = random.Float(200, 320);
        markup += CloudMarkup({left + x, y}, random.Float(0.6f, 1));
    }
    // Tall things stand between the slots, on the far side of the road.
    const auto [first, last] = Map::chapterButtonCountsByHomeBackground.at(index);
    for (int slot = first; slot <= last; ++slot) {
        const float x = (SlotPoint(slot).x + SlotPoint(slot + 1).x) / 2, size = random.Float(260, 320);
        // The foot is 130 above the higher of the two slots, but never below 700. Slots at 600 and
        // 750 give 470, while slots at 900 and 1000 give 700 instead of 770.
        const float foot = std::min(std::min(SlotPoint(slot).y, SlotPoint(slot + 1).y) - 130, 700.f);
        // Something that would cross the right border is left out, because the next picture would
        // not draw its other half.
        if (x + size / 2 < left + Map::backgroundWidth)
            markup += NotoMarkup(land.tall[slot % land.tall.size()], {x, foot - size / 2}, size);
    }
    // Needs no `left`, which is 0 for the first picture.
    if (index == 0) markup += NotoMarkup("house-with-garden", {330, 520}, 460);
    for (int i = 0; i < 6; ++i) {
        // The braces matter: they fix the order of the two random draws from left to right, which
        // the arguments of an ordinary call would not.
        const Vec2 at{left + 200 + 430 * static_cast<float>(i) + random.Float(-60, 60), random.Float(1330, 1370)};
        markup += NotoMarkup(land.small[i % land.small.size()], at, 120);
    }
    return markup;
}

}  // namespace

// The index must be from 0 to backgroundCount - 1, as PropsMarkup looks the land up with at(),
// which throws for any other. Sky and ground reach 20 beyond the window on the left, and at least
// as far on the right.
Asset<Sprite> MapBackground(int index) {
    const float left = Map::backgroundWidth * static_cast<float>(index);
    const std::string skyMarkup = fmt::format(
        R"x(<linearGradient id="sky" x2="0" y2=".4"><stop stop-color="#7fcdff"/><stop offset="1" stop-color="#d3eeff"/>)x"
        R"x(</linearGradient><rect x="{}" width="2600" height="1440" fill="url(#sky)"/>)x",
        left - 20);
    const std::string markup =
        skyMarkup + GroundMarkup(left - 20, left + Map::backgroundWidth + 20) + RoadMarkup() + PropsMarkup(index, left);
    return Svg(designSize, markup, {.pixelsPerUnit = 0.75f, .origin = {left, 0}});
}

// Three ellipses on the same centre line: a shaded one 30 lower that serves as the rim, the top in
// the given colour, and a lighter inner area. The lowest point is 140 + 106 = 246, just inside the
// height of 250.
Asset<Sprite> ChapterPad(Color color) {
    return Svg(
        chapterPadSize,
        fmt::format(
            R"(<ellipse cx="165" cy="140" rx="160" ry="106" fill="{}"/><ellipse cx="165" cy="110" rx="160" ry="106" fill="{}"/>)"
            R"(<ellipse cx="165" cy="82" rx="112" ry="56" fill="{}"/>)",
            Shade(color), color, Tint(color, 0.3f)));
}

Asset<Sprite> WrappedGift(int variant) {
    constexpr std::array<std::pair<Color, Color>, 5> wrappings{
        {{lilac, sun}, {coral, paper}, {sky, sun}, {sun, coral}, {leaf, paper}}};
    // Variants repeat after five, so 7 gives the same colours as 2. The number is made unsigned
    // before the division, so a negative one still picks a valid entry.
    const auto [box, ribbon] = wrappings.at(variant % wrappings.size());
    return Svg(
        Vec2(240),
        fmt::format(
            R"(<rect x="36" y="108" width="168" height="124" rx="16" fill="{0}"/><rect x="36" y="112" width="168" height="26" fill="{1}"/>)"
            R"(<rect x="20" y="74" width="200" height="50" rx="14" fill="{0}"/><rect x="100" y="74" width="40" height="158" fill="{2}"/>)"
            R"(<path d="M120 70C96 6 40 14 56 52Q66 74 120 70C144 6 200 14 184 52Q174 74 120 70" fill="{2}" stroke="{3}" stroke-width="7"/>)"
            R"(<circle cx="120" cy="68" r="18" fill="{2}" stroke="{3}" stroke-width="6"/>)"
            R"(<g fill="#fff" opacity=".45"><circle cx="66" cy="166" r="9"/><circle cx="76" cy="206" r="9"/><circle cx="172" cy="170" r="9"/><circle cx="166" cy="208" r="9"/></g>)",
            box, Shade(box), ribbon, Shade(ribbon)));
}

}  // namespace zendalo::content
