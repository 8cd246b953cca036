// Friends at the fair hold balloons until the robot's fan blows them away. They come down in a muddle, and each
// must go back to its owner.

#include "weekend/games/drag_balloon.h"

#include <numeric>

#include "kit/game_kit.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = DragBalloonEQManager;

constexpr float feetY = -440, figureScale = 0.9f;
/// Where a balloon floats while it is held, and where it is given back to.
constexpr float heldY = 200;
/// The balloon's picture hangs this far below its origin, so that it clears the banner on its landing line.
constexpr float bodyDrop = 30;
constexpr Vec2 balloonSize{170, 270}, balloonBox{200, 240};
/// Over the whole figure and the place of its balloon, and below the landing line.
constexpr Vec2 targetSize{380, 740};
constexpr float targetTop = 280;
constexpr float flightSeconds = 1.3f, flightStagger = 0.15f;
constexpr float canvasPerUnit = Canvas::unitsPerWorldUnit;
/// Left of the stage's middle, which leaves room for a host that this game has not.
constexpr float playCentreX = 170;

/// What tells the balloons apart besides their colour: a white picture on each.
const std::array<std::string, 6> emblems{
    R"x(<path d="M85 58l12 26 28 3-21 19 6 28-25-14-25 14 6-28-21-19 28-3z" fill="#fff"/>)x",
    R"x(<path d="M85 136C48 112 40 92 49 76c9-15 29-12 36 4 7-16 27-19 36-4 9 16 1 36-36 60z" fill="#fff"/>)x",
    R"x(<g fill="#fff"><circle cx="85" cy="100" r="13"/><circle cx="50" cy="78" r="11"/><circle cx="120" cy="78" r="11"/><circle cx="58" cy="130" r="11"/><circle cx="112" cy="130" r="11"/><circle cx="85" cy="45" r="9"/></g>)x",
    R"x(<path d="M14 88l18-16 18 16 18-16 18 16 18-16 18 16 18-16 18 16M14 128l18-16 18 16 18-16 18 16 18-16 18 16 18-16 18 16" fill="none" stroke="#fff" stroke-width="10" stroke-linejoin="round" clip-path="url(#inside)"/>)x",
    R"x(<path d="M100 52a50 50 0 1 0 12 88a40 40 0 1 1-12-88z" fill="#fff"/>)x",
    R"x(<g fill="#fff"><circle cx="85" cy="70" r="17"/><circle cx="112" cy="92" r="17"/><circle cx="102" cy="124" r="17"/><circle cx="68" cy="124" r="17"/><circle cx="58" cy="92" r="17"/></g><circle cx="85" cy="100" r="15" fill="#ffb92e"/>)x",
};
const std::array colours{coral, sun, sky, leaf, lilac, Color::Hex(0xfb9ab5)};

/// Who holds balloons: all of the cast but the robot, which comes to blow them away.
const std::array<const char*, 6> holders{"arte", "titi", "dinong", "hug", "atto", "ruvo"};

Asset<Sprite> BalloonSprite(int look, bool isGrey = false) {
    const Color paint = isGrey ? Color::Hex(0xd8d2c8) : colours.at(look);
    constexpr const char* body = "M85 4C131 4 166 42 166 96C166 150 126 192 85 200C44 192 4 150 4 96C4 42 39 4 85 4Z";
    std::string emblem = emblems.at(look);
    if (isGrey) {
        for (std::string::size_type at; (at = emblem.find("#fff")) != std::string::npos;)
            emblem.replace(at, 4, "#6b5f52");
    }
    return Svg(
        balloonSize,
        fmt::format(
            R"x(<defs><clipPath id="inside"><path d="{0}"/></clipPath></defs>)x"
            R"x(<path d="M85 206q-12 12 0 24q12 12 0 24" fill="none" stroke="{3}" stroke-width="4"/>)x"
            R"x(<path d="M74 210h22l-6-12h-10z" fill="{2}"/>)x"
            R"x(<path d="{0}" fill="{1}" stroke="{2}" stroke-width="6"/>{4})x"
            R"x(<ellipse cx="48" cy="58" rx="15" ry="28" transform="rotate(28 48 58)" fill="#fff" opacity=".45"/>)x",
            body, paint, Shade(paint), ink, emblem));
}

/// A figure's own units, from its feet.
Vec2 OnFigure(float canvasY, float x = 0) { return {x / figureScale, (canvasY - feetY) / figureScale}; }

Asset<Sprite> StringSprite(Vec2 hand, Vec2 knot) {
    const Vec2 size{std::abs(hand.x - knot.x) + 40, knot.y - hand.y};
    const float handX = hand.x < knot.x ? 20 : size.x - 20, knotX = size.x - handX;
    return Svg(size,
               fmt::format(R"x(<path d="M{0} {1}C{0} {2} {3} {4} {3} 0" fill="none" stroke="{5}" stroke-width="5"/>)x",
                           handX, size.y, size.y * 0.45f, knotX, size.y * 0.55f, ink));
}

Asset<Sprite> ThoughtSprite() {
    return Svg(
        {300, 330},
        R"x(<g fill="#fff" stroke="#d9cdb8" stroke-width="6">)x"
        R"x(<circle cx="88" cy="316" r="11"/><circle cx="112" cy="282" r="17"/>)x"
        R"x(<path d="M150 14c40 0 62 26 62 48 40 0 78 30 78 74 0 40-30 70-70 70-10 26-40 42-70 42s-60-16-70-42c-40 0-70-30-70-70 0-44 38-74 78-74 0-22 22-48 62-48z"/></g>)x");
}

struct Holder {
    Character character;
    int look;
};

/// A character, its drop target as its last child, and the balloon, in a group of their own.
DragBalloonEQObject& AddGroup(const Round& round, const Holder& holder, float x, bool thinks) {
    Object& group = AddNode(round.object, fmt::format("Element {}", round.object.ChildCount()), {x, 0});
    Object& figure = holder.character.AddTo(group, {0, feetY}, figureScale);
    AddSound(figure, Tune("giggle"));

    const float shoulders = figure.FindChild("Rig/Left Arm")->anchoredPosition.x;
    const Vec2 hand{shoulders - 34, 92};
    // Both go behind the body. The rope reaches the balloon on its landing line, where it floats when all are back.
    for (const auto& [name, top] : {std::pair("String", heldY), std::pair("Rope", 3 * canvasPerUnit)}) {
        const Vec2 end = OnFigure(top - bodyDrop - 105);
        Object& string = AddImage(*figure.FindChild("Rig"), name, StringSprite(hand, end));
        string.pivot = edge::bottomRight;
        string.anchoredPosition = {end.x + 20, hand.y};
        string.SetAsFirstSibling();
    }
    Hidden(*figure.FindChild("Rig/Rope"));

    Object& thought = Hidden(AddNode(figure, "Thought", OnFigure(heldY - bodyDrop)));
    if (thinks) {
        AddImage(thought, "Cloud", ThoughtSprite(), {-20, -40});
        AddImage(thought, "Balloon", BalloonSprite(holder.look, round.level == Level::B), {0, 0}, balloonSize * 0.66f);
    }

    Object& target = AddNode(figure, "Drop Target", OnFigure(heldY), targetSize / figureScale);
    target.pivot = {0.5f, 1 - (targetTop - heldY) / targetSize.y};
    AddBox(target).offset = {0, target.Size().y * (0.5f - target.pivot.y)};

    States looks;
    const auto doing = [&](Move move, Face face) { return holder.character.Doing(move, face); };
    looks.Add("Calm", doing(Move::Idle, Face::Calm)).When("jolly", "Jolly");
    looks.Add("Jolly", doing(Move::Wave, Face::Happy)).When("surprised", "Surprised");
    looks.Add("Surprised", doing(Move::Idle, Face::Surprised)).When("disappointed", "Sad");
    looks.Add("Sad", doing(Move::Idle, Face::Sad)).When("disappointed", "Missing", 0);
    looks.Add("Missing", doing(Move::Idle, Face::Sad) + Shown("Rig/String", false) + Shown("Thought", true))
        .When("happy", "Happy");
    looks.Add("Happy", doing(Move::Wave, Face::Happy) + Shown("Rig/String", true) + Shown("Thought", false))
        .When("rope", "Rope");
    looks.Add("Rope", doing(Move::Wave, Face::Happy) + Shown("Rig/String", false) + Shown("Rig/Rope", true));
    looks.AttachTo(figure);

    Object& balloon = AddNode(group, "Balloon", {0, heldY});
    balloon.tag = "True";
    AddBox(balloon, balloonBox).offset = {0, -bodyDrop - 20};
    AddImage(balloon, "Body", BalloonSprite(holder.look), {0, -bodyDrop}).pivot = {0.5f, 0.62f};  // Its middle.
    auto& piece = balloon.Add<DragBalloonEQObject>();

    const float flight = flightSeconds + flightStagger * static_cast<float>(group.SiblingIndex());
    States flying;
    flying.Add("Held", Rock("Body", 4, 2.2f)).When("fly", "Flying");
    flying
        .Add("Flying", Clip()
                           .Animate("", Y, {{0, heldY}, {flight, 1100, Ease::In}})
                           .Animate("Body", Angle, {{0, 0}, {0.4f, 14}, {0.8f, -12}, {flight, 0}}))
        .With<EQDragBalloonObjectFlyingAnimDetection>()
        .Then("Gone");
    flying.Add("Gone");
    flying.AttachTo(balloon);
    States rocking;
    rocking.Add("Rocking", Rock("Body", 6, 2));
    piece.rockingAnimatorCont = rocking.Controller();
    return piece;
}

/// When the balloons may first be picked up, from the robot's leaving.
float LandsAfterLeaving() {
    constexpr float fallUnits = 9 - 3;
    return Manager::sadSeconds + flightSeconds + fallUnits / 5;
}

void AddRound(const GameKit& kit, const Round& round) {
    const int count = round.ByLevel(2 + round.index / 2, 3 + round.index / 2, 3 + (round.index + 1) / 2);
    const std::vector<std::string> names =
        kit.random.Sample(std::vector<std::string>(holders.begin(), holders.end()), count);
    std::vector<int> looks(colours.size());
    std::iota(looks.begin(), looks.end(), 0);
    looks = kit.random.Sample(looks, count);
    const std::vector<Vec2> places = Row(count, count > 3 ? 420.f : 520.f, {playCentreX, 0});
    for (int i = 0; i < count; ++i) AddGroup(round, {names[i], looks[i]}, places[i].x, round.level != Level::C);

    if (!round.mayBeFirst) return;
    // The instruction is said as the balloons land.
    Object& guide = Hidden(AddNode(round.object, "Guide"));
    const float between = (places[0].x + places[1].x) / 2;
    AddDragHint(guide, {{places[0].x, 3 * canvasPerUnit - bodyDrop}, {between, 60}, {between, -160}}, 0.4f);
}

/// The robot walks in with a fan at "begin", blows, and walks off; at "end" it comes back to cheer.
void AddRobot(GameKit& kit, const std::deque<Round>& rounds) {
    constexpr float away = -2000, there = stage::hostFeet.x + 40, walkSeconds = 1.2f;
    Object& robot = Character("robot").AddTo(kit.area, {away, feetY}, figureScale, Face::Calm, "Robot");
    Object& fan = AddImage(robot, "Fan", Noto("wind-face", 220), {250, 330});
    fan.opacity = 0;
    Object& wind = AddNode(kit.area, "Wind");
    wind.opacity = 0;
    for (int i = 0; i < 4; ++i)
        AddImage(wind, fmt::format("Gust {}", i), Noto("dashing-away", 150), {-700.f + 120 * i, 80.f + 90 * (i % 3)})
            .localScale.x = -1;

    const Character looks("robot");
    const auto walking = [&](float from, float to) {
        // The walk loops, so it goes second, and the state ends with the way.
        Clip clip = Clip()
                        .Animate("Robot", X, {{0, from}, {walkSeconds, to, Ease::Linear}})
                        .Hold("Robot", ScaleX, to > from ? figureScale : -figureScale) +
                    looks.Doing(Move::Walk, Face::Calm, "Robot");
        clip.length = walkSeconds;
        return clip;
    };
    Clip gusts;
    for (int i = 0; i < 4; ++i) {
        const float start = -700.f + 120 * i;
        gusts.Animate(fmt::format("Gust {}", i), X, {{0, start}, {1.2f, start + 1500, Ease::Linear}});
    }
    Play(wind, gusts.Looping());

    States states;
    states.Add("Away", Clip().Hold("Robot", X, away) + ShownGuides(rounds, false))
        .When("begin", "Coming")
        .When("end", "Cheering");
    states.Add("Coming", walking(away, there)).When("begin", "Leaving", 0).Then("Blowing");
    states
        .Add("Blowing", Pulse("Robot/Fan", 1.15f, 0.5f) + Fade("Robot/Fan", 0, 1, 0.2f) + Fade("Wind", 0, 1, 0.3f) +
                            looks.Doing(Move::Idle, Face::Happy, "Robot"))
        .When("begin", "Leaving", 0);
    states.Add("Leaving", walking(there, away) + Fade("Robot/Fan", 1, 0, 0.2f)).Then("Watching");
    // The wind blows on until it has taken the balloons.
    const float blows = Manager::sadSeconds - walkSeconds + 0.5f;
    states
        .Add("Watching",
             Clip().Hold("Robot", X, away).Lasting(LandsAfterLeaving() - walkSeconds) + Fade("Wind", 1, 0, 0.6f, blows))
        .When("begin", "Coming")
        .When("end", "Cheering")
        .Then("Helping");
    states.Add("Helping", ShownGuides(rounds, true)).When("begin", "Coming").When("end", "Cheering");
    AddCheering(states, kit.area, rounds, looks, "Robot", there, stage::centre + Vec2(0, 120))
        .When("begin", "Coming")
        .Then("Away");
    states.AttachTo(kit.area);
}

void LostBalloons(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    kit.Manager<Manager>({.category = QuestionCategory::Memory,
                          .invitation = "lost_balloons_invitation",
                          .instruction = "lost_balloons",
                          .sounds = {"whirr", "correct", "giggle", "surprise", "whoosh", GameKit::instructionSound}});
    const std::deque<Round>& rounds = kit.Rounds(3);
    for (const Round& round : rounds) AddRound(kit, round);
    AddRobot(kit, rounds);
}

const GameRecipe recipe("lost_balloons", LostBalloons);

}  // namespace
}  // namespace zendalo::content
