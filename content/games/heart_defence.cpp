// Two friends to defend: sharks swim at their raft, or a spider throws sticky webs at their picnic. The child taps
// each one away until the time bar is empty.

#include "weekend/games/heart_defence.h"

#include "kit/game_kit.h"

namespace zendalo::content {
namespace {

using enum Property;

constexpr float hudY = 440;
// Sets how many hearts AddHearts lays out, and with it the length of manager.heart in both games.
constexpr int heartTotal = 3;

// What both games show: the hearts, the time bar and the two friends.

std::vector<Ref<Object>> AddHearts(Object& parent) {
    std::vector<Ref<Object>> hearts;
    for (const Vec2 place : Row(heartTotal, 135, {-540, hudY}))
        hearts.emplace_back(AddImage(parent, "Heart", Noto("red-heart", 120), place));
    return hearts;
}

// The maximum and the starting value are the same number of seconds, so the bar begins full. The
// slider sits on the bar and works through the fill image, which is anchored at the left and so
// empties from the right.
Slider& AddTimeBar(Object& parent, float seconds) {
    constexpr Vec2 size{900, 64};
    Object& bar = AddImage(parent, "Time Bar", PlateSprite(Tint(ink, 0.75f), 32), {260, hudY}, size);
    Object& fill = AddImage(bar, "Fill", PlateSprite(leaf, 32), {}, size);
    fill.Get<Image>().fill = Image::Fill::FromLeft;
    AddImage(bar, "Clock", Noto("hourglass-done", 110), {-size.x / 2 - 20, 4});
    Slider& slider = bar.Add<Slider>();
    slider.fill = fill.Get<Image>();
    slider.maxValue = slider.value = seconds;
    return slider;
}

/// A friend whose animator plays `looks`, the first of which is where it rests.
struct Friend {
    // Serves as the character's name and as the name of its node, so clip paths can be built from
    // it.
    const char* name;
    // Offset from the centre of the raft or the picnic; the picnic widens it by 1.1, from 130 to
    // 143.
    float x;
};
// The order counts: the shark game gives the first to manager.arteAnim and the second to
// manager.dinongAnim.
constexpr std::array<Friend, 2> friends{{{"arte", -130}, {"dinong", 130}}};

// The clip is taken by value, so the caller's stays as it was. It is used for states that go on
// with Then, which need a clip that comes to an end.
Clip Once(Clip clip, float seconds) {
    clip.loops = false;
    clip.length = seconds;
    return clip;
}

// The shark game.

constexpr float waterY = -70;
// Canvas heights, all below waterY and 180 apart. Sharks and start positions take them in turn by
// index modulo 3, so the fourth shares the lane of the first.
constexpr std::array<float, 3> lanes{-200, -380, -560};
// The raft is 620 wide, so its right end is at -480.
constexpr float raftX = -790, raftY = waterY - 40;
constexpr float biteX = -430, comebackWallX = -1900, turnWallX = 2450;
/// At the release scale, still large enough for a child to hit.
constexpr Vec2 sharkSize{420, 240};
constexpr float sharkSeconds = 25;

// Index 0 is what AddShark first dresses a shark in, and index 1 is the shark of the opening.
const std::array<Color, 3> sharkColours{Color::Hex(0x86aed6), Color::Hex(0x6cc7bf), Color::Hex(0xb5a3e6)};

/// Faces left, the way it swims in; a friendly fish with a round eye and a smile.
Asset<Sprite> SharkBodySprite(Color colour) {
    // Slot 0 is the body colour, 1 its darker shade and 2 the outline. The back fin is drawn first
    // so that the body covers its base, while the side fin, the face and the gills come after the
    // body.
    return Svg(
        {340, 190},
        fmt::format(
            R"x(<path d="M150 52l40-48c10-6 18 0 16 10l-8 40z" fill="{1}" stroke="{2}" stroke-width="6" stroke-linejoin="round"/>)x"
            R"x(<path d="M12 108C30 60 100 44 180 48c70 4 140 26 156 58-16 34-86 70-166 72C90 180 28 150 12 108z" fill="{0}" stroke="{2}" stroke-width="6"/>)x"
            R"x(<path d="M30 124c40 30 120 40 190 30-40 24-140 26-190-30z" fill="#fff" opacity=".8"/>)x"
            R"x(<path d="M170 112l30 36c8 8 20 4 18-8l-8-30z" fill="{1}" stroke="{2}" stroke-width="5" stroke-linejoin="round"/>)x"
            R"x(<circle cx="76" cy="92" r="20" fill="#fff" stroke="{2}" stroke-width="5"/><circle cx="70" cy="94" r="10" fill="{2}"/><circle cx="66" cy="89" r="4" fill="#fff"/>)x"
            R"x(<path d="M26 122q22 18 50 8" fill="none" stroke="{2}" stroke-width="6" stroke-linecap="round"/>)x"
            R"x(<ellipse cx="104" cy="122" rx="14" ry="8" fill="#ff9fb0" opacity=".8"/>)x"
            R"x(<path d="M236 82v36M256 84v32M276 88v26" stroke="{1}" stroke-width="6" stroke-linecap="round"/>)x",
            colour, Shade(colour), ink));
}

// A picture of its own, so that it can rock while the body stays level. The narrow end that joins
// the body is at the left.
Asset<Sprite> SharkTailSprite(Color colour) {
    return Svg(
        {120, 170},
        fmt::format(
            R"x(<path d="M6 85C40 70 70 40 104 8c10 40 4 60-14 77 18 17 24 37 14 77C70 130 40 100 6 85z" fill="{0}" stroke="{1}" stroke-width="6" stroke-linejoin="round"/>)x",
            Shade(colour), ink));
}

/// Wide enough for the widest window, with a wavy top.
Asset<Sprite> WaterSprite() {
    // Each wave is 200 wide, which makes 3800 in all. The width is computed from this count, so
    // changing it keeps the surface and the picture equally long.
    constexpr int waveCount = 19;
    std::string surface = "M0 40", waves;
    for (int i = 0; i < waveCount; ++i) {
        // The first curve is a crest and t mirrors it into a trough of the same width, so every
        // piece ends at the height where it began and the next one joins smoothly.
        surface += "q50-34 100 0t100 0";
        waves += fmt::format(
            R"x(<path d="M{0} 40q50-34 100 0t100 0" fill="none" stroke="#fff" stroke-width="10" opacity=".7"/>)x",
            i * 200);
    }
    // The x in the raw strings is needed here: the gradient's address ends in a bracket and a
    // quotation mark, which would close a plain raw string too early.
    return Svg({waveCount * 200, 760},
               fmt::format(R"x(<defs><linearGradient id="sea" x1="0" y1="0" x2="0" y2="1"><stop offset="0" )x"
                           R"x(stop-color="#5ccbf0"/><stop offset="1" stop-color="#2f8fc9"/></linearGradient></defs>)x"
                           R"x(<path d="{}V760H0z" fill="url(#sea)"/>{})x",
                           surface, waves));
}

Asset<Sprite> RaftSprite() {
    std::string logs;
    for (int i = 0; i < 6; ++i)
        logs += fmt::format(
            R"x(<rect x="{}" y="10" width="100" height="90" rx="45" fill="#c98a4b" stroke="{}" stroke-width="6"/>)x",
            10 + i * 100, ink);
    return Svg({620, 130}, logs + fmt::format(R"x(<path d="M20 56H600" stroke="{}" stroke-width="8"/>)x",
                                              Shade(Color::Hex(0xc98a4b))));
}

/// A friend on the raft, with a splash that its bumped animation shows.
Animator& AddRafter(Object& raft, const Friend& who) {
    // Two animators work together: one on the figure for its moves and one on the splash. The
    // figure's bumped clip calls BubbleAnimStart, and SharkPressEQCharacter holds the splash's
    // animator in bubbleAnim.
    const Character character(who.name);
    Object& figure = character.AddTo(raft, {who.x, 40}, 0.68f, Face::Calm, who.name);
    Object& splash = AddNode(figure, "Splash", {0, 60});
    AddImage(splash, "Drops", Noto("sweat-droplets", 260), {-40, 40}).opacity = 0;
    States splashing;
    splashing.Add("Still", Clip().Hold("Drops", Opacity, 0)).When("Start", "Splashing");
    splashing.Add("Splashing", PopIn("Drops") + Fade("Drops", 1, 0, 0.4f, 0.5f)).Then("Still");
    figure.Add<SharkPressEQCharacter>().bubbleAnim = splashing.AttachTo(splash);

    // "Start" wakes the friends, and "Hit" is heard in Ready alone, so a bump before the start or
    // during another bump has no transition here. "Clear" leads to Cheering from the three other
    // states, and nothing leads out of Cheering.
    States looks;
    looks.Add("Waiting", character.Doing(Move::Idle, Face::Calm)).When("Clear", "Cheering").When("Start", "Ready");
    looks.Add("Ready", character.Doing(Move::Wave, Face::Happy)).When("Clear", "Cheering").When("Hit", "Bumped");
    // Limited to one pass of 0.9 seconds, after which Then leads back to Ready. The splash is set
    // off at 0.05, almost together with the jump.
    looks.Add("Bumped", Once(character.Doing(Move::Jump, Face::Surprised), 0.9f).Call(0.05f, "", "BubbleAnimStart"))
        .When("Clear", "Cheering")
        .Then("Ready");
    looks.Add("Cheering", character.Doing(Move::Jump, Face::Happy));
    return looks.AttachTo(figure);
}

SharkPressEQObject& AddShark(Object& parent, SharkPressEQManager& manager, SharkPressEQGenerator& generator, Vec2 at) {
    // The number is the parent's count of children before this one is added, so successive sharks
    // under one parent get different names.
    Object& shark = AddNode(parent, fmt::format("Shark {}", parent.ChildCount()), at, sharkSize);
    shark.tag = "False";
    shark.localScale = {SharkPressEQObject::releaseScale, SharkPressEQObject::releaseScale, 1};
    AddBox(shark);
    // The tail goes in before the body, which therefore covers the joint. The body, 340 wide and
    // centred at -40, ends at 130, and the tail is placed at 128.
    Object& tail = AddImage(shark, "Tail", SharkTailSprite(sharkColours[0]), {128, 6});
    // Moves the turning point to the narrow end, a tenth of the width from the left, so the tail
    // wags at the joint instead of about its middle.
    tail.pivot = {0.1f, 0.5f};
    Object& body = AddImage(shark, "Body", SharkBodySprite(sharkColours[0]), {-40, 0});
    // In front of the mouth, since the shark faces left. The three bubbles shrink from 34 to 28 to
    // 22 and start transparent, so nothing shows until the rise begins.
    Object& bubbles = AddNode(shark, "Bubbles", {-230, 40});
    for (int i = 0; i < 3; ++i)
        AddImage(bubbles, fmt::format("Bubble {}", i), DiscSprite(Tint(sky, 0.7f)), {i * 26.f - 20, i * 40.f},
                 Vec2(34 - 6.f * i))
            .opacity = 0;
    States rising;
    rising.Add("Still").When("Start", "Rising");
    Clip rise;
    // The bubbles follow each other at 0.1 second intervals and each climbs 160 from the height it
    // was placed at: the second goes from 40 to 200. The three are merged into one clip, so a
    // single "Start" sets them all off.
    for (int i = 0; i < 3; ++i) {
        const std::string path = fmt::format("Bubble {}", i);
        rise = rise + Fade(path, 0.9f, 0, 1.1f, 0.1f * i) +
               Clip().Animate(path, Y, {{0, i * 40.f}, {1.2f, i * 40.f + 160, Ease::Out}});
    }
    rising.Add("Rising", rise).Then("Still");

    auto& piece = shark.Add<SharkPressEQObject>();
    piece.sManager = manager;
    piece.generator = generator;
    piece.body = body.Get<Image>();
    piece.tail = tail.Get<Image>();
    piece.bubble = rising.AttachTo(bubbles);
    // The tail's 0.7 seconds go twice into the body's 1.4, so both movements come round together.
    Play(shark, (Rock("Tail", 14, 0.7f) + Swing("Body", Y, -6, 6, 1.4f)).Call(0.2f, "", "BubbleAnim"));
    return piece;
}

// Each wall reports under its number: 0 is the bite line, 1 the far left and 2 the far right. They
// are triggers, so sharks pass through instead of being stopped.
void AddWall(Object& parent, SharkPressEQManager& manager, int number, Vec2 at, Vec2 size) {
    Object& wall = AddNode(parent, fmt::format("Wall {}", number), at, size);
    AddBox(wall).isTrigger = true;
    auto& listener = wall.Add<SharkPressEQWallCollider>();
    listener.sManager = manager;
    listener.wallNum = number;
    // The manager also holds the bite wall's collider directly, so number 0 must go on meaning
    // that wall.
    if (number == 0) manager.damageWall = wall.Get<BoxCollider>();
}

/// A shark swims up, the hand taps it, and it turns and swims off.
Object& AddSharkOpening(GameKit& kit) {
    // The animator belongs to the outer node, which stays visible and can receive "Start", while
    // everything to be seen is under Show and hidden until then.
    Object& opening = AddNode(kit.area, "Shark Opening");
    Object& show = Hidden(AddNode(opening, "Show"));
    // Made of pictures alone, without a collider or a shark component, so it can't bite, be tapped
    // or set off a wall.
    Object& demo = AddNode(show, "Demo", {1500, lanes[0]}, sharkSize);
    demo.localScale = {SharkPressEQObject::releaseScale, SharkPressEQObject::releaseScale, 1};
    AddImage(demo, "Tail", SharkTailSprite(sharkColours[1]), {128, 6}).pivot = {0.1f, 0.5f};
    AddImage(demo, "Body", SharkBodySprite(sharkColours[1]), {-40, 0});
    constexpr float stopX = 250, tapAt = 1.9f;
    // The hint begins 0.45 seconds ahead, at 1.45, to go with the shark's turn at 1.9. It points
    // 40 to the left of the stop because the body is drawn that far left of the shark's centre.
    AddTapHint(show, {{stopX - 40, lanes[0]}}, tapAt - 0.45f);
    kit.Instruct(show, 0.2f);
    States states;
    states.Add("Waiting").When("Start", "Showing");
    // The shark glides in from 1500 and stops at 250 at 1.9 seconds, then leaves for 1700. Taking
    // the horizontal scale to its negative within 0.2 seconds mirrors the picture, so it swims off
    // facing right.
    states.Add("Showing", Shown("Show", true) +
                              Clip()
                                  .Animate("Show/Demo", X, {{0, 1500}, {tapAt, stopX, Ease::Out}, {4, 1700, Ease::In}})
                                  .Animate("Show/Demo", ScaleX,
                                           {{tapAt, SharkPressEQObject::releaseScale},
                                            {tapAt + 0.2f, -SharkPressEQObject::releaseScale}}));
    states.AttachTo(opening);
    return opening;
}

Object& AddClear(GameKit& kit) {
    Object& clear = Hidden(AddNode(kit.area, "Clear"));
    AddImage(clear, "Rainbow", Noto("rainbow", 700), {200, 40});
    AddBurst(clear, "Confetti", {200, 0}, 900, 30);
    // The stars stand at -150, 200 and 550, evenly about the rainbow at 200, and pop in one after
    // the other behind it in time.
    for (int i = 0; i < 3; ++i)
        AddImage(clear, fmt::format("Star {}", i), Noto("glowing-star", 180), {-150.f + 350 * i, 330});
    Play(clear, PopIn("Rainbow") + PopIn("Star 0", 0.2f) + PopIn("Star 1", 0.4f) + PopIn("Star 2", 0.6f));
    return clear;
}

void SharkChase(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    auto& manager = kit.Manager<SharkPressEQManager>({.category = QuestionCategory::VelocityPerceptual,
                                                      .invitation = "shark_chase_invitation",
                                                      .instruction = "shark_chase",
                                                      .sounds = {"whoosh", "splash", "pop", "giggle", "correct"}});
    manager.changeBackgroundSoundClip = Tune("dance");

    AddImage(kit.area, "Water", WaterSprite(), {0, waterY - 340});
    Object& raft = AddNode(kit.area, "Raft", {raftX, raftY});
    AddImage(raft, "Logs", RaftSprite(), {0, 0});
    manager.arteAnim = AddRafter(raft, friends[0]);
    manager.dinongAnim = AddRafter(raft, friends[1]);
    AddImage(raft, "Front", RaftSprite(), {0, -30}).opacity = 0;
    // The friends are children of the raft, so they tilt with it.
    Play(raft, Swing("", Angle, -2, 2, 2.6f));

    // All three walls are centred at -380, the middle lane. A height of 900 reaches from 70 down
    // to -830 and so crosses every lane.
    for (const auto& [number, x] : {std::pair(0, biteX), std::pair(1, comebackWallX), std::pair(2, turnWallX)})
        AddWall(kit.area, manager, number, {x, number == 1 ? lanes[1] : -380}, {60, number == 1 ? 1000.f : 900.f});

    manager.heart = AddHearts(kit.area);
    manager.timeSlider = AddTimeBar(kit.area, sharkSeconds);

    Object& generatorObject = AddNode(kit.area, "Generator");
    auto& generator = generatorObject.Add<SharkPressEQGenerator>();
    // Manager and generator refer to each other, so both must exist before either link is set.
    generator.sManager = manager;
    manager.sharkGenerator = generator;
    // Body and tail are added in pairs, so one index gives both halves of a shark the same colour.
    for (const Color colour : sharkColours) {
        generator.sharkBody.push_back(SharkBodySprite(colour));
        generator.sharkTail.push_back(SharkTailSprite(colour));
    }
    // Six places from 1450 to 2200, 150 apart, changing lane each time. Two places in the same
    // lane are thus 450 apart.
    for (int i = 0; i < 6; ++i)
        generator.genPos.emplace_back(AddNode(generatorObject, "Start", {1450.f + 150 * i, lanes.at(i % 3)}));

    // The level decides both the number of sharks, 2, 3 or 4, and which of the generator's lists
    // they go into; sharks is a reference, so the list itself is filled. At level C they start at
    // 1450, 1710, 1970 and 2230, the fourth in the first lane again, 780 behind the first.
    for (const Round& round : kit.Rounds(1)) {
        const int count = round.ByLevel(2, 3, 4);
        auto& sharks = round.level == Level::A   ? generator.aZElemet
                       : round.level == Level::B ? generator.bZElemet
                                                 : generator.cZElemet;
        for (int i = 0; i < count; ++i)
            sharks.emplace_back(AddShark(round.object, manager, generator, {1450.f + 260 * i, lanes.at(i % 3)}));
    }
    manager.sharkOpening = AddSharkOpening(kit);
    manager.clearAnim = AddClear(kit);
}

const GameRecipe sharkRecipe("shark_chase", SharkChase);

// The spider game.

constexpr float picnicY = -430;
// The branch, the sparkles and the tutorial's web are all placed relative to this point, so the
// spider can be moved by changing it alone.
constexpr Vec2 spiderAt{860, 40};
// Goes to both manager.timeCount and the time bar, which have to agree for the bar to run out with
// the game.
constexpr float spiderSeconds = 22;

Asset<Sprite> SpiderSprite() {
    std::string legs;
    for (int side : {-1, 1}) {
        for (int i = 0; i < 4; ++i) {
            // Legs start at 80 or 160 across and at heights 70, 92, 114 and 136, all inside the
            // body's circle of radius 70. The body is drawn after them and hides those ends. The
            // reach alternates between 60 and 68 so the feet don't line up.
            const float y = 70 + 22.f * i, reach = 60 + 8.f * (i % 2);
            legs += fmt::format(
                R"x(<path d="M{0} {1}q{2} -30 {3} {4}" fill="none" stroke="{5}" stroke-width="10" stroke-linecap="round"/>)x",
                120 + side * 40, y, side * reach * 0.6f, side * reach, 30 + 6 * i, Color::Hex(0x5b4a8a));
        }
    }
    return Svg(
        {240, 220},
        legs +
            fmt::format(
                R"x(<circle cx="120" cy="110" r="70" fill="{0}" stroke="{1}" stroke-width="6"/>)x"
                R"x(<circle cx="96" cy="96" r="20" fill="#fff"/><circle cx="144" cy="96" r="20" fill="#fff"/>)x"
                R"x(<circle cx="100" cy="100" r="10" fill="{1}"/><circle cx="140" cy="100" r="10" fill="{1}"/>)x"
                R"x(<circle cx="103" cy="95" r="4" fill="#fff"/><circle cx="143" cy="95" r="4" fill="#fff"/>)x"
                R"x(<ellipse cx="82" cy="130" rx="12" ry="7" fill="#ff9fb0"/><ellipse cx="158" cy="130" rx="12" ry="7" fill="#ff9fb0"/>)x"
                R"x(<path d="M100 134q20 20 40 0" fill="none" stroke="{1}" stroke-width="6" stroke-linecap="round"/>)x",
                Color::Hex(0x8a78c9), ink));
}

Asset<Sprite> BranchSprite() {
    return Svg(
        {900, 200},
        fmt::format(
            R"x(<path d="M900 40C700 50 500 80 300 120c-60 12-120 30-180 20 60 30 140 20 200 4 200-50 400-60 580-60z" fill="#9b6a3c" stroke="{0}" stroke-width="6"/>)x"
            R"x(<g stroke="{0}" stroke-width="5" stroke-linejoin="round">)x"
            R"x(<path d="M300 118q40-70 110-60-30 60-110 60z" fill="{1}"/><path d="M430 96q20 60 90 70-10-60-90-70z" fill="{2}"/>)x"
            R"x(<path d="M600 66q50-60 120-40-40 50-120 40z" fill="{1}"/><path d="M760 52q30 50 100 50-20-50-100-50z" fill="{2}"/></g>)x",
            ink, leaf, Shade(leaf)));
}

Asset<Sprite> BlanketSprite() {
    std::string checks;
    for (int i = 0; i < 8; ++i)
        checks +=
            fmt::format(R"x(<rect x="{}" y="0" width="50" height="160" fill="#fff" opacity=".55"/>)x", 25 + i * 100);
    return Svg({850, 160}, fmt::format(R"x(<rect width="850" height="160" rx="30" fill="{}"/>{})x", coral, checks));
}

// A hidden pattern that the spider holds as spiderWebPrefab. The collider's radius of 95 is half
// the picture's 190, so a touch at the rim counts.
Object& AddWebTemplate(Object& parent) {
    Object& web = Hidden(AddNode(parent, "Web", {}, Vec2(190)));
    AddImage(web, "Picture", Noto("spider-web", 190));
    auto& circle = web.Add<CircleCollider>();
    circle.radius = 95;
    circle.isTrigger = true;
    // Rotation is frozen on the body while the clip spins the child picture, so the web appears to
    // whirl without affecting its flight. A gravity scale of 0.8 makes it fall more slowly than
    // normal, which gives the child longer to tap.
    auto& body = web.Add<RigidBody>();
    body.mass = 1.4f;
    body.gravityScale = 0.8f;
    body.isRotationFrozen = true;
    web.Add<OopsSpiderEQSpiderWeb>().webRig = body;
    Play(web, Spin("Picture", 1.6f));
    return web;
}

// A single animator on the picnic moves both friends, so they always react together. Its clips
// find the figures by the names taken from the friends list.
Animator& AddPicnic(Object& area) {
    Object& picnic = AddNode(area, "Friends", {-700, picnicY});
    AddImage(picnic, "Blanket", BlanketSprite(), {0, -10});
    AddImage(picnic, "Sandwich", Noto("sandwich", 130), {-360, 20});
    AddImage(picnic, "Melon", Noto("watermelon", 130), {360, 20});
    for (const Friend& who : friends) {
        Object& figure = Character(who.name).AddTo(picnic, {who.x * 1.1f, 0}, 0.82f, Face::Calm, who.name);
        // A child of the figure, so it follows every jump; the states below show and hide it.
        Object& sticky = Hidden(AddNode(figure, "Sticky", {0, 130}));
        AddImage(sticky, "Web", Noto("spider-web", 260));
    }
    // Builds the same move for each friend and adds the clips up, so they run side by side under
    // one state.
    const auto both = [](Move move, Face face) {
        Clip clip;
        for (const Friend& who : friends) clip = clip + Character(who.name).Doing(move, face, who.name);
        return clip;
    };
    /// The webs on the friends: gone, stuck for good, or stuck for a moment.
    const auto sticky = [](bool isShown, bool fades = false) {
        Clip clip;
        for (const Friend& who : friends) {
            const std::string path = std::string(who.name) + "/Sticky";
            // Without the fade, opacity is explicitly held at 1. A hit leaves it at 0, and the web
            // of Caught would otherwise be shown but transparent.
            clip = clip + Shown(path, isShown) + (fades ? Fade(path, 1, 0, 0.4f, 0.6f) : Clip().Hold(path, Opacity, 1));
        }
        return clip;
    };
    States looks;
    looks.Add("Playing", both(Move::Idle, Face::Happy) + sticky(false)).When("Die", "Caught").When("Hit", "Hit");
    // The webs fade from 0.6 to 1.0 seconds, just inside the 1.1 that the state lasts, so they are
    // gone when Playing hides them.
    looks.Add("Hit", Once(both(Move::Jump, Face::Surprised) + sticky(true, true), 1.1f))
        .When("Die", "Caught")
        .Then("Playing");
    // Final: no trigger leads out. "Die" is heard in both other states, so being caught also cuts
    // a hit short.
    looks.Add("Caught", both(Move::Idle, Face::Surprised) + sticky(true));
    return looks.AttachTo(picnic);
}

OopsSpiderEQSpider& AddSpider(Object& area, OopsSpiderEQManager& manager) {
    Object& hanger = AddNode(area, "Spider", spiderAt);
    // The thread runs from 40 to 260 above the spider's centre. With the spider at 40 its top is
    // at 300, within the branch's picture, which is centred at 270.
    AddImage(hanger, "Thread", PlateSprite(Tint(ink, 0.5f), 3), {0, 150}, {6, 220});
    AddImage(hanger, "Body", SpiderSprite(), {0, 0});
    // Webs start here. As a child of the hanger it swings along with the spider.
    Object& mouth = AddNode(hanger, "Web Position", {-60, -60});
    auto& spider = hanger.Add<OopsSpiderEQSpider>();
    spider.osManager = manager;
    spider.spiderWebPos = mouth;
    States states;
    states.Add("Swinging", Rock("", 5, 2.4f)).When("Get", "Dancing").When("Shot", "Shooting");
    // "Shot" starts only the movement; the throw itself is called by the clip at 0.4 seconds, when
    // the body is stretched furthest. Shortening the clip below that would lose the web. "Get" can
    // break in and leads to the dance.
    states
        .Add("Shooting", Clip()
                             .Animate("Body", ScaleY, {{0, 1}, {0.2f, 0.8f}, {0.4f, 1.15f}, {0.6f, 1}})
                             .Call(0.15f, "", "MakeWebSound")
                             .Call(0.4f, "", "SpiderWebRandomShot"))
        .When("Get", "Dancing")
        .Then("Swinging");
    states.Add("Dancing", Pulse("Body", 1.15f, 0.5f) + Rock("", 12, 0.8f));
    manager.oopsSpiderSpiderAnim = states.AttachTo(hanger);
    return spider;
}

/// The friends call out and sparkles point at the spider; the tutorial then shows how to clear a web.
Object& AddSpiderOpening(GameKit& kit) {
    // As in the shark game, the animator sits on a visible outer node and reveals the hidden Show
    // at "Start".
    Object& opening = AddNode(kit.area, "Spider Opening");
    Object& show = Hidden(AddNode(opening, "Show"));
    Object& sign = AddCard(show, "Sign", {-300, 200}, {900, 200}, paper, 60);
    // Caption and voice use the same key, so the text on the sign is also what is spoken.
    AddCaption(sign, "oops_spider_call", {0, 6}, {840, 170}, {.size = 84});
    AddVoice(show, "oops_spider_call", 1);
    AddImage(show, "Look", Noto("sparkles", 200), spiderAt + Vec2(-170, 110));
    States states;
    states.Add("Waiting").When("Start", "Showing");
    states.Add("Showing", Shown("Show", true) + PopIn("Show/Sign", 1) + Pulse("Show/Look", 1.25f, 0.8f));
    states.AttachTo(opening);
    return opening;
}

Object& AddSpiderTutorial(GameKit& kit) {
    Object& tutorial = Hidden(AddNode(kit.area, "Tutorial"));
    // The offset repeats that of Web Position in AddSpider, so the demonstration web leaves from
    // the spider's mouth at (800, -20). Change both together.
    AddImage(tutorial, "Demo Web", Noto("spider-web", 190), spiderAt + Vec2(-60, -60));
    constexpr float tapAt = 1.6f, loop = 3.5f;
    constexpr Vec2 from = spiderAt + Vec2(-60, -60), top{480, 260}, tap{240, -20};
    // X moves evenly while Y slows towards 260 at 0.8 seconds and then speeds up down to -20 at
    // 1.6, which together look like a throw. At the tap the web shrinks to nothing within 0.25
    // seconds and stays away until the loop restarts at 3.5.
    Clip flight = Clip()
                      .Animate("Demo Web", X, {{0, from.x}, {tapAt, tap.x, Ease::Linear}, {loop, tap.x}})
                      .Animate("Demo Web", Y,
                               {{0, from.y}, {tapAt * 0.5f, top.y, Ease::Out}, {tapAt, tap.y, Ease::In}, {loop, tap.y}})
                      .Animate("Demo Web", Scale, {{0, 1}, {tapAt, 1}, {tapAt + 0.25f, 0, Ease::In}, {loop, 0}});
    Play(tutorial, flight.Looping());
    AddTapHint(tutorial, {tap}, tapAt - 0.45f);
    kit.Instruct(tutorial, 0.3f);
    return tutorial;
}

// Both endings are built in advance and stay hidden, one for each result, and the caller hands
// them to the manager.
Object& AddSpiderEnding(GameKit& kit, const std::string& name, bool isWon) {
    Object& ending = Hidden(AddNode(kit.area, name));
    if (isWon) {
        AddBurst(ending, "Confetti", {0, 0}, 900, 30);
        AddImage(ending, "Trophy", Noto("trophy", 320), {200, 60});
        Play(ending, PopIn("Trophy"));
    } else {
        // The web comes before the spider, in drawing order as well as in time, so the spider sits
        // in front of it.
        AddImage(ending, "Web", Noto("spider-web", 360), {200, 60});
        AddImage(ending, "Spider", SpiderSprite(), {200, 60});
        Play(ending, PopIn("Web") + PopIn("Spider", 0.3f) + Rock("Spider", 10, 0.8f));
    }
    return ending;
}

void OopsSpider(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    auto& manager = kit.Manager<OopsSpiderEQManager>(
        {.category = QuestionCategory::VelocityPerceptual,
         .invitation = "oops_spider_invitation",
         .instruction = "oops_spider",
         .sounds = {"surprise", "slip_away", "whirr", "whoosh", "pop", "surprise", "giggle", "correct"}});
    manager.timeCount = spiderSeconds;

    // Added first, so the picnic and the spider are in front of it. It is fully transparent by
    // day, and "Die" darkens it to 0.3 over 1.2 seconds; nothing brings the day back.
    Object& evening = AddBackdrop(kit.area, "Evening", Color::Hex(0x3a3470));
    States dusk;
    dusk.Add("Day", Clip().Hold("", Opacity, 0)).When("Die", "Dusk");
    dusk.Add("Dusk", Fade("", 0, 0.3f, 1.2f));
    manager.oopsSpiderBackground = dusk.AttachTo(evening);

    AddImage(kit.area, "Branch", BranchSprite(), {1000, spiderAt.y + 230});
    manager.oopsSpiderCharacterAnim = AddPicnic(kit.area);
    // An invisible area around the friends, from -1080 to -320 across and from -530 to 290 in
    // height. It is a trigger, so webs enter it instead of bouncing off.
    Object& hit = AddNode(kit.area, "HitCollider", {-700, -120}, {760, 820});
    AddBox(hit).isTrigger = true;
    manager.hitCollider = hit.Get<BoxCollider>();
    manager.heart = AddHearts(kit.area);
    manager.timeSlider = AddTimeBar(kit.area, spiderSeconds);
    OopsSpiderEQSpider& spider = AddSpider(kit.area, manager);
    // The template and the spider need each other's surroundings: the spider is made first with
    // its manager, and gets its web before the manager learns of the spider.
    spider.spiderWebPrefab = AddWebTemplate(kit.area);
    manager.opSpider = spider;

    kit.Rounds(1);
    manager.oopsSpiderOpeningAnim = AddSpiderOpening(kit);
    manager.oopsSpiderTutorial = AddSpiderTutorial(kit);
    manager.oopsSpiderWinAnim = AddSpiderEnding(kit, "Won", true);
    manager.oopsSpiderLoseAnim = AddSpiderEnding(kit, "Caught", false);
}

const GameRecipe spiderRecipe("oops_spider", OopsSpider);

}  // namespace
}  // namespace zendalo::content
