// Patterned eggs in a nest whose shell rings have been turned: the child turns each ring back, and the egg hatches.

#include "weekend/games/rotate_eggs.h"

#include "kit/game_kit.h"
#include "kit/hints.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = RotateEggsEQManager;

constexpr Vec2 eggCentre{-40, 40}, frameCentre{860, 120};
/// The drawing of an egg is a square of this side; its rings are the discs of these radii about its middle, outermost
/// first.
constexpr float eggBox = 760;
constexpr std::array ringRadii{380.f, 240.f, 120.f};
constexpr Color straw = Color::Hex(0xf1d59a);
constexpr Vec2 brokenSize{eggBox + 240, eggBox};

/// What tells an egg's rings apart: its colours, and the picture in its middle.
struct Design {
    Color shell, band;
    const char* picture;
};

const std::array designs{
    Design{Color::Hex(0x9fd8f7), coral, "sunflower"}, Design{Color::Hex(0xffd0dc), leaf, "tulip"},
    Design{Color::Hex(0xfff0a8), sky, "mushroom"},    Design{Color::Hex(0xc9f0b4), lilac, "strawberry"},
    Design{Color::Hex(0xe2d4ff), sun, "cherries"},    Design{Color::Hex(0xffdcb8), Color::Hex(0x3fa7a0), "red-apple"},
};
const std::array rewards{"hatching-chick", "sauropod", "turtle", "dragon", "duck", "crocodile", "penguin", "t-rex"};

constexpr const char* eggOutline =
    "M380 40C560 40 650 330 645 480C640 640 520 730 380 730C240 730 120 640 115 480C110 330 200 40 380 40Z";

/// The whole egg in its square: a pale cap, a zigzag band above the middle, dots below it, the picture at the heart.
std::string EggMarkup(const Design& design) {
    std::string zigzag = "M100 270";
    for (int i = 0; i <= 14; ++i) zigzag += fmt::format("L{} {}", 100 + 40 * i, i % 2 == 0 ? 235 : 285);
    std::string dots;
    for (const float x : {230.f, 305.f, 380.f, 455.f, 530.f}) {
        dots += fmt::format(R"x(<circle cx="{}" cy="{}" r="26" fill="{}"/>)x", x, x == 380 ? 560 : 545, design.band);
    }
    return fmt::format(
        R"x(<defs><clipPath id="shell"><path d="{0}"/></clipPath></defs>)x"
        R"x(<path d="{0}" fill="{1}"/><g clip-path="url(#shell)"><rect x="0" y="0" width="760" height="150" fill="{2}"/>)x"
        R"x(<path d="{3}" fill="none" stroke="{4}" stroke-width="34"/>{5}</g>)x"
        R"x(<path d="{0}" fill="none" stroke="{6}" stroke-width="12"/>{7})x",
        eggOutline, design.shell, Tint(design.shell, 0.6f), zigzag, design.band, dots, Shade(design.shell),
        NotoMarkup(design.picture, {380, 380}, 190));
}

/// The disc of the egg within `radius` of its middle, on straw, with a rim that shows where it turns.
Asset<Sprite> RingSprite(const Design& design, float radius) {
    const float offset = radius - eggBox / 2;
    return Svg(Vec2(2 * radius),
               fmt::format(R"x(<defs><clipPath id="disc"><circle cx="{0}" cy="{0}" r="{1}"/></clipPath></defs>)x"
                           R"x(<circle cx="{0}" cy="{0}" r="{1}" fill="{2}"/>)x"
                           R"x(<g clip-path="url(#disc)"><g transform="translate({3} {3})">{4}</g></g>)x"
                           R"x(<circle cx="{0}" cy="{0}" r="{5}" fill="none" stroke="#ffffff" stroke-width="8" )x"
                           R"x(stroke-opacity="0.8"/>)x",
                           radius, radius - 1, straw, offset, EggMarkup(design), radius - 5));
}

/// The egg cracked open along a zigzag, its cap tipped off to the left.
Asset<Sprite> BrokenSprite(const Design& design) {
    std::string crack = "M0 760L0 430";
    for (int i = 0; i <= 19; ++i) crack += fmt::format("L{} {}", 40 * i, i % 2 == 0 ? 455 : 400);
    crack += "L760 430L760 760Z";
    std::string cap = "M0 0L760 0L760 430";
    for (int i = 19; i >= 0; --i) cap += fmt::format("L{} {}", 40 * i, i % 2 == 0 ? 455 : 400);
    cap += "Z";
    const std::string egg = EggMarkup(design);
    // Wider than the egg, with room for the cap on the left.
    return Svg(brokenSize, fmt::format(R"x(<defs><clipPath id="low"><path d="{0}"/></clipPath>)x"
                                       R"x(<clipPath id="cap"><path d="{1}"/></clipPath></defs>)x"
                                       R"x(<g transform="translate(240 0)"><g clip-path="url(#low)">{2}</g>)x"
                                       R"x(<g transform="translate(-250 -40) rotate(-40 380 400)">)x"
                                       R"x(<g clip-path="url(#cap)">{2}</g></g></g>)x",
                                       crack, cap, egg));
}

/// Rays of light behind the hatchling.
Asset<Sprite> RaysSprite() {
    std::string rays;
    for (int i = 0; i < 12; ++i) {
        rays += fmt::format(R"x(<path d="M450 450L{} {}L{} {}Z" fill="{}" opacity="0.55"/>)x",
                            450 + 450 * std::cos(glm::radians(30.f * i - 6)),
                            450 + 450 * std::sin(glm::radians(30.f * i - 6)),
                            450 + 450 * std::cos(glm::radians(30.f * i + 6)),
                            450 + 450 * std::sin(glm::radians(30.f * i + 6)), Tint(sun, 0.3f));
    }
    return Svg(Vec2(900), rays);
}

/// The rings of one egg, outermost first: they wobble at "begin" and are then turned away by the game.
void AddRound(const Round& round) {
    const int ringCount = round.ByLevel(1, 2, 3);
    // Under the egg, or under the one ring.
    const float nestY = eggCentre.y - (ringCount == 1 ? 220.f : 330.f);
    AddImage(round.object, "Nest",
             Svg({820, 260}, fmt::format(R"x(<ellipse cx="410" cy="130" rx="405" ry="125" )x"
                                         R"x(fill="{}"/><ellipse cx="410" cy="110" rx="330" )x"
                                         R"x(ry="70" fill="{}"/>)x",
                                         Shade(straw), straw)),
             Vec2(eggCentre.x, nestY));
    Clip wobble, still;
    for (int i = 0; i < ringCount; ++i) {
        // One ring alone is the middle one.
        const float radius = ringRadii.at(ringCount == 1 ? 1 : i);
        const std::string name = fmt::format("Element {}", i);
        Object& ring = AddImage(round.object, name, nullptr, eggCentre, Vec2(2 * radius));
        ring.Add<CircleCollider>().radius = radius;
        ring.Add<RotateEggsEQObject>();
        const float sway = i % 2 == 0 ? 14.f : -14.f;
        wobble.Animate(name, Angle, {{0, 0}, {0.35f, sway}, {0.75f, -sway}, {1.1f, sway / 2}, {1.5f, 0}});
        still.Hold(name, Angle, 0);
    }
    States states;
    states.Add("Still", still).When("begin", "Wobble");
    states.Add("Wobble", wobble + Clip().Animate("Nest", Y, {{0, nestY}, {0.2f, nestY + 10}, {0.4f, nestY}}))
        .When("begin", "Still", 0);
    states.AttachTo(round.object);
}

/// The model egg in its frame, and what the hatching shows where the rings were.
void AddPictures(GameKit& kit, Manager& manager) {
    Object& frame = AddCard(kit.area, "Frame", frameCentre, {440, 520}, white, 60);
    manager.fixedEgg = AddImage(frame, "Egg", nullptr, {0, 10}, Vec2(420)).Get<Image>();
    Play(manager.fixedEgg->Owner(), Rock("", 2, 2.4f));

    Object& hatching = AddNode(kit.area, "Hatching", eggCentre);
    manager.lightPanel = Hidden(AddImage(hatching, "Rays", RaysSprite(), {0, 60}));
    manager.rewardLight = Hidden(AddImage(hatching, "Light", GlowSprite(Tint(sun, 0.4f)), {0, 80}, Vec2(820)));
    manager.reward = Hidden(AddImage(hatching, "Reward", nullptr, {0, 60}, Vec2(430))).Get<Image>();
    manager.brokenEgg = Hidden(AddImage(hatching, "Broken", nullptr, {-120, 0}, brokenSize)).Get<Image>();
    manager.crackMask = Hidden(AddImage(hatching, "Flash", GlowSprite(white), {}, Vec2(900)));
    manager.stars = Hidden(AddBurst(hatching, "Stars", {0, 60}, 700, 24));
}

/// The hatching, played on the area when a question is solved; leaving it stops the animator.
void AddHatching(GameKit& kit) {
    const bool hasFriend = kit.brief.cast.size() > 1;
    if (hasFriend)
        Hidden(kit.brief.cast[1].AddTo(kit.area, {stage::centre.x + 620, -620}, 0.8f, Face::Happy, "Friend"));
    const auto showing = [&](bool isShown) {
        Clip clip;
        for (const char* part : {"Rays", "Light", "Reward", "Broken", "Flash", "Stars"})
            clip = clip + Shown(std::string("Hatching/") + part, isShown);
        return hasFriend ? clip + Shown("Friend", isShown) : clip;
    };
    Clip hatch = showing(true) + Fade("Hatching/Flash", 1, 0, 0.5f, 0.2f) +
                 Clip().Animate("Hatching/Flash", Scale, {{0, 0.4f}, {0.3f, 1.2f}}) +
                 Clip().Animate("Hatching/Reward", Y, {{0, -40}, {0.4f, -40}, {1.1f, 150, Ease::Out}}) +
                 Clip().Animate("Hatching/Reward", Scale, {{0, 0.2f}, {0.4f, 0.3f}, {1.1f, 1}}) +
                 Fade("Hatching/Rays", 0, 1, 0.6f, 0.5f) + Spin("Hatching/Rays", 12) +
                 Pulse("Hatching/Light", 1.1f, 1.4f);
    if (hasFriend) hatch = hatch + kit.brief.cast[1].Doing(Move::Jump, Face::Happy, "Friend");
    States states;
    states.Add("Idle", showing(false)).When("end", "Hatch");
    states.Add("Hatch", hatch).With<EQRotateEggsEndAnimDetection>().When("end", "Idle", 0);
    states.AttachTo(kit.area).SetEnabled(false);
}

/// Before the first egg is scrambled, while the voice explains: the hand turns a ring over the top one way and back,
/// which shows the gesture and no way to turn. This far out it is on a ring at every level.
void AddTutorial(GameKit& kit, Manager& manager) {
    constexpr float radius = 200;
    Object& tutorial = Hidden(AddNode(kit.area, "Tutorial"));
    kit.Instruct(tutorial, 0.3f);
    std::vector<Vec2> arc;
    for (int step = 0; step <= 12; ++step)
        arc.push_back(eggCentre + Direction(40 + 20.f * static_cast<float>(step < 6 ? step : 12 - step)) * radius);
    AddDragHint(tutorial, arc, 0.6f);
    manager.tutorialObject = tutorial;
    manager.isTutorialLoad = true;
}

void HatchTheEggs(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::SpacePerceptual,
                                          .invitation = "hatch_the_eggs_invitation",
                                          .instruction = "hatch_the_eggs",
                                          .sounds = {"correct", "whirr", "ripple"}});
    kit.AddHost();
    std::vector<Design> chosen(designs.begin(), designs.end());
    // The option "pictures" puts six others of the Noto set in the middles of the eggs.
    const std::vector<std::string> pictures =
        brief.options.Has("pictures") ? brief.options["pictures"].Texts() : std::vector<std::string>();
    if (!pictures.empty() && pictures.size() != chosen.size())
        throw std::runtime_error(fmt::format("the eggs need {} pictures", chosen.size()));
    for (std::size_t i = 0; i < pictures.size(); ++i) chosen[i].picture = pictures[i].c_str();
    kit.random.Shuffle(chosen);
    for (const Design& design : chosen) {
        manager.eggs.push_back(Svg(Vec2(eggBox), EggMarkup(design)));
        for (const float radius : ringRadii) manager.eggs.push_back(RingSprite(design, radius));
        manager.brokenEggs.push_back(BrokenSprite(design));
    }
    for (const char* name : rewards) manager.rewards.push_back(Noto(name, 430));
    AddPictures(kit, manager);
    for (const Round& round : kit.Rounds(3)) AddRound(round);
    kit.GradeByTime({{{8, 20}, {12, 30}, {16, 40}}});
    AddTutorial(kit, manager);
    AddHatching(kit);
}

const GameRecipe recipe("hatch_the_eggs", HatchTheEggs);

}  // namespace
}  // namespace zendalo::content
