/*
 * Draws a place's background as one SVG picture from its entry in a table of places. PlaceSprite
 * joins the markup from back to front: the sky with its weather, three bands of ground, and then
 * the props, so that later layers cover earlier ones. The sky and the ground take their random
 * numbers from one generator in turn, so a draw added or moved in one changes what comes after it.
 * AddScenery shows the finished sprite over its parent.
 */
#include "kit/scenery.h"

#include "base/random.h"
#include "kit/ui.h"
#include "media/yaml.h"
#include "runtime/display.h"

namespace zendalo::content {
namespace {

constexpr float horizon = 800;

std::string SkyMarkup(const Yaml& place, Random& random) {
    const std::vector<std::string> colors = place["sky"].Texts();
    // The gradient ends at 0.62 of the height, 893 of 1440, a little below the horizon at 800, so
    // nearly its whole range shows above the land.
    std::string markup = fmt::format(
        R"x(<linearGradient id="sky" x2="0" y2=".62"><stop stop-color="{}"/><stop offset="1" stop-color="{}"/></linearGradient>)x"
        R"x(<rect width="2560" height="1440" fill="url(#sky)"/>)x",
        colors.at(0), colors.at(1));
    const std::string weather = place.Text("weather", "clouds");
    if (weather == "clouds") {
        for (const Vec2 at : {Vec2(300, 400), Vec2(1000, 300), Vec2(1750, 420), Vec2(2330, 520)}) {
            markup += CloudMarkup(at + Vec2(random.Float(-90, 90), random.Float(-40, 40)), random.Float(0.7f, 1.15f));
        }
    }
    const bool isBubbles = weather == "bubbles";
    // For weather other than these three the condition fails at once and no dots are drawn.
    for (int i = 0; i < 60 && (isBubbles || weather == "stars" || weather == "snow"); ++i) {
        const Vec2 at{random.Float(0, designSize.x), random.Float(0, horizon)};
        const float radius = random.Float(3, weather == "stars" ? 8 : 16);
        markup += fmt::format(R"(<circle cx="{}" cy="{}" r="{}" fill="#fff" opacity="{}"/>)", at.x, at.y, radius,
                              isBubbles ? 0.3f : 0.85f);
    }
    return markup;
}

std::string GroundMarkup(const Yaml& place, Random& random) {
    const std::vector<std::string> colors = place["ground"].Texts();
    const std::string land = place.Text("land", "hills");
    std::string markup;
    for (int band = 0; band < 3; ++band) {
        // The bands start at 800, 950 and 1280, and each later one is painted over the one before.
        // The sine's period is 380 times 2 pi, about 2390, so a band that swells shows roughly one
        // wave across the canvas.
        const float base = horizon + std::array{0.f, 150.f, 480.f}[band], phase = random.Float(0, 6);
        const bool isFlat = land == "floor" || (land == "shore" && band == 0);
        const float swell = isFlat ? 0 : std::array{70.f, 36.f, 30.f}[band];
        markup += HillsMarkup(
            0, designSize.x, [&](float x) { return base + swell * std::sin(x / 380 + phase); }, colors.at(band));
        for (int i = 0; i < 14 && land == "shore" && band == 0; ++i) {
            const Vec2 at{static_cast<float>(i) * 190, horizon + random.Float(25, 100)};
            markup += fmt::format(
                R"(<path d="M{} {}q20 -16 40 0t40 0" fill="none" stroke="#fff" stroke-width="7" opacity=".6"/>)", at.x,
                at.y);
        }
    }
    return markup;
}

}  // namespace

std::string CloudMarkup(Vec2 centre, float scale) {
    return fmt::format(R"x(<path transform="translate({} {}) scale({})" fill="#fff" opacity=".9" )x"
                       R"(d="M-130 50a50 50 0 0 1 8 -99a75 75 0 0 1 138 -32a58 58 0 0 1 88 36a48 48 0 0 1 16 95z"/>)",
                       centre.x, centre.y, scale);
}

std::string HillsMarkup(float left, float right, const std::function<float(float)>& heightAt, const std::string& fill) {
    constexpr int stride = 20;
    std::string path = fmt::format("M{} {}", left, designSize.y);
    // The last point falls on `right` only when the width is a multiple of the stride, as 2560 is
    // with 128 steps; from there the outline drops straight to the bottom.
    for (int x = static_cast<int>(left); x <= static_cast<int>(right); x += stride)
        path += fmt::format("L{} {:.1f}", x, heightAt(static_cast<float>(x)));
    return fmt::format(R"(<path d="{}V{}Z" fill="{}"/>)", path, designSize.y, fill);
}

Asset<Sprite> PlaceSprite(const std::string& name) {
    static const auto places = Yaml::LoadTable("resources/places");
    const Yaml& place = EntryOf(places, name, "place");
    // Seeded by the name alone, so a place looks the same each time.
    Random random(name);
    std::string markup = SkyMarkup(place, random);
    markup += GroundMarkup(place, random);
    for (const Yaml& prop : place["props"].Items()) {
        const std::vector<Yaml> fields = prop.Items();
        markup += prop.Blame([&] {
            return NotoMarkup(fields.at(0).Text(), {fields.at(1).Number(), fields.at(2).Number()},
                              fields.at(3).Number());
        });
    }
    return Svg(designSize, markup, {.pixelsPerUnit = 0.75f});
}

Object& AddScenery(Object& parent, const std::string& place) {
    Object& scenery = Spread(AddImage(parent, "Scenery", PlaceSprite(place)));
    scenery.Get<Image>().fit = Image::Fit::Cover;
    return scenery;
}

}  // namespace zendalo::content
