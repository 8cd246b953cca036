// A delivery truck drives from stop to stop. At each one the child loads the goods of the stand into their shadows
// on the truck's bed, and the truck drives on with them.

#include "weekend/games/moving_puzzle.h"

#include <array>
#include <numeric>

#include "kit/game_kit.h"
#include "kit/hints.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = MovingPuzzleEQManager;

// Goods 210 wide at a pitch of 240 leave a gap of 30 between neighbouring shadows. AddStage uses
// the same size on the stand and on the bed, so a piece covers its own shadow exactly.
constexpr float goodsSize = 210, shadowPitch = 240, bedY = 40, bedCentreX = -130;
/// Where the truck stands still, from the middle of the screen, at the level of its wheels' feet.
constexpr Vec2 parked{110, -250};
// One move of the road strip is as long as one road tile, so both use roadWidth. awayLeft and
// awayRight are X values of the truck inside the scene, whereas parked is measured from the middle
// of the screen and needs stage::centre taken off before it is used there.
constexpr float roadWidth = 2560, awayLeft = -2300, awayRight = 2400;
/// The stops on the route card, which stands where the host would.
constexpr std::array<Vec2, 3> routeStops{
    {{stage::hostFeet.x, 110}, {stage::hostFeet.x, -90}, {stage::hostFeet.x, -290}}};

// Both fields hold names of Noto pictures. AddStage samples two, three or four of the goods by
// level, so each stop needs a list of at least four.
struct Stop {
    std::string sign;
    std::vector<std::string> goods;
};

// The keys are the names used in routes. AddStage and AddRouteCard look stops up with at(), which
// throws if a route names a key that is not here.
const std::map<std::string, Stop> stops{
    {"farm", {"sunflower", {"carrot", "red-apple", "ear-of-corn", "watermelon", "eggplant"}}},
    {"toys", {"teddy-bear", {"teddy-bear", "soccer-ball", "kite", "yo-yo", "game-die"}}},
    {"party", {"balloon", {"balloon", "wrapped-gift", "birthday-cake", "party-popper", "lollipop"}}},
    {"music", {"musical-keyboard", {"guitar", "trumpet", "violin", "saxophone", "banjo"}}},
    {"bakery", {"croissant", {"bread", "croissant", "doughnut", "cookie", "shortcake"}}},
};

/// The three stops of each level, in the order of the trip.
const std::array<std::array<const char*, 3>, 3> routes{{
    {"farm", "toys", "party"},
    {"bakery", "music", "toys"},
    {"party", "farm", "bakery"},
}};

// The cab's path holds two outlines, and the evenodd rule turns the inner one into a hole for the
// window. AddTruck adds the driver before this picture so that the face shows through the hole.
Asset<Sprite> TruckSprite() {
    const Color paint = coral, trim = Shade(coral);
    return Svg(
        {1240, 520},
        fmt::format(
            R"(<rect x="20" y="330" width="860" height="120" rx="20" fill="{0}" stroke="{1}" stroke-width="10"/>)"
            R"(<rect x="20" y="120" width="34" height="230" rx="12" fill="{1}"/>)"
            R"(<path fill-rule="evenodd" d="M880 450V170Q880 120 930 120H1070Q1120 120 1150 180L1220 320V450Z)"
            R"(M930 170H1060Q1085 170 1100 200L1150 300H930Z" fill="{2}" stroke="{3}" stroke-width="10"/>)"
            R"(<rect x="1190" y="360" width="40" height="40" rx="10" fill="{4}"/>)"
            R"(<rect x="60" y="372" width="780" height="20" rx="10" fill="#fff" opacity=".5"/>)",
            paint, trim, sky, Shade(sky), sun));
}

// The bar across the hub makes the turning visible: the two circles alone would look the same at
// every angle.
Asset<Sprite> WheelSprite() {
    return Svg({180, 180},
               fmt::format(R"(<circle cx="90" cy="90" r="84" fill="{}"/><circle cx="90" cy="90" r="40" fill="{}"/>)"
                           R"(<rect x="84" y="56" width="12" height="68" fill="{}"/>)",
                           ink, pebble, white));
}

Asset<Sprite> RoadSprite() {
    std::string markup = fmt::format(
        R"(<rect y="60" width="{0}" height="170" fill="#8d8f9c"/><rect y="40" width="{0}" height="24" fill="#c9cbd6"/>)",
        roadWidth);
    // Dashes start at 40, 280 and so on up to 2440. The last is 120 long and ends exactly at 2560,
    // so the tile's edge cuts none of them.
    for (int x = 40; static_cast<float>(x) < roadWidth; x += 240)
        markup += fmt::format(R"(<rect x="{}" y="138" width="120" height="16" rx="8" fill="#fff"/>)", x);
    // Four stretches of 640 fill the 2560 of a tile: trees stand at 180, 820, 1460 and 2100, and
    // the next tile's first one comes at 2740. Because four is even, the two kinds of tree keep
    // alternating across the seam.
    for (int stretch = 0; 180.f + 640.f * static_cast<float>(stretch) < roadWidth; ++stretch) {
        const float x = 180.f + 640.f * static_cast<float>(stretch);
        markup += NotoMarkup(stretch % 2 == 0 ? "deciduous-tree" : "evergreen-tree", {x, -80}, 220);
        markup += NotoMarkup("house-with-garden", {x + 330, -50}, 170);
    }
    // Trees and houses are centred above zero, so the picture starts at -190. Its height of 420
    // then reaches down to 230, the lower edge of the road (60 + 170).
    return Svg({roadWidth, 420}, markup, {.origin = {0, -190}});
}

/// The strip of road, trees and houses: it moves on to the next stop at the cues "0" and "1".
Animator& AddRoad(Object& scene) {
    Object& road = AddNode(scene, "Road", parked - stage::centre + Vec2(0, 100));
    Object& strip = AddNode(road, "Strip", {roadWidth, 0});
    const Asset<Sprite> tile = RoadSprite();
    // One tile is in the middle at each stop: the strip at 2560 brings tile -1 to 0, at 0 it shows
    // tile 0, and at -2560 it brings tile 1 there.
    for (int i = -1; i <= 1; ++i)
        AddImage(strip, fmt::format("Tile {}", i), tile, {roadWidth * static_cast<float>(i), 0});
    const auto scroll = [](float from, float to, float seconds) {
        return Clip().Animate("Strip", X, {{0, from}, {seconds, to, Ease::Smooth}});
    };
    // The cues "0" and "1" also start the "Leaving" states in AddDriving, and the 2 and 2.5
    // seconds here equal the first two driveSeconds there. Change them together, or road and truck
    // no longer finish at the same time.
    States states;
    states.Add("At The First", Clip().Hold("Strip", X, roadWidth)).When("0", "To The Second");
    states.Add("To The Second", scroll(roadWidth, 0, 2)).Then("At The Second");
    states.Add("At The Second").When("1", "To The Third");
    states.Add("To The Third", scroll(0, -roadWidth, 2.5f)).Then("At The Third");
    states.Add("At The Third");
    return states.AttachTo(road);
}

Object& AddTruck(Object& scene, const Character& driver) {
    Object& truck = AddNode(scene, "Truck", parked - stage::centre);
    truck.anchoredPosition.x = awayLeft;
    driver.AddTo(truck, {470, 170}, 0.55f, Face::Happy);
    AddImage(truck, "Body", TruckSprite(), {0, 250});
    // AddDriving finds the wheels by name and builds these names from the same three numbers, so
    // the two lists must stay alike.
    for (const float x : {-360.f, -130.f, 440.f}) AddImage(truck, fmt::format("Wheel {}", x), WheelSprite(), {x, 60});
    return truck;
}

/// The goods' outline filled with one dark colour.
Asset<Sprite> ShadowSprite(const std::string& goods) {
    constexpr float size = 288;
    // The flood gives one flat colour and the composite keeps it only where the drawing has alpha.
    // The raw strings need their x delimiter because the markup contains a bracket followed by a
    // quote, which would end a plain one.
    return Svg(Vec2(size),
               fmt::format(R"x(<filter id="flat"><feFlood flood-color="#55606e"/>)x"
                           R"x(<feComposite in2="SourceAlpha" operator="in"/></filter><g filter="url(#flat)">{}</g>)x",
                           NotoMarkup(goods, Vec2(size / 2), size)));
}

/// The goods of a stop: on its stand, and as shadows on the truck's bed.
void AddStage(GameKit& kit, Manager& manager, const Round& round) {
    // The level picks the route and the round's index picks the stop on it: level 0 with index 1
    // gives "toys".
    const Stop& stop = stops.at(routes.at(static_cast<int>(round.level)).at(round.index));
    const int count = round.ByLevel(2, 3, 4);
    std::vector<std::string> goods = kit.random.Sample(stop.goods, count);
    const std::vector<Vec2> shadows = Row(count, shadowPitch, {bedCentreX, bedY});
    // A shuffled list of places, so that the order on the stand tells nothing about the order on
    // the bed. With three goods and {2, 0, 1}, goods 0 lies in the third place, goods 1 in the
    // first and goods 2 in the second.
    std::vector<int> onStand(count);
    std::iota(onStand.begin(), onStand.end(), 0);
    kit.random.Shuffle(onStand);
    const std::vector<Vec2> places = Row(count, round.ByLevel(560.f, 440.f, 380.f), stage::trayCentre + Vec2(0, 8));

    Object& sign = AddImage(round.object, "Sign", DiscSprite(white), {-640, 300}, Vec2(200));
    AddImage(sign, "Picture", Noto(stop.sign), {}, Vec2(140));
    Play(sign, PopIn());
    // Beside this stop on the route card.
    Object& here =
        AddImage(round.object, "Here", Noto("delivery-truck"), routeStops.at(round.index) + Vec2(100, 45), Vec2(100));
    Play(here, PopIn() + Rock("", 6, 0.8f));
    Object& stand = round.Tray();
    Play(stand, Fade("", 0, 1, 0.3f));
    std::vector<const Object*> pieces;
    for (int i = 0; i < count; ++i) {
        Object& spot = AddNode(round.object, fmt::format("Spot {}", i), shadows[i], Vec2(goodsSize + 40));
        AddBox(spot);
        // The coloured picture lies under a shadow of the same size and outline, so it comes into
        // view when the shadow is taken away.
        AddImage(spot, "Loaded", Noto(goods[i]), {}, Vec2(goodsSize));
        Object& shadow = AddImage(spot, "Shadow", ShadowSprite(goods[i]), {}, Vec2(goodsSize));
        Play(shadow, Fade("", 0, 1, 0.4f, 0.2f));

        const Vec2& at = places.at(onStand[i]);
        Object& element = round.Element(at, Vec2(goodsSize), true);
        Play(AddImage(element, "Goods", Noto(goods[i]), {}, Vec2(goodsSize)), PopIn("", 0.1f * static_cast<float>(i)));
        auto& piece = element.Add<MovingPuzzleEQObject>();
        piece.mPManager = manager;
        piece.defaultArea = stand;
        // Goods i fits spot i alone, wherever the shuffle has put it on the stand.
        piece.answerAreas = {spot};
        piece.thisDefaultImage = shadow;
        pieces.push_back(&element);
    }
    Hidden(AddBurst(round.object, "Cheer", {bedCentreX, bedY}, 700, 22));
    // Only the first stop of a level explains the game; the later ones start without voice or
    // hand.
    if (round.index == 0) {
        kit.Instruct(round.object, 0.6f);
        AddPieceDragHint(round.object, pieces, DragSide::Up, 1);
    }
}

/// The truck and the loaded stops drive at the cues of the script; the stands fade as the truck leaves them.
Animator& AddDriving(GameKit& kit, const std::deque<Round>& rounds) {
    // Several levels have a round with the same index. The clips are built before a level is
    // played, so they name the rounds of all levels, by paths that start below the area.
    const auto roundsAt = [&](int index) {
        std::vector<std::string> paths;
        for (const Round& round : rounds) {
            if (round.index == index) paths.push_back(round.object.Parent()->name + "/" + round.object.name);
        }
        return paths;
    };
    // Two turns a second make 4, 5 and 6 whole turns in 2, 2.5 and 3 seconds. The wheels therefore
    // end upright, and the next drive can start again from 0 without a jump.
    const auto wheels = [](float seconds) {
        constexpr float turnsASecond = 2;
        Clip clip;
        for (const float x : {-360.f, -130.f, 440.f})
            clip.Animate(fmt::format("Scene/Truck/Wheel {}", x), Angle,
                         {{0, 0}, {seconds, -360 * turnsASecond * seconds, Ease::Linear}});
        return clip;
    };
    const auto drive = [&](float from, float to, float seconds, int carried) {
        Clip clip =
            Clip().Animate("Scene/Truck", X, {{0, from}, {seconds, to, from < parked.x ? Ease::Out : Ease::In}});
        // The rounds are not children of the truck, so each is moved by the same distance, to -
        // from. With none (-1) no index matches, and the truck drives alone.
        for (const std::string& path : roundsAt(carried)) {
            clip.Animate(path, X, {{0, 0}, {seconds, to - from, Ease::In}});
            clip.Animate(path + "/Tray", Opacity, {{0, 1}, {0.3f, 0}});
            clip.Animate(path + "/Sign", Opacity, {{0, 1}, {0.3f, 0}});
            clip.Animate(path + "/Here", Opacity, {{0, 1}, {0.3f, 0}});
        }
        return clip + wheels(seconds);
    };
    const auto cheer = [&](int index) {
        // Two hops, 60 and then 40 high. The last key returns to the parked height, which the
        // driving clips leave alone because they move X only.
        Clip clip = Clip().Animate("Scene/Truck", Y,
                                   {{0, parked.y - stage::centre.y},
                                    {0.25f, parked.y - stage::centre.y + 60, Ease::Out},
                                    {0.5f, parked.y - stage::centre.y, Ease::In},
                                    {0.75f, parked.y - stage::centre.y + 40, Ease::Out},
                                    {1, parked.y - stage::centre.y, Ease::In}});
        for (const std::string& path : roundsAt(index)) clip = clip + Shown(path + "/Cheer", true);
        return clip;
    };
    const float stopX = parked.x - stage::centre.x, leftX = awayLeft, rightX = awayRight;
    constexpr int none = -1;
    // For the first trip: "Away" waits for "First", "Coming 1" leads to "Loading 1", "FirstClear"
    // starts "Cheering 1", then "Loaded 1" waits for "0", and "Leaving 1" ends in "Gone 1", which
    // waits for "Second". State names count from 1, the leaving cues from 0.
    States states;
    // The truck comes for each of the three rounds, is loaded, cheers, and takes the round away but for the last.
    const std::array<const char*, 3> trips{"First", "Second", "Third"};
    const std::array<float, 3> driveSeconds{2, 2.5f, 3};
    states.Add("Away", Clip().Hold("Scene/Truck", X, leftX)).When(trips[0], "Coming 1");
    for (int i = 0; i < std::ssize(trips); ++i) {
        const auto state = [&](const char* what, int trip) { return fmt::format("{} {}", what, trip + 1); };
        states.Add(state("Coming", i), drive(leftX, stopX, driveSeconds[i], none)).Then(state("Loading", i));
        states.Add(state("Loading", i)).When(fmt::format("{}Clear", trips[i]), state("Cheering", i));
        states.Add(state("Cheering", i), cheer(i)).Then(state("Loaded", i));
        AnimatorState& loaded = states.Add(state("Loaded", i));
        // The third truck stays where it is, loaded. Stopping here also keeps trips[i + 1] below
        // within the array.
        if (i + 1 == std::ssize(trips)) break;
        loaded.When(std::to_string(i), state("Leaving", i));
        states.Add(state("Leaving", i), drive(stopX, rightX, driveSeconds[i], i)).Then(state("Gone", i));
        // The truck left on the right and is put back on the left while it is away, so it enters
        // from the left each time.
        states.Add(state("Gone", i), Clip().Hold("Scene/Truck", X, leftX)).When(trips[i + 1], state("Coming", i + 1));
    }
    return states.AttachTo(kit.area);
}

Object& AddRouteCard(Object& parent, Level level) {
    Object& card = Hidden(AddCard(parent, fmt::format("Route {}", Constants::levels.at(static_cast<int>(level))),
                                  {stage::hostFeet.x, -90}, {300, 660}, white, 60));
    AddImage(card, "Line", PlateSprite(sand, 10), {0, 0}, {22, 440});
    const auto& route = routes.at(static_cast<int>(level));
    for (int i = 0; i < 3; ++i) {
        // The card's centre is at -90, so the discs at 200, 0 and -200 come to 110, -90 and -290,
        // the heights in routeStops. Move one and the other must follow, or the little truck
        // stands beside the wrong place.
        Object& stop =
            AddImage(card, fmt::format("Stop {}", i), DiscSprite(Tint(sky, 0.7f)), {0, 200 - 200.f * i}, Vec2(170));
        AddImage(stop, "Sign", Noto(stops.at(route[i]).sign), {}, Vec2(120));
    }
    return card;
}

// The order of building matters: the scene, road and truck come first, then the rounds, and last
// the driving clips, which address all of these by name.
void MovingDay(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::Discrimination,
                                          .invitation = "moving_puzzle_invitation",
                                          .instruction = "moving_puzzle",
                                          .sounds = {"", "correct", "miss"}});
    Object& scene = AddCard(kit.area, "Scene", stage::centre, stage::size, Tint(sky, 0.7f), 72);
    // The truck and the road tiles reach far past the card, and the mask trims them to it.
    scene.Add<Mask>();
    AddImage(scene, "Grass", PlateSprite(Tint(leaf, 0.35f), 40), {0, -210}, {stage::size.x, 440});
    manager.backGroundAnim.emplace_back(AddRoad(scene));
    AddTruck(scene, brief.cast.at(0));

    // One hidden card for each level, added in the order of the levels.
    for (const Level level : {Level::A, Level::B, Level::C})
        manager.miniCamera.emplace_back(AddRouteCard(kit.area, level));
    const std::deque<Round>& rounds = kit.Rounds(3);
    manager.isRandomSort = false;  // The trip has its order.
    for (const Round& round : rounds) AddStage(kit, manager, round);
    manager.backGroundAnim.emplace_back(AddDriving(kit, rounds));
}

const GameRecipe recipe("moving_puzzle", MovingDay);

}  // namespace
}  // namespace zendalo::content
