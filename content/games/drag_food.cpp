// A row of hungry dishes with faces. The child gives each of them one of the foods on the tray, which the option
// "foods" can name from the Noto set.

#include "weekend/games/drag_food.h"

#include "kit/game_kit.h"
#include "runtime/layout.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = DragFoodEQManager;

// The row's resting point. The mouths of each round are placed from it, and the hops return to its
// y, so the dishes, their drop areas and their bounce stay in step only while all of them use this
// value.
constexpr Vec2 dishesCentre = stage::centre + Vec2(0, -40), dishSize{330, 370};
/// A food rests over a dish's mouth, and is taken anywhere on the dish.
constexpr Vec2 mouth{0, -95}, dishDropSize{320, 360};
constexpr float dishSpacing = 380, foodSize = 180;
// At 230 the element is 50 wider than the food picture it carries, which leaves 25 on each side.
constexpr Vec2 foodElementSize{230};

const std::vector<std::string> foodNames{"red-apple", "banana", "strawberry", "doughnut",
                                         "cupcake",   "cookie", "carrot",     "watermelon"};

/// How many dishes each round of a level has.
constexpr std::array<std::array<int, 3>, 3> dishCounts{{{2, 2, 3}, {3, 4, 4}, {4, 5, 5}}};

/// A plate with a face and something of its own on top, drawn on 330 by 370 with the plate's middle at (165, 205).
struct DishLook {
    Color paint;
    // SVG fragments pasted as they are into the plate's picture. The rim is drawn beneath the
    // inner disc, the top and eyes above it, and an empty rim simply adds nothing.
    std::string rim, top, eyes;
};

// Sets twelve dots 30 degrees apart on a circle of radius 140 about the plate's middle. With
// radius 9 they span 131 to 149, between the inner disc's edge at 115 and the plate's at 152. For
// i = 3 the angle is a quarter turn, giving (165, 345).
std::string Dots(Color color) {
    std::string dots;
    for (int i = 0; i < 12; ++i) {
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 6;
        dots += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="9" fill="{}"/>)", 165 + 140 * std::cos(angle),
                            205 + 140 * std::sin(angle), color);
    }
    return dots;
}

// Each set of eyes is centred on x = 125 and x = 205, 40 to either side of the plate's middle, so
// the sets can be exchanged between looks without touching the cheeks or mouth.
const std::string roundEyes =
    R"(<ellipse cx="125" cy="185" rx="17" ry="22" fill="#4a3b2f"/><ellipse cx="205" cy="185" rx="17" ry="22" fill="#4a3b2f"/>)"
    R"(<circle cx="131" cy="177" r="7" fill="#fff"/><circle cx="211" cy="177" r="7" fill="#fff"/>)";
const std::string happyEyes =
    R"(<path d="M105 190q20 -26 40 0M185 190q20 -26 40 0" fill="none" stroke="#4a3b2f" stroke-width="9" stroke-linecap="round"/>)";
const std::string starryEyes =
    R"(<circle cx="125" cy="185" r="24" fill="#fff" stroke="#4a3b2f" stroke-width="5"/><circle cx="205" cy="185" r="24" fill="#fff" stroke="#4a3b2f" stroke-width="5"/>)"
    R"(<circle cx="130" cy="189" r="12" fill="#4a3b2f"/><circle cx="200" cy="189" r="12" fill="#4a3b2f"/>)";

// Values follow the field order of DishLook. Rim, top and eyes are all strings, so swapping two of
// them still compiles and only shows up as a wrongly layered picture.
std::vector<DishLook> DishLooks() {
    return {
        {coral, Dots(white),
         R"(<path d="M125 70l40 22l40 -22v50l-40 -22l-40 22z" fill="#ff5c8a" stroke="#d94472" stroke-width="5" stroke-linejoin="round"/><circle cx="165" cy="96" r="12" fill="#ffd1dc"/>)",
         roundEyes},
        {sky, "",
         R"(<path d="M80 105l10 -75l55 50zM250 105l-10 -75l-55 50z" fill="#3d8fd1" stroke="#2f74ad" stroke-width="5" stroke-linejoin="round"/>)",
         happyEyes},
        {leaf, Dots(Tint(leaf, 0.5f)),
         R"(<path d="M165 68v-35" stroke="#5a8f3a" stroke-width="8"/><path d="M165 40q-45 -30 -60 5q35 15 60 -5zM165 40q45 -30 60 5q-35 15 -60 -5z" fill="#8fd16b" stroke="#5a8f3a" stroke-width="5"/>)",
         starryEyes},
        {lilac, "",
         R"(<path d="M130 72l-20 -45M200 72l20 -45" stroke="#7a62b0" stroke-width="7" stroke-linecap="round"/><circle cx="108" cy="24" r="14" fill="#ffb92e"/><circle cx="222" cy="24" r="14" fill="#ffb92e"/>)",
         roundEyes},
        {sun, Dots(white),
         R"(<path d="M110 75h110l-10 -40l-25 20l-20 -35l-20 35l-25 -20z" fill="#ffd54f" stroke="#e0a82e" stroke-width="5" stroke-linejoin="round"/>)",
         happyEyes},
        {Color::Hex(0x4dc3b5), "",
         R"(<ellipse cx="165" cy="60" rx="70" ry="40" fill="#fff" stroke="#d9cbb0" stroke-width="5"/><rect x="120" y="70" width="90" height="28" rx="6" fill="#fff" stroke="#d9cbb0" stroke-width="5"/>)",
         starryEyes},
    };
}

// Later shapes cover earlier ones: ground shadow, darker disc, plate, rim, inner disc, top, eyes,
// then cheeks and mouth. The darker disc sits 7 lower than the plate of the same radius, so only a
// crescent of it shows as the plate's thickness.
Asset<Sprite> DishSprite(const DishLook& look) {
    return Svg(
        dishSize,
        fmt::format(
            R"(<ellipse cx="165" cy="355" rx="120" ry="14" fill="#000" opacity="0.12"/>)"
            R"(<circle cx="165" cy="212" r="152" fill="{0}"/><circle cx="165" cy="205" r="152" fill="{1}"/>)"
            R"({2}<circle cx="165" cy="205" r="112" fill="{3}" stroke="{0}" stroke-width="6"/>{4}{5})"
            R"(<ellipse cx="100" cy="228" rx="18" ry="11" fill="#ff9db0" opacity="0.7"/>)"
            R"(<ellipse cx="230" cy="228" rx="18" ry="11" fill="#ff9db0" opacity="0.7"/>)"
            R"(<path d="M128 235q37 62 74 0z" fill="#8a3b3b" stroke="#4a3b2f" stroke-width="6" stroke-linejoin="round"/>)"
            R"(<ellipse cx="165" cy="258" rx="18" ry="9" fill="#ff8a9a"/>)",
            Shade(look.paint), look.paint, look.rim, Tint(look.paint, 0.8f), look.top, look.eyes),
        {.border = 4});
}

// Keeps the order of the lines, so the Korean and English lists made from the same lines match
// index by index.
std::vector<Asset<AudioClip>> Voices(const std::vector<Line>& lines, Language language) {
    std::vector<Asset<AudioClip>> clips;
    for (const Line& line : lines) clips.push_back(line.Voice(language));
    return clips;
}

void AddRound(GameKit& kit, const Round& round, Manager& manager, const RowLayout& row) {
    // The level picks the row and the round's index the column: level value 1 with index 2 gives 4
    // dishes. Either one out of range throws.
    const int count = dishCounts.at(static_cast<int>(round.level)).at(round.index);
    round.object.name += fmt::format(" for {}", count);  // The manager reads the number of dishes from it.
    std::vector<Ref<Object>> mouths;
    for (int i = 0; i < count; ++i) {
        Object& place =
            AddNode(round.object, fmt::format("Mouth {}", i), dishesCentre + Vec2(row.PlaceOf(i, count), 0) + mouth);
        // The node stands at the mouth, where the food comes to rest, 95 below the dish's middle.
        // The opposite offset moves the box back up, so a drop anywhere on the dish counts.
        AddBox(place, dishDropSize).offset = -mouth;
        mouths.push_back(place);
    }
    std::vector<const Object*> pieces;
    // There are as many foods as dishes, and i only staggers their entrance: the third food pops
    // in after 0.2 seconds.
    for (int i = 0; const Vec2 at : Row(count, 300, stage::trayCentre + Vec2(0, 7))) {
        Object& element = round.Element(at, foodElementSize, true);
        AddImage(element, "Food", manager.foods.at(0), {}, Vec2(foodSize));
        Play(element, PopIn("Food", 0.1f * static_cast<float>(i++)));
        auto& piece = element.Add<DragFoodEQObject>();
        piece.defaultArea = manager.tray;
        // Every food accepts every mouth of its round, so no food is tied to one dish here.
        piece.answerAreas = mouths;
        piece.placedEffect = Hidden(AddBurst(element, "Burst", {}, 220, 8));
        pieces.push_back(&element);
    }
    if (!round.mayBeFirst) return;
    Object& guide = Hidden(AddNode(round.object, "Guide"));
    kit.Instruct(guide, 0.3f);
    AddPieceDragHint(guide, pieces, DragSide::Up, 0.8f);
}

/// The dishes bounce with hunger at "begin", and with joy at "end", once the food is gone.
void AddDishMoves(GameKit& kit, const std::deque<Round>& rounds) {
    // Builds one resting key and then a peak and a landing for each hop. A landing also serves as
    // the start of the next hop: 3 hops in 1.5 seconds peak at 0.25, 0.75 and 1.25 and land at
    // 0.5, 1 and 1.5. Heights are absolute, not relative to the current position.
    const auto hopping = [](float height, int hops, float seconds) {
        std::vector<Key> keys{{0, dishesCentre.y}};
        for (int hop = 0; hop < hops; ++hop) {
            const float start = seconds * static_cast<float>(hop) / static_cast<float>(hops);
            keys.push_back({start + seconds / hops / 2, dishesCentre.y + height, Ease::Out});
            keys.push_back({start + seconds / hops, dishesCentre.y, Ease::In});
        }
        return Clip().Animate("Dishes", Y, keys);
    };
    States states;
    states.Add("Waiting", Shown("Hearts", false)).When("begin", "Hungry").When("end", "Full");
    // The hops last as long as the manager's serving time, while the sway takes one second and
    // ends upright. The guides are shown only in the state that follows, after this clip.
    states
        .Add("Hungry", hopping(40, 2, Manager::servingSeconds) + Shown("Hearts", false) +
                           Clip().Animate("Dishes", Angle, {{0, 0}, {0.25f, 3}, {0.5f, -3}, {0.75f, 3}, {1, 0}}))
        .Then("Served");
    states.Add("Served", ShownGuides(rounds, true)).When("end", "Full");
    states.Add("Full", hopping(90, 3, 1.5f) + Shown("Hearts", true) + ShownGuides(rounds, false))
        .When("begin", "Hungry")
        .When("end", "Waiting", 0);
    // The clips name "Dishes" and "Hearts" by path, so the states belong on the area that holds
    // both nodes, and renaming either node means changing the clips too.
    states.AttachTo(kit.area);
}

void FeedTheDishes(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::Numerical,
                                          .invitation = "feed_the_dishes_invitation",
                                          .instruction = "feed_the_dishes",
                                          .sounds = {"munch", "", "", ""}});
    const std::vector<std::string> foods = brief.options.Has("foods") ? brief.options["foods"].Texts() : foodNames;
    // Five is also the largest number of dishes in a round.
    if (foods.size() < 5) throw std::runtime_error("the dishes need at least five foods");
    for (const std::string& name : foods) manager.foods.push_back(Noto(name));
    const std::vector<DishLook> looks = DishLooks();
    for (const DishLook& look : looks) manager.dishes.push_back(DishSprite(look));
    const std::vector<Line> hungry{"feed_the_dishes_hungry_1", "feed_the_dishes_hungry_2", "feed_the_dishes_hungry_3"};
    const std::vector<Line> laughing{"feed_the_dishes_laugh_1", "feed_the_dishes_laugh_2", "feed_the_dishes_laugh_3"};
    manager.koreanHungrySounds = Voices(hungry, Language::Korean);
    manager.englishHungrySounds = Voices(hungry, Language::English);
    manager.koreanLaughSounds = Voices(laughing, Language::Korean);
    manager.englishLaughSounds = Voices(laughing, Language::English);

    AddCard(kit.area, "Tablecloth", stage::centre, stage::size, Color::Hex(0xfde2e4), 72);
    Object& dishes = AddNode(kit.area, "Dishes", dishesCentre);
    RowLayout& row = dishes.Add<RowLayout>();
    // Must be set before the rounds are added, since they ask this row where each mouth goes.
    row.spacing = dishSpacing;
    AddImage(dishes, "Dish", manager.dishes.at(0), {}, dishSize);
    manager.dishesHolder = dishes;
    manager.tray = AddTray(kit.area);
    Object& hearts = Hidden(AddNode(kit.area, "Hearts", dishesCentre + Vec2(0, 230)));
    for (const float x : {-600.f, -200.f, 200.f, 600.f})
        Play(AddImage(hearts, "Heart", Noto("red-heart"), {x, 0}, Vec2(110)), Pulse("", 1.3f, 0.5f));
    kit.AddHost();
    // Taking the number of rounds from the table's width keeps each round's index inside it. The
    // pictures and the tray must already be in the manager, because adding a round reads them.
    const std::deque<Round>& rounds = kit.Rounds(dishCounts[0].size());
    for (const Round& round : rounds) AddRound(kit, round, manager, row);
    AddDishMoves(kit, rounds);
}

const GameRecipe recipe("feed_the_dishes", FeedTheDishes);

}  // namespace
}  // namespace zendalo::content
