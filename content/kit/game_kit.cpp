/*
 * Builds what the games have in common: scenery, manager, sounds, banner, curtain, rounds and
 * grading. A recipe first has its manager set up, then asks for Rounds, then sets the grading. The
 * later steps write to the manager and to the step objects made before, and throw if these are
 * missing. Rounds are created hidden under three steps, one per level, and recipes fill them
 * through Round::Element.
 */
#include "kit/game_kit.h"

#include "frame/localized_components.h"
#include "kit/scenery.h"

namespace zendalo::content {
namespace {

using enum Property;

// Above the layer of the hints, so that the curtain covers them as well.
constexpr int curtainLayer = layer::hint + 2;

Asset<Sprite> CurtainSprite() {
    constexpr int folds = 8;
    constexpr Color cloth = Color::Hex(0xf4736b);
    std::string markup;
    // Eight folds of 160 fill the 1280 wide picture. Each is drawn 161 wide, so that neighbours
    // overlap and no seam shows.
    for (int i = 0; i < folds; ++i) {
        markup += fmt::format(R"(<path d="M{} 0h161v1370a80 70 0 0 1 -161 0z" fill="{}"/>)", i * 160,
                              i % 2 == 0 ? cloth : Tint(cloth, 0.18f));
    }
    return Svg({1280, 1440}, fmt::format(R"(<rect width="1280" height="1440" fill="{}"/>{})", Shade(cloth), markup),
               {.pixelsPerUnit = 0.5f});
}

/// The halves of the curtain gather towards the screen's sides, between closed (0) and open (1).
Clip Drawing(float from, float to, float delay, float seconds) {
    Clip clip;
    // The scale is one minus the openness: a closed half has its full width, an open one has none.
    for (const char* half : {"Left", "Right"})
        clip.Animate(half, ScaleX, {{delay, 1 - from}, {delay + seconds, 1 - to}});
    return clip;
}

constexpr float speechDelay = 0.5f, drawSeconds = 0.8f;

/// From the opening's start, when the first question is set up, until the curtain is open.
float CurtainSeconds(const Line& invitation) { return speechDelay + invitation.LongestSeconds() + 0.2f + drawSeconds; }

Object& AddOpeningAndExit(Object& parent, const Brief& brief, const Line& invitation) {
    Object& curtain = Block(Spread(AddNode(parent, "Opening And Exit")));
    MakeCanvas(curtain, curtainLayer);
    // Each half is anchored to its side of the screen and has its pivot on the outer edge. Scaling
    // in X therefore draws the cloth outwards, not towards its own middle.
    for (const auto& [name, side] : {std::pair("Left", 0.f), std::pair("Right", 1.f)}) {
        Object& half = AddNode(curtain, name);
        half.Add<Image>().sprite = CurtainSprite();
        half.anchorMin = {side / 2, 0};
        half.anchorMax = {side / 2 + 0.5f, 1};
        half.pivot = {side, 0.5f};
    }

    Object& welcome = Hidden(AddNode(curtain, "Welcome"));
    AddImage(welcome, "Light", GlowSprite(Tint(sun)), {0, -230}, {2100, 1150});
    // The cast stands in a row, 520 apart. The first one waves and the others jump.
    const std::vector<Vec2> places = Row(static_cast<int>(brief.cast.size()), 520, {0, -560});
    for (std::size_t i = 0; i < places.size(); ++i)
        brief.cast[i].AddMoving(welcome, places[i], 1.35f, i == 0 ? Move::Wave : Move::Jump, Face::Happy);
    Object& sign = AddCard(welcome, "Sign", {0, 400}, {1800, 300}, paper, 90);
    AddCaption(sign, invitation, {0, 7}, {1660, 250}, {.size = 88});
    Play(sign, PopIn());
    AddVoice(welcome, invitation, speechDelay);
    // `welcome` starts hidden, so the jingle begins when the opening state shows it.
    AddSound(welcome, Tune("jingle")).playsOnEnable = true;
    welcome.Get<AudioSource>().volume = 0.35f;

    // When the curtain starts to draw. With a spoken line of 3 s that is 0.5 + 3 + 0.2 = 3.7 s,
    // and at 4.5 s it is open, which is what CurtainSeconds returns.
    const float said = CurtainSeconds(invitation) - drawSeconds;
    States states;
    // Waiting is the only place where the two ways part: "isReady" plays the opening, "isEnd" the
    // exit. Both finish in Over, which leads nowhere.
    states.Add("Waiting").When("isReady", "Opening").When("isEnd", "Exit");
    states.Add("Opening", Shown("Welcome", true) + Fade("Welcome", 1, 0, 0.3f, said) + Drawing(0, 1, said, drawSeconds))
        .With<EQOpeningAnimDetection>()
        .Then("Over");
    states.Add("Exit", Shown("Welcome", false) + Drawing(1, 0, 0, drawSeconds))
        .With<EQClosingAnimDetection>()
        .Then("Over");
    states.Add("Over");
    states.AttachTo(curtain);
    return curtain;
}

}  // namespace

// Makes one piece a child can touch. The tag carries the answer as text. The number in the name is
// the count of children so far, so it grows with anything added to the holder, not only with
// pieces. An outline replaces the box as touch area, but `size` is still checked.
Object& Round::Element(Vec2 at, Vec2 size, bool isAnswer, Object* parent, const std::vector<Vec2>& outline) const {
    if (std::min(size.x, size.y) < leastTouchSize) throw std::logic_error("a piece is too small for a child to hit");
    Object& holder = parent ? *parent : object;
    Object& element = AddNode(holder, fmt::format("Element {}", holder.ChildCount()), at, size);
    element.tag = isAnswer ? "True" : "False";
    if (outline.empty()) AddBox(element);
    else element.Add<PolygonCollider>().points = outline;
    return element;
}

Object& Round::Tray() const { return AddTray(object); }

// The paths in this clip start at `area`, where the confetti is added, so the states have to be
// attached to that same object.
AnimatorState& AddCheering(States& states, Object& area, const std::deque<Round>& rounds, const Character& looks,
                           const std::string& path, float x, Vec2 confettiAt) {
    Hidden(AddBurst(area, "Confetti", confettiAt, 950, 28));
    return states.Add("Cheering", Clip().Hold(path, Property::X, x).Lasting(3) +
                                      looks.Doing(Move::Jump, Face::Happy, path) + Shown("Confetti", true) +
                                      ShownGuides(rounds, false));
}

// Builds paths such as "Step/Round/Guide" below the area. Rounds that cannot come first are
// skipped.
Clip ShownGuides(const std::deque<Round>& rounds, bool areShown) {
    Clip clip;
    for (const Round& round : rounds) {
        if (round.mayBeFirst)
            clip = clip + Shown(round.object.Parent()->name + "/" + round.object.name + "/Guide", areShown);
    }
    return clip;
}

Object& AddTray(Object& parent, Vec2 at, Vec2 size) {
    constexpr float slack = 50;  // A piece let go just beside the shelf has only been put back.
    Object& tray = AddCard(parent, "Tray", at, size, paper, 72);
    AddBox(tray, size + 2 * slack);
    return tray;
}

GameKit::GameKit(Object& root, Brief& brief)
    : brief(brief),
      random(brief.random),
      managerObject(Spread(AddNode(Spread(root), "Manager"))),
      area(Spread(AddNode(managerObject, "Area"))) {
    // The scenery has a canvas with its own layer, so its place after the area among the children
    // does not matter.
    Object& surroundings = Spread(AddNode(managerObject, "Surroundings"));
    MakeCanvas(surroundings, layer::scenery);
    AddScenery(surroundings, brief.place);
}

void GameKit::SetUp(WeekendQManager& added, const Setup& setup) {
    // Stored first, because Rounds and the grading calls work through this pointer.
    manager = &added;
    instruction = setup.instruction;
    managerObject.name = added.DynamicType().name;
    added.category = setup.category;
    added.questionGO = area;

    AudioSource& music = AddSound(managerObject, Tune(setup.music));
    music.loops = true;
    music.volume = 0.5f;
    added.audios = AddNode(managerObject, "Audios");
    // Each entry gets a child, even an empty name, which has a source without a tune. So a sound's
    // index in the list is also its child index. The entry equal to instructionSound speaks the
    // instruction instead of playing a tune.
    for (const std::string& tune : setup.sounds) {
        Object& source = AddNode(*added.audios, tune);
        if (tune != instructionSound) {
            AddSound(source, tune.empty() ? nullptr : Tune(tune));
            continue;
        }
        AddSpeech(source, setup.instruction);
    }
    // Kept outside "Audios", where it would take up an index.
    added.incorrectAudio = AddSound(AddNode(managerObject, "Miss"), Tune("miss"));

    Object& banner =
        Pin(AddCard(managerObject, "Banner", {stage::centre.x, -112}, {stage::size.x, 164}, white, 72), edge::top);
    AddCaption(banner, setup.instruction, {0, 7}, {stage::size.x - 120, 136}, {.size = 72});
    Object& badge = AddCard(managerObject, "Badge", {stage::hostFeet.x, 390}, {420, 130}, lilac, 48);
    added.categoryText = AddText(badge, "", {0, 7}, {380, 104}, {.size = 48, .color = white});
    added.openingAndExitGO = AddOpeningAndExit(managerObject, brief, setup.invitation);
    // The same calculation that times the curtain's clip, so both stay equal.
    openingSeconds = CurtainSeconds(setup.invitation);
}

// Creates `count` rounds for each level. They are kept in a deque, where adding at the end does
// not move earlier ones, so references to rounds stay valid.
std::deque<Round>& GameKit::Rounds(int count) {
    if (!manager) throw std::logic_error("a recipe must call Manager before Rounds");
    manager->questionCount = count;
    // Must be set before the loop, which reads it: in a fixed order only round 0 of each step may
    // come first, in a shuffled one any round may.
    manager->isRandomSort = brief.options.Flag("shuffled");
    for (int level = 0; Ref<Object> * step : {&manager->stepA, &manager->stepB, &manager->stepC}) {
        *step = Hidden(AddNode(area, fmt::format("Step {}", Constants::levels.at(level))));
        for (int i = 0; i < count; ++i) {
            rounds.push_back({Hidden(AddNode(**step, fmt::format("Round {}", i))), static_cast<Level>(level), i,
                              i == 0 || manager->isRandomSort});
        }
        ++level;
    }
    return rounds;
}

// Writes the best and middle limit of each level into the chosen field. An existing standard on
// the step is reused, so a count limit and a time limit can stand side by side in one component.
void GameKit::SetLimits(std::vector<float> EQPointStandardCategory::* field, const Limits& limits) {
    if (rounds.empty()) throw std::logic_error("a recipe must call Rounds before it sets the grading");
    for (int level = 0; const Ref<Object>& step : {manager->stepA, manager->stepB, manager->stepC}) {
        const auto [best, middle] = limits.at(level++);
        auto* standard = step->Find<EQPointStandardCategory>();
        (standard ? *standard : step->Add<EQPointStandardCategory>()).*field = {best, middle};
    }
}

// Uses the same field as LimitTime, so whichever is called last decides the seconds.
void GameKit::GradeByTime(const Limits& seconds) {
    SetLimits(&EQPointStandardCategory::timeLimitForPoint, seconds);
    manager->pointStandard = WeekendQManager::PointStandard::Time;
    Object& watch = AddCard(managerObject, "Stopwatch", {stage::hostFeet.x, 220}, {420, 150}, white, 60);
    AddText(watch, "0", {60, 7}, {250, 120}, {.size = 84});
    AddImage(watch, "Clock", Noto("stopwatch"), {-130, 7}, Vec2(110));
    manager->stopWatch = watch;
}

void GameKit::GradeByCount(const Limits& rightAnswers) {
    SetLimits(&EQPointStandardCategory::correctForPoint, rightAnswers);
    manager->pointStandard = WeekendQManager::PointStandard::CorrectNumber;
}

// The field takes two limits, so one time is given twice: 40 becomes {40, 40}. Unlike GradeByTime
// this leaves pointStandard alone, and a game graded by count stays so.
void GameKit::LimitTime(const std::array<float, 3>& seconds) {
    SetLimits(&EQPointStandardCategory::timeLimitForPoint,
              {{{seconds[0], seconds[0]}, {seconds[1], seconds[1]}, {seconds[2], seconds[2]}}});
}

// The host is the first of the cast, the one who waves in the opening. An empty cast throws.
Object& GameKit::AddHost() const { return brief.cast.at(0).AddMoving(area, stage::hostFeet, 1.05f, Move::Idle); }

// Needs the instruction stored by SetUp.
Object& GameKit::Instruct(Object& parent, float delay) const { return AddVoice(parent, instruction.value(), delay); }

Text& AddCaption(Object& parent, const Line& line, Vec2 at, Vec2 size, TextStyle style) {
    // The text starts empty, and the line's wording is left to the caption component.
    Text& text = AddText(parent, "", at, size, style);
    text.Owner().Add<GameCaption>().texts = line.Texts();
    return text;
}

}  // namespace zendalo::content
