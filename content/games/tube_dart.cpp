// Dart boards in four friends' worlds: on each board, hit the picture that its friend is holding up.

#include "weekend/games/tube_dart.h"

#include "kit/game_kit.h"
#include "kit/scenery.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = TubeDartEQManager;

/// The four worlds, in the order of the map buttons and of each level's questions.
struct Land {
    const char* name;  ///< The map button's object name, which the game reads.
    const char* friendName;
    const char* place;
    const char* theme;
    const char* prop;
};
const std::array<Land, 4> worlds{{
    {"Atto", "atto", "forest", "woodland", "evergreen-tree"},
    {"Dinong", "dinong", "desert", "safari", "cactus"},
    {"Titi", "titi", "beach", "sea", "spiral-shell"},
    {"Hug", "hug", "fair", "toys", "ferris-wheel"},
}};

constexpr Vec2 worldCentre{210, -40}, worldSize{2000, 1250};
constexpr float boardY = 170, boardSize = 600;
constexpr Color cork = Color::Hex(0xe9c58f);

/// Targets on a board and how large each is, by level.
struct Layout {
    int count;
    float radius, size;
};

Layout LayoutOf(const Round& round) {
    return round.ByLevel(Layout{3, 150, 200}, Layout{5, 180, 180}, Layout{6, 195, 170});
}

Asset<Sprite> BoardSprite() {
    std::string rings;
    const std::array<Color, 4> paints{coral, paper, sky, paper};
    for (int i = 0; i < 4; ++i)
        rings += fmt::format(R"(<circle cx="300" cy="300" r="{}" fill="{}"/>)", 290 - i * 12, paints[i]);
    return Svg(Vec2(boardSize),
               fmt::format(R"(<circle cx="300" cy="300" r="298" fill="{0}"/><circle cx="300" cy="300" r="280" )"
                           R"(fill="{1}"/>{2}<circle cx="300" cy="300" r="246" fill="{1}"/>)"
                           R"(<circle cx="300" cy="300" r="58" fill="{3}"/><circle cx="300" cy="300" r="26" )"
                           R"(fill="{4}"/>)",
                           Shade(cork), cork, rings, coral, sun));
}

Asset<Sprite> BubbleSprite() {
    return Svg({250, 250}, fmt::format(R"(<path d="M40 12h170a28 28 0 0 1 28 28v150a28 28 0 0 1 -28 28h-90l-70 )"
                                       R"(30l18 -30h-28a28 28 0 0 1 -28 -28v-150a28 28 0 0 1 28 -28z" fill="#fff" )"
                                       R"(stroke="{}" stroke-width="8"/>)",
                                       sand));
}

/// A round target: a white disc with the picture on it.
Asset<Sprite> TargetSprite(float size) {
    return Svg(Vec2(size), fmt::format(R"(<circle cx="{0}" cy="{0}" r="{1}" fill="#fff" stroke="{2}" )"
                                       R"(stroke-width="6"/>)",
                                       size / 2, size / 2 - 4, sand));
}

std::vector<Vec2> Ring(int count, float radius, float turn) {
    std::vector<Vec2> places;
    for (int i = 0; i < count; ++i)
        places.push_back(Direction(turn + 360.f * static_cast<float>(i) / static_cast<float>(count)) * radius);
    return places;
}

/// One target with its collider. Its child 0 is "extra", one picture, or a set of pictures of which the game shows
/// one.
Object& AddTarget(Object& board, int index, Vec2 at, float size, bool isAnswer, const std::string& setName,
                  const std::vector<std::string>& pictures) {
    Object& target = Hidden(AddNode(board, fmt::format("Element {}", index), at, Vec2(size)));
    target.tag = isAnswer ? "True" : "False";
    target.Add<Image>().sprite = TargetSprite(size);
    target.Add<PolygonCollider>().points = Ring(12, size / 2, 0);
    target.Add<TubeDartEQObjects>();
    Object& set = AddNode(target, setName);
    for (const std::string& picture : pictures) Hidden(AddImage(set, picture, Noto(picture, size * 0.72f)));
    if (pictures.size() == 1) set.Child(0).SetActive(true);
    Play(target, PopIn("", 0.05f * static_cast<float>(index)));
    return target;
}

/// The board: "begin" spins it in; "vibrate" shakes it.
void AnimateBoard(Object& board) {
    States states;
    states.Add("Waiting", Clip().Hold("", Scale, 0)).When("begin", "Arriving");
    states
        .Add("Arriving", Clip()
                             .Animate("", Scale, {{0, 0.2f}, {0.7f, 1.08f}, {0.9f, 1}})
                             .Animate("", Angle, {{0, 540}, {0.9f, 0, Ease::Out}}))
        .When("begin", "Playing", 0);
    states.Add("Playing", Clip().Hold("", Scale, 1).Hold("", Angle, 0))
        .When("vibrate", "Shaking")
        .When("begin", "Arriving");
    states.Add("Shaking", Swing("", Angle, -5, 5, 0.16f)).When("vibrate", "Playing", 0);
    states.AttachTo(board);
}

/// The friend under its board, holding up the picture that it wants hit; it cheers, winces or cries.
/// A dart, pointing to the right, with its tip at the middle of its right edge.
Asset<Sprite> DartSprite() {
    return Svg({240, 70},
               fmt::format(R"(<path d="M4 8L52 35L4 62L30 35Z" fill="{0}"/><path d="M20 35L60 10V60Z" )"
                           R"(fill="{1}"/><rect x="56" y="27" width="120" height="16" rx="8" fill="#5b6475"/>)"
                           R"(<rect x="120" y="24" width="50" height="22" rx="10" fill="{1}"/>)"
                           R"(<path d="M172 28L236 35L172 42Z" fill="#c9ced8"/>)",
                           coral, sun));
}

/// The friend under its board, holding up the picture that it wants hit; it throws a dart into that picture at
/// "complete", winces at "incorrect" and is sad at "fail".
void AddFriend(Object& set, const Character& friendOf, const std::string& wanted, Vec2 target) {
    Object& character = AddNode(set, "Character");
    friendOf.AddTo(character, {-140, -790}, 0.6f, Face::Calm, "Figure");
    Object& bubble = AddImage(character, "Wanted", BubbleSprite(), {130, -420});
    AddImage(bubble, "Picture", Noto(wanted, 160), {0, 6});
    constexpr float flightSeconds = 0.35f;
    const Vec2 hand{-60, -560};
    Object& hit = Hidden(AddNode(character, "Hit"));
    AddBurst(hit, "Burst", target, 300, 16);
    Object& dart = AddNode(hit, "Dart", target);
    AddImage(dart, "Picture", DartSprite(), {-165, 0}, {330, 96});
    dart.SetLocalAngle(glm::degrees(std::atan2(target.y - hand.y, target.x - hand.x)));
    const Clip throwing =
        Slide("Hit/Dart", hand, target, flightSeconds, Ease::In) +
        Clip().Animate("Hit/Burst", Active, {{0, 0}, {flightSeconds - 0.01f, 0}, {flightSeconds, 1}}) +
        Clip().Animate("Hit/Dart", Scale, {{0, 0.6f}, {flightSeconds, 1}});
    Hidden(AddImage(character, "Miss", Noto("cross-mark", 120), {240, -300}));
    Hidden(AddImage(character, "Late", Noto("hourglass-done", 200), {0, 0}));

    // With the one of the friend's signs that goes with what it is doing.
    const auto doing = [&](Move move, Face face, const std::string& sign) {
        Clip clip = friendOf.Doing(move, face, "Figure");
        for (const char* each : {"Hit", "Miss", "Late"}) clip = clip + Shown(each, sign == each);
        return clip;
    };
    States states;
    states.Add("Watching", doing(Move::Idle, Face::Calm, "") + Pulse("Wanted", 1.06f, 1.4f))
        .When("complete", "Cheering")
        .When("incorrect", "Wincing")
        .When("fail", "Crying");
    states.Add("Cheering", doing(Move::Jump, Face::Happy, "Hit") + throwing).When("complete", "Watching", 0);
    states.Add("Wincing", doing(Move::Idle, Face::Surprised, "Miss") + PopIn("Miss")).When("incorrect", "Watching", 0);
    // Time is up: an hourglass over the emptied board.
    states.Add("Crying", doing(Move::Idle, Face::Sad, "Late") + PopIn("Late") + Rock("Late", 12, 0.5f))
        .When("fail", "Watching", 0);
    states.AttachTo(character);
}

/// What a board asks: the wanted picture and the decoys' pictures. A decoy of several is a set of which the game
/// shows one; no picture is in two decoys, so none can show twice on a board.
struct Board {
    std::string wanted;
    std::vector<std::vector<std::string>> decoys;
};

/// `asked` holds what the other boards of the small step want, which this one does not.
Board ChooseBoard(const Round& round, const Land& world, Random& random, std::vector<std::string>& asked) {
    const Theme theme(world.theme);
    const int variants = std::string(world.friendName) == "hug" ? 5 : 4;
    const Layout layout = LayoutOf(round);
    const auto isAsked = [&](const std::string& thing) { return std::ranges::find(asked, thing) != asked.end(); };
    Board board;
    // At C one decoy looks like the wanted picture.
    const bool isAlike = round.level == Level::C;
    std::vector<std::string> things = theme.things;
    if (isAlike) {
        std::vector<std::pair<std::string, std::string>> pairs = theme.alike;
        std::erase_if(pairs, [&](const auto& pair) { return isAsked(pair.first); });
        const auto& [first, second] = random.Pick(pairs);
        board.wanted = first;
        board.decoys.push_back({second});
        std::erase(things, second);
    } else {
        std::vector<std::string> fresh = things;
        std::erase_if(fresh, isAsked);
        board.wanted = random.Pick(fresh);
    }
    asked.push_back(board.wanted);
    std::erase(things, board.wanted);
    random.Shuffle(things);
    const int decoysLeft = layout.count - 1 - static_cast<int>(board.decoys.size());
    if (std::ssize(things) < decoysLeft)
        throw std::logic_error(std::string("too few things for a board in ") + world.theme);
    // The last decoy is a set when the theme has things enough left for one.
    const bool hasSet = std::ssize(things) >= decoysLeft - 1 + variants;
    for (int i = 0, next = 0; i < decoysLeft; ++i) {
        const int count = hasSet && i == decoysLeft - 1 ? variants : 1;
        board.decoys.emplace_back(things.begin() + next, things.begin() + next + count);
        next += count;
    }
    return board;
}

Object& AddBoardSet(Object& step, const Round& round, const Land& world, int index, float x, Random& random,
                    std::vector<std::string>& asked) {
    const Layout layout = LayoutOf(round);
    const Board puzzle = ChooseBoard(round, world, random, asked);
    Object& set = AddNode(step, fmt::format("Board Set {}", index), {x, boardY});
    auto& sets = set.Add<TubeDartEQSets>();
    sets.correctAudio = AddSound(set, Tune("correct"));
    Object& board = AddImage(set, "Board", BoardSprite(), {}, Vec2(boardSize));
    sets.incorrectAudio = AddSound(board, Tune("boing"));
    const std::vector<Vec2> places = Ring(layout.count, layout.radius, random.Float(0, 360));
    const int answer = random.IndexIn(places);
    for (int i = 0, decoy = 0; i < layout.count; ++i) {
        const bool isAnswer = i == answer;
        const std::vector<std::string> pictures = isAnswer ? std::vector{puzzle.wanted} : puzzle.decoys.at(decoy++);
        const std::string setName = pictures.size() == 1 ? "extra" : world.friendName;
        AddTarget(board, i, places[i], layout.size, isAnswer, setName, pictures);
    }
    AnimateBoard(board);
    AddFriend(set, Character(world.friendName), puzzle.wanted, places[answer]);
    return set;
}

/// A world's question: its scenery, and its small steps of boards; the last small step has two.
void AddRound(GameKit& kit, const Round& round, const Land& world) {
    Object& scene = round.object;
    scene.anchoredPosition = worldCentre;
    scene.sizeDelta = worldSize;
    scene.Add<Image>().sprite = PlaceSprite(world.place);
    const std::array<int, 2> boards{round.ByLevel(1, 1, 3), 2};
    for (int step = 0; step < 2; ++step) {
        Object& small = Hidden(AddNode(scene, fmt::format("Small Step {}", step), -worldCentre));
        const std::vector<Vec2> row = Row(boards[step], boardSize + 60, {stage::centre.x, 0});
        std::vector<std::string> asked;
        for (int i = 0; i < boards[step]; ++i) AddBoardSet(small, round, world, i, row[i].x, kit.random, asked);
    }
    AddImage(scene, "Frame", RimSprite(white, 72, 22), {}, worldSize + Vec2(8));
    // The first board of the first small step says what to do when it comes in.
    Object& character = *scene.Child(0).Child(0).FindChild("Character");
    Object& guide = AddNode(character, "Guide");
    kit.Instruct(guide, 1.2f);
    AddTapHint(guide, {{130, -420}, {0, 0}}, 3.2f);
}

/// The map screen: a card for each world with its friend. "select" sends it away and brings it back.
Object& AddMapScreen(GameKit& kit, Manager& manager) {
    Object& screen = AddCard(kit.area, "Select Board", stage::centre, {stage::size.x, 1000}, paper, 72);
    Object& maps = AddNode(screen, "Maps");
    const std::vector<Vec2> places = Row(4, 480, {0, -40});
    for (int i = 0; i < 4; ++i) {
        const Land& world = worlds[i];
        Object& button = AddCard(maps, world.name, places[i], {440, 640}, white, 56);
        AddImage(button, "World", PlaceSprite(world.place), {0, 40}, {400, 540});
        AddImage(button, "Prop", Noto(world.prop, 150), {-110, 200});
        Character(world.friendName).AddTo(button, {30, -270}, 0.85f, Face::Happy, "Friend");
        auto& map = button.Add<TubeDartEQMapObjects>();
        map.clickAudio = AddSound(button, Tune("pop"));
        OnQuietTap(button, map, "OnButtonClicked");
        States states;
        states.Add("Waiting", Rock("", 2, 2.2f + 0.2f * static_cast<float>(i))).When("select", "Chosen");
        states.Add("Chosen", Clip().Animate("", Scale, {{0, 1}, {0.3f, 1.15f}, {0.6f, 1.08f}}).Hold("", Angle, 0));
        states.AttachTo(button);
    }
    // The banner says what to do in a board; the choice of a friend asks its own question above the cards,
    // after them, as the manager finds the cards as the screen's first child.
    AddCaption(screen, "dart_board_choose", {0, 395}, {stage::size.x - 240, 110}, {.size = 64});
    // The screen asks for a choice each time it is up; the first time, once the curtain has opened.
    for (const auto& [name, delay] : {std::pair("First Guide", kit.OpeningSeconds()), std::pair("Guide", 0.f)}) {
        Object& guide = Hidden(AddNode(screen, name));
        AddVoice(guide, "dart_board_choose", delay + 0.6f);
        AddTapHint(guide, {places[0]}, delay + 2.5f);
    }

    constexpr Vec2 away{stage::centre.x, 1500};
    const auto guides = [](bool isFirst, bool isUp) { return Shown("First Guide", isFirst) + Shown("Guide", isUp); };
    const Clip leaving = Slide("", stage::centre, away, 0.8f, Ease::In) + guides(false, false);
    const Clip up = Clip().Hold("", X, stage::centre.x).Hold("", Y, stage::centre.y);
    States states;
    states.Add("First", up + guides(true, false)).When("select", "Away");
    states.Add("Away", leaving).When("select", "Back", 0);
    states.Add("Back", Slide("", away, stage::centre, 0.8f, Ease::Overshoot) + guides(false, false)).Then("Up");
    states.Add("Up", up + guides(false, true)).When("select", "Away");
    states.AttachTo(screen);
    manager.selectBoard = screen;
    return screen;
}

/// The time bar at the stage's side: it fills from the bottom as a small step's clock runs.
void AddTimerBar(GameKit& kit, Manager& manager) {
    constexpr float length = 700, thickness = 80;
    Object& bar = Hidden(AddNode(kit.area, "Timer Bar", {stage::hostFeet.x, -300}, {length, thickness}));
    bar.SetLocalAngle(90);
    AddImage(bar, "Frame", PlateSprite(Shade(paper), 40), {}, {length + 24, thickness + 24});
    Object& track = AddImage(bar, "Track", PlateSprite(white, 34), {}, {length, thickness});
    Object& fill = AddImage(track, "Fill", PlateSprite(coral, 34), {-length / 2, 0}, {length, thickness});
    fill.pivot = {0, 0.5f};
    fill.localScale = {0, 1, 1};
    Object& clock = AddImage(bar, "Clock", Noto("alarm-clock", 150), {length / 2 + 90, 0});
    clock.SetLocalAngle(-90);
    Play(clock, Rock("", 8, 0.6f));
    manager.timerBar = bar;
}

void DartBoards(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::VelocityPerceptual,
                                          .invitation = "dart_board_invitation",
                                          .instruction = "dart_board",
                                          .sounds = {"dart_music"}});
    manager.audios->Child(0).Get<AudioSource>().loops = true;
    for (const Round& round : kit.Rounds(worlds.size())) AddRound(kit, round, worlds.at(round.index));
    kit.LimitTime({20, 16, 14});
    AddMapScreen(kit, manager);
    AddTimerBar(kit, manager);
}

const GameRecipe recipe("dart_board", DartBoards);

}  // namespace
}  // namespace zendalo::content
