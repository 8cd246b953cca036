// A football pitch seen from above, with the goal at the foot of the screen and cacti cheering in the stands. Arte
// keeps goal, and the child slides Arte sideways to stop three series of five kicks.

#include "weekend/games/goal_keeper.h"

#include "kit/cast.h"
#include "kit/game_kit.h"
#include "kit/hints.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = GoalKeeperArteEQManager;
using Keeper = GoalKeeperArteEQObject;

// The pitch is laid out in world units and everything placed on it is in canvas units, so each
// world length is multiplied by u once. Picture sizes and ballRadius are canvas units already and
// must not be scaled again.
constexpr float u = Canvas::unitsPerWorldUnit;
/// The inner faces of the side boards, in world units; the field lies between them.
constexpr float leftSide = -5.9f, rightSide = 5.7f, middleX = (leftSide + rightSide) / 2;
// The field runs 8.6 units from topLine to bottomLine. Balls start 0.4 below its upper edge, and
// the goal line lies 0.4 above its lower edge, so a kick covers 7.8 units from line to line.
constexpr float goalLine = -4.6f, kickLine = 3.2f, topLine = 3.6f, bottomLine = -5;
constexpr float ballRadius = 40;  ///< Canvas units.
// Used twice: for the chalk spots painted on the grass and for the nodes in manager.ballPos.
// Sharing one list keeps the two aligned, and its order is the order of the indices in ballPos.
constexpr std::array kickSpots{-2.f, -1.f, 0.f, 1.f, 2.f};

constexpr Color grass = Color::Hex(0x69bf4b), chalk = Color::Hex(0xf7fbf2);

// Takes world units. Offsets that are already in canvas units, such as the 62 that lowers the goal
// picture, are added after the conversion and not passed through here.
Vec2 At(float x, float y) { return {x * u, y * u}; }

// The size is in canvas units. Starting at 1 and stepping by 2 paints four dark bands over the
// nine, so the pitch begins and ends with a light one. In the markup y grows downwards, which puts
// the goal's box at size.y, the foot of the screen.
Asset<Sprite> PitchSprite(Vec2 size) {
    constexpr int stripes = 9;
    std::string markup = fmt::format(R"(<rect width="{}" height="{}" fill="{}"/>)", size.x, size.y, grass);
    for (int i = 1; i < stripes; i += 2) {
        markup += fmt::format(R"(<rect y="{}" width="{}" height="{}" fill="{}"/>)", size.y * i / stripes, size.x,
                              size.y / stripes, Shade(grass).MixedWith(grass, 0.55f));
    }
    // The box and the arc in front of the goal, and the spots in a row up the pitch.
    const float boxWidth = 0.58f * size.x, boxTop = size.y - 2.3f * u;
    // The outline is 40 taller than the picture, so its lower side falls outside and no chalk line
    // is drawn along the foot. The arc has a radius of 1.1 world units and spans 2.2, which makes
    // it exactly half a circle standing on top of the box.
    markup += fmt::format(
        R"x(<g fill="none" stroke="{0}" stroke-width="10" stroke-opacity=".9"><rect x="6" y="6" width="{1}" height="{2}" rx="8"/>)x"
        R"x(<path d="M{3} {5}V{4}H{6}V{5}"/><path d="M{7} {4}a{8} {8} 0 0 1 {9} 0"/></g>)x",
        chalk, size.x - 12, size.y + 40, (size.x - boxWidth) / 2, boxTop, size.y, (size.x + boxWidth) / 2,
        size.x / 2 - 1.1f * u, 1.1f * u, 2.2f * u);
    return Svg(size, markup, {.pixelsPerUnit = 0.5f});
}

/// Tiers of seats in the club's colours, on either side of the pitch.
Asset<Sprite> StandSprite(Vec2 size) {
    // Each tier leaves its first 26 units unpainted, and the base colour shows there as a step.
    // The side stands, 1600 high, get tiers of about 229 with 203 of seats; the far stand, 300
    // high, gets 43 with 17. A height of 182 or less would leave no room for seats.
    constexpr int tiers = 7;
    constexpr std::array seats{Color::Hex(0xf25c54), Color::Hex(0xfdfdfd), Color::Hex(0x3f8fd8)};
    std::string markup = fmt::format(R"(<rect width="{}" height="{}" fill="#4a5a78"/>)", size.x, size.y);
    for (int tier = 0; tier < tiers; ++tier) {
        const float top = size.y * tier / tiers;
        markup += fmt::format(R"(<rect y="{}" width="{}" height="{}" fill="{}"/>)", top + 26, size.x,
                              size.y / tiers - 26, seats[tier % seats.size()].MixedWith(Color::Hex(0x4a5a78), 0.35f));
    }
    return Svg(size, markup, {.pixelsPerUnit = 0.4f});
}

/// The goal from above: its posts at the sides of the field, the bar along the goal line and the net behind.
Asset<Sprite> GoalSprite(Vec2 size) {
    // All the strands go into one path, so the net is a single element with a single stroke. They
    // start at 20, which is under the bar, because the bar is 26 thick.
    std::string net;
    for (int x = 20; static_cast<float>(x) < size.x; x += 44) net += fmt::format("M{} 20V{}", x, size.y);
    for (int y = 40; static_cast<float>(y) < size.y; y += 34) net += fmt::format("M0 {}H{}", y, size.x);
    // Later elements cover earlier ones, so the bar and the posts come last and hide the ends of
    // the strands.
    return Svg(size,
               fmt::format(
                   R"x(<rect y="20" width="{0}" height="{1}" fill="#2f6b3a" opacity=".5"/>)x"
                   R"x(<path d="{2}" stroke="#fff" stroke-opacity=".7" stroke-width="5"/>)x"
                   R"x(<rect width="{0}" height="26" rx="12" fill="#fff" stroke="#c9d1d9" stroke-width="5"/>)x"
                   R"x(<rect width="34" height="{3}" rx="14" fill="#fff" stroke="#c9d1d9" stroke-width="5"/>)x"
                   R"x(<rect x="{4}" width="34" height="{3}" rx="14" fill="#fff" stroke="#c9d1d9" stroke-width="5"/>)x",
                   size.x, size.y - 20, net, size.y, size.x - 34));
}

// Ring and cross are both white on a square of 100, so one can replace the other in a marker
// without a change of size or place.
Asset<Sprite> RingSprite() {
    return Svg(Vec2(100), R"(<circle cx="50" cy="50" r="34" fill="none" stroke="#fff" stroke-width="16"/>)");
}

Asset<Sprite> CrossSprite() {
    return Svg(Vec2(100),
               R"(<path d="M22 22L78 78M78 22L22 78" stroke="#fff" stroke-width="17" stroke-linecap="round"/>)");
}

/// A keeper's mitt, thumb inwards.
Asset<Sprite> GloveSprite(bool isLeft) {
    // The drawing has its thumb on the right, which is inwards for the left hand. For the other
    // hand scale(-1 1) flips it to negative x and the translation by 80, the picture's width,
    // brings it back: a thumb at 76 lands at 4.
    return Svg(
        {80, 90},
        fmt::format(
            R"x(<g transform="{}"><path d="M14 40Q14 8 40 8Q66 8 66 40V66H14Z" fill="#fff" stroke="#3f8fd8" stroke-width="6"/>)x"
            R"x(<path d="M66 44Q80 40 76 56L66 64" fill="#fff" stroke="#3f8fd8" stroke-width="6"/>)x"
            R"x(<rect x="10" y="64" width="60" height="20" rx="8" fill="#3f8fd8"/></g>)x",
            isLeft ? "" : "translate(80 0) scale(-1 1)"));
}

/// An invisible trigger that the balls know by its name.
void AddBoundary(Object& parent, std::string name, Vec2 centre, Vec2 size) {
    // Both centre and size are given in world units and converted here.
    Object& boundary = AddNode(parent, std::move(name), At(centre.x, centre.y));
    AddBox(boundary, size * u).isTrigger = true;
}

void AddField(Object& pitch) {
    const float width = (rightSide - leftSide) * u, height = (topLine - bottomLine) * u;
    AddImage(pitch, "Grass", PitchSprite({width, height}), {middleX * u, (topLine + bottomLine) / 2 * u});
    for (const float x : kickSpots) AddImage(pitch, "Spot", DiscSprite(chalk), At(x, kickLine), Vec2(34));
    AddImage(pitch, "Goal", GoalSprite({width + 60, 150}), {middleX * u, goalLine * u - 62});

    // The strips are 14 long while the field is 11.6 by 8.6, so they overlap at the corners and
    // leave no gap for a ball to slip through.
    constexpr float thick = 1, long_ = 14;
    // Each side wall is pushed out by half its thickness, so that its inner face and not its
    // middle lies on the side: the left one is centred at -6.4 and begins at -5.9.
    AddBoundary(pitch, "Wall", {leftSide - thick / 2, 0}, {thick, long_});
    AddBoundary(pitch, "Wall", {rightSide + thick / 2, 0}, {thick, long_});
    // Its upper face is exactly the goal line: centre -4.85 plus half of 0.5 gives -4.6. The lower
    // reset wall begins at -5.6, so a ball rolling down meets the goal wall first. Keep that order
    // when moving either.
    AddBoundary(pitch, "GoalWall", {middleX, goalLine - 0.25f}, {long_, 0.5f});
    AddBoundary(pitch, "ResetWall (1)", {middleX, topLine + 0.5f}, {long_, 1});
    AddBoundary(pitch, "ResetWall", {middleX, goalLine - 1.5f}, {long_, 1});
}

/// Stands on both sides, with cacti and the rest of the cast among the seats. All of them jump up at "Goal".
void AddStands(Object& area, Manager& manager, const Brief& brief) {
    const float inner = -10;  // Under the pitch's edge.
    for (const float side : {-1.f, 1.f}) {
        // Subtracting inner on the left and adding it on the right both move the edge 10 units
        // into the field. The pitch, added later, covers that strip, so no seam shows between
        // them.
        const float edge = side < 0 ? leftSide * u - inner : rightSide * u + inner;
        const Vec2 size{900, 1600};
        AddImage(area, "Stand", StandSprite(size), {edge + side * size.x / 2, 0});
    }
    // The far stand, above the end of the pitch.
    AddImage(area, "Far Stand", StandSprite({(rightSide - leftSide) * u + 40, 300}),
             {middleX * u, (topLine + 0.9f) * u});
    // The jump is over at 0.5 and rests until 0.6, the length that the friends' jumps are given
    // below, so the whole crowd is back in its seats together.
    const Clip cheer = Clip().Animate("Body", Y, {{0, 0}, {0.22f, 70, Ease::Out}, {0.5f, 0, Ease::In}, {0.6f, 0}});
    // Both clips are taken by value, so moving them into the states leaves the shared cheer clip
    // intact for the next fan. "Goal" is listened for while watching, and the cheer returns to
    // watching by itself. The animators are collected in manager.cactusAnim, cacti first and
    // friends after them.
    const auto addCheering = [&](Object& fan, Clip idle, Clip jumping) {
        States states;
        states.Add("Watching", std::move(idle)).When("Goal", "Cheering");
        states.Add("Cheering", std::move(jumping)).Then("Watching");
        manager.cactusAnim.emplace_back(&states.AttachTo(fan));
    };
    const std::array<Vec2, 6> seats{
        {{-1090, -80}, {-1150, -330}, {-1010, -560}, {1060, -20}, {1140, -290}, {1000, -540}}};
    // The remainder by 3 gives rocking times of 1.6, 1.9 and 2.2 seconds, so the three cacti on a
    // side sway out of step.
    for (std::size_t i = 0; i < seats.size(); ++i) {
        Object& fan = AddNode(area, fmt::format("Cactus {}", i), seats[i]);
        AddImage(fan, "Body", Noto("cactus", 190));
        addCheering(fan, Rock("Body", 4, 1.6f + 0.3f * static_cast<float>(i % 3)), cheer);
    }
    // The friends who came along watch from the front rows; Arte is in goal.
    std::vector<const Character*> friends;
    // At most two friends are picked, and the first sits on the right. With an empty cast the loop
    // below does nothing. The pointers refer into brief.cast, so that list must not change until
    // the figures are made.
    for (const Character& member : brief.cast) {
        if (member.name != "arte" && friends.size() < 2) friends.push_back(&member);
    }
    for (std::size_t i = 0; i < friends.size(); ++i) {
        const Character& friend_ = *friends[i];
        Object& figure =
            friend_.AddTo(area, {i == 0 ? 1110.f : -1110.f, 130}, 0.5f, Face::Happy, "Friend " + friend_.name);
        addCheering(figure, friend_.Doing(Move::Idle, Face::Happy),
                    friend_.Doing(Move::Jump, Face::Happy).Lasting(0.6f));
    }
}

Keeper& AddKeeper(Object& pitch) {
    Object& arte = AddNode(pitch, "Arte", At(0, Keeper::line));
    // The box reaches 145 to each side and is raised by 20. The gloves are centred at 128 and 80
    // wide, so they stick out 23 units beyond what counts as a touch.
    auto& reach = AddBox(arte, {290, 190});
    reach.offset = {0, 20};
    const Character looks("arte");
    looks.AddTo(arte, {0, -150}, 0.62f, Face::Calm, "Figure");
    for (const float side : {-1.f, 1.f})
        AddImage(arte, side < 0 ? "Left Glove" : "Right Glove", GloveSprite(side < 0), {side * 128, 30});
    auto& keeper = arte.Add<Keeper>();

    // One animator drives the figure and both gloves by their node names, so renaming a child
    // means changing the clips too. The glove keys start and end at 30, the height at which the
    // gloves were placed, so a save begins and ends without a jerk.
    States states;
    const Clip ready = looks.Doing(Move::Idle, Face::Calm, "Figure");
    const Clip save = looks.Doing(Move::Jump, Face::Happy, "Figure").Lasting(0.6f) +
                      Clip().Animate("Left Glove", Y, {{0, 30}, {0.2f, 110}, {0.6f, 30}}) +
                      Clip().Animate("Right Glove", Y, {{0, 30}, {0.2f, 110}, {0.6f, 30}});
    states.Add("Ready", ready).When("Hit", "Saving").When("Tap", "Moving");
    // "Tap" switches back and forth between Ready and Moving. "Hit" is heard in both, so a save
    // can interrupt a slide, and it ends in Ready whichever state it came from.
    states.Add("Moving", looks.Doing(Move::Walk, Face::Happy, "Figure")).When("Hit", "Saving").When("Tap", "Ready", 0);
    states.Add("Saving", save).Then("Ready");
    keeper.arteAnim = states.AttachTo(arte);
    return keeper;
}

/// The balls, parked on the first kick spot until their kicks.
void AddBalls(Object& pitch, Manager& manager, Keeper& keeper) {
    // The picture is 86 across and the collider 80, so a ball has to overlap visibly before it
    // touches anything.
    const Asset<Sprite> sprite = Noto("soccer-ball", 2 * ballRadius + 6);
    for (int i = 0; i < 5; ++i) {
        // Needs manager.ballPos to be filled, since at(0) throws on an empty list. The kick
        // positions and the balls are both children of the pitch, so the position can be copied as
        // it is.
        Object& ball = AddNode(pitch, fmt::format("Ball {}", i), manager.ballPos.at(0)->anchoredPosition);
        AddImage(ball, "Body", sprite);
        auto& collider = ball.Add<CircleCollider>();
        collider.radius = ballRadius;
        collider.isTrigger = true;
        auto& piece = ball.Add<GoalKeeperArteEQBall>();
        piece.gkManager = manager;
        piece.gkArte = keeper;
        manager.ball.emplace_back(piece);
    }
}

/// Three balls rolled gently to Arte at "Start", while the cacti settle in.
void AddWarmUp(Object& pitch) {
    // A picture without a collider or a ball component, so nothing can collide with it; the clip
    // itself has to call Arte's reaction.
    Hidden(AddImage(pitch, "Practice Ball", Noto("soccer-ball", 2 * ballRadius + 6)));
    Clip warmUp = Shown("Practice Ball", true);
    const std::array<float, 3> from{-1.5f, 1.5f, 0};
    std::vector<Key> x, y, opacity;
    constexpr float roll = 1.3f, back = 0.7f, gap = 0.4f;
    const float reach = (Keeper::line + 1.0f) * u;
    for (int i = 0; i < 3; ++i) {
        // One turn takes 1.3 + 0.7 + 0.4 = 2.4 seconds, so the balls start at 0, 2.4 and 4.8, and
        // the last one is gone at 6.8.
        const float start = static_cast<float>(i) * (roll + back + gap);
        // The ball rolls from its spot to the middle, where Arte stands, and bounces back to 60
        // percent of the way out: -1.5, 0, -0.9. The jump to the next start falls in the gap, when
        // opacity is 0, so it isn't seen.
        x.insert(x.end(), {{start, from[i] * u, Ease::Jump},
                           {start + roll, 0, Ease::Linear},
                           {start + roll + back, from[i] * u * 0.6f}});
        y.insert(y.end(), {{start, kickLine * u, Ease::Jump},
                           {start + roll, reach, Ease::Linear},
                           {start + roll + back, kickLine * u, Ease::Out}});
        opacity.insert(opacity.end(),
                       {{start, 1, Ease::Jump}, {start + roll + back - 0.2f, 1}, {start + roll + back, 0}});
        // Timed to the moment the ball arrives, at 1.3, 3.7 and 6.1 seconds. Node and method are
        // found by text, so renaming either must be repeated here.
        warmUp.Call(start + roll, "Arte", "DefenceAnim");
    }
    warmUp.Animate("Practice Ball", X, x).Animate("Practice Ball", Y, y).Animate("Practice Ball", Opacity, opacity);
    States states;
    states.Add("Waiting").When("Start", "Warming Up");
    states.Add("Warming Up", warmUp).Then("Ready");
    states.Add("Ready", Shown("Practice Ball", false));
    states.AttachTo(pitch);
}

/// A big ball bounces on the centre spot while the whistle blows.
Object& AddKickOff(Object& area) {
    // Built hidden and handed back, so that GoalKeeper can give it to the manager as kickOffAnim.
    Object& kickOff = Hidden(AddNode(area, "Kick Off", At(middleX, 0.6f)));
    AddImage(kickOff, "Glow", GlowSprite(Tint(sun)), {}, {900, 700});
    AddImage(kickOff, "Ball", Noto("soccer-ball", 300));
    Play(kickOff, PopIn("Ball") + Swing("Ball", Y, 0, 70, 0.6f) + Spin("Ball", 1.2f));
    AddBurst(kickOff, "Burst", {}, 520, 16);
    return kickOff;
}

/// A row of five markers on a board above the right-hand stand.
void AddScoreboard(Object& managerObject, Manager& manager) {
    Object& board = AddCard(managerObject, "Scoreboard", {1070, 390}, {440, 130}, Color::Hex(0x34415c), 48);
    for (int i = 0; i < 5; ++i)
        AddImage(board, "Slot", DiscSprite(Color::Hex(0x4a5a78)), {(i - 2) * 80.f, 6}, Vec2(70));
    // Markers lie exactly over the slots, from -160 to 160 in steps of 80, and stay hidden until
    // shown. Their order in manager.ballUI is left to right.
    for (int i = 0; i < 5; ++i) {
        Object& marker =
            Hidden(AddImage(board, fmt::format("Marker {}", i), DiscSprite(white), {(i - 2) * 80.f, 6}, Vec2(70)));
        // Starts fully transparent, so a marker that pops up is a plain disc until its mark gets a
        // colour.
        AddImage(marker, "Mark", RingSprite(), {}, Vec2(58), Color{0, 0, 0, 0});
        Play(marker, PopIn());
        manager.ballUI.emplace_back(marker);
    }
    // The ring is at index 0 and the cross at index 1; code that picks by index depends on this
    // order.
    manager.oxSprite = {RingSprite(), CrossSprite()};
}

void GoalKeeper(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::VelocityPerceptual,
                                          .invitation = "goal_keeper_invitation",
                                          .instruction = "goal_keeper",
                                          .sounds = {"miss", "whistle", GameKit::instructionSound, "thud", "pop"}});
    // The whole game is played in three series, on the pitch that the area holds.
    kit.Rounds(3);
    // The stands go in before the pitch because the pitch has to cover their inner edges.
    AddStands(kit.area, manager, brief);
    Object& pitch = AddNode(kit.area, "Pitch");
    AddField(pitch);
    // Must run before AddBalls, which reads the first of these positions. The keeper is also made
    // before the balls, as each ball keeps a reference to it.
    for (const float x : kickSpots) manager.ballPos.emplace_back(AddNode(pitch, "Kick Position", At(x, kickLine)));
    Keeper& keeper = AddKeeper(pitch);
    keeper.gkManager = manager;
    AddBalls(pitch, manager, keeper);
    AddWarmUp(pitch);
    manager.openingAnim = pitch;

    Object& tutorial = Hidden(AddNode(kit.area, "Tutorial"));
    // The hand moves 0.6 world units above the keeper's line, from the middle to 2.5 units left,
    // then as far right, and back to the middle. The hint is switched off at 5.5 seconds, the
    // clip's end.
    const float handY = (Keeper::line + 0.6f) * u;
    AddDragHint(tutorial, {{0, handY}, {-2.5f * u, handY}, {2.5f * u, handY}, {0, handY}}, 0.3f);
    Play(tutorial,
         Clip().Lasting(5.5f).Animate("Hint", Active, {{0, 1}, {5.4f, 1, Ease::Jump}, {5.5f, 0, Ease::Jump}}));
    manager.tutorialAnim = tutorial;
    manager.kickOffAnim = AddKickOff(kit.area);
    AddScoreboard(kit.managerObject, manager);
}

const GameRecipe recipe("goal_keeper", GoalKeeper);

}  // namespace
}  // namespace zendalo::content
