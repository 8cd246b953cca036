// A clam on the sea floor lets the current carry sea things through its open shell, and snaps shut on the wanted
// ones when the child taps it.

#include "weekend/games/catcher_shell.h"

#include "kit/game_kit.h"
#include "kit/hints.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = CatcherShellEQManager;

constexpr Vec2 clamAt{210, -60}, mouthSize{260, 180};
/// The current runs from the left cave to the right one, through the clam's mouth, and behind the caves things go
/// round to the start again.
constexpr float pathY = clamAt.y, pathStart = -700, pathEnd = 1120;
constexpr float lidShut = -90, lidOpen = 90;
constexpr Color shell = Color::Hex(0xf6a5c0), sea = Color::Hex(0x2f86c0);

/// What the current carries. Those of a group look alike, which makes level C harder.
const std::array<std::vector<std::string>, 3> kinds{{
    {"tropical-fish", "fish", "crab", "shrimp", "octopus", "jellyfish", "spiral-shell"},
    {"shrimp", "lobster", "crab", "tropical-fish", "spiral-shell", "snail", "octopus"},
    {"spiral-shell", "snail", "gem-stone", "crab", "fish", "shrimp", "jellyfish"},
}};

Asset<Sprite> ShellHalf(bool isLid) {
    std::string ribs;
    // They spread from the hinge: at the lid's foot and at the lower shell's bottom.
    for (int i = -3; i <= 3; ++i) {
        const float turn = static_cast<float>(i) * 0.42f, reach = isLid ? 150.f : 140.f;
        const float hingeY = isLid ? 186.f : 176.f;
        ribs += fmt::format(R"(<path d="M210 {}L{} {}" stroke="{}" stroke-width="6" stroke-linecap="round"/>)", hingeY,
                            210 + reach * std::sin(turn) * (isLid ? 1.2f : 1.25f),
                            hingeY - reach * std::cos(turn) * (isLid ? 1.05f : 0.95f), Shade(shell));
    }
    const char* outline =
        isLid ? "M20 190C20 60 110 10 210 10S400 60 400 190Z" : "M20 20H400C400 140 320 190 210 190S20 140 20 20Z";
    return Svg({420, 200}, fmt::format(R"(<path d="{0}" fill="{1}" stroke="{2}" stroke-width="8"/>{3})", outline, shell,
                                       Shade(shell), ribs));
}

/// The clam, from the middle of its mouth: a lower shell with a face, and a lid that lifts.
Object& AddClam(Object& parent, std::string name, Vec2 at, float scale = 1) {
    Object& clam = AddNode(parent, std::move(name), at, Vec2(460, 580) * scale);
    AddImage(clam, "Glow", GlowSprite(Tint(sun)), {}, Vec2(380, 260) * scale, white.WithAlpha(0.6f));
    Object& lid = AddImage(clam, "Lid", ShellHalf(true), Vec2(0, lidShut) * scale, Vec2(420, 200) * scale);
    lid.pivot = {0.5f, 0};
    Object& base = AddImage(clam, "Base", ShellHalf(false), Vec2(0, lidShut - 100) * scale, Vec2(420, 200) * scale);
    for (const float side : {-1.f, 1.f}) {
        AddImage(base, "Eye", DiscSprite(ink), Vec2(side * 60, 10) * scale, Vec2(34) * scale);
        AddImage(base, "Cheek", DiscSprite(Tint(coral, 0.3f)), Vec2(side * 110, -20) * scale, Vec2(40) * scale);
    }
    AddBurst(clam, "Burst", {}, 260 * scale, 12).SetActive(false);
    return clam;
}

Clip LidAt(const std::string& clam, std::vector<Key> heights, float scale = 1) {
    for (Key& key : heights) key.value *= scale;
    return Clip().Animate(clam + "/Lid", Y, std::move(heights));
}

/// Where each thing is carried, from `phase` (0 to 1) along the way, once every `period` seconds.
Clip Carried(float phase, float period) {
    const float length = pathEnd - pathStart, wraps = (1 - phase) * period;
    std::vector<Key> x{{0, pathStart + phase * length}, {wraps, pathEnd, Ease::Linear}};
    if (phase > 0)
        x.insert(x.end(),
                 {{wraps + 0.001f, pathStart, Ease::Jump}, {period, pathStart + phase * length, Ease::Linear}});
    return Clip().Animate("", X, x).Looping();
}

struct Parade {
    std::string wanted;
    std::vector<std::string> things;  ///< In the order they swim, round the loop.
};

/// No two wanted things follow each other, so that one can be caught while the shell gets ready again.
Parade ChooseParade(const Round& round, Random& random) {
    std::vector<std::string> pool = kinds.at(round.index);
    const int wanted = round.ByLevel(3, 4, 5), slots = 2 * wanted + round.ByLevel(1, 1, 1);
    Parade parade{pool.at(random.IndexIn(pool))};
    std::erase(pool, parade.wanted);
    const std::vector<std::string> others = random.Sample(pool, round.ByLevel(2, 3, 4));
    std::vector<bool> isWanted(slots, false);
    for (int i = 0; i < wanted; ++i) isWanted[2 * i] = true;
    const int turn = random.Int(0, slots - 1);
    std::rotate(isWanted.begin(), isWanted.begin() + turn, isWanted.end());
    for (const bool is : isWanted) parade.things.push_back(is ? parade.wanted : random.Pick(others));
    return parade;
}

/// The thing in one flat colour, for a place that is still to be filled.
Asset<Sprite> Silhouette(const std::string& thing, float side) {
    return Svg(Vec2(side), fmt::format(R"svg(<defs><filter id="flat"><feFlood flood-color="#b8c4cc"/>
<feComposite in2="SourceAlpha" operator="in"/></filter></defs><g filter="url(#flat)">{}</g>)svg",
                                       NotoMarkup(thing, Vec2(side / 2), side)));
}

/// What to catch. At levels B and C a shadow for each, which takes its colour when that one is caught.
void AddWanted(const Round& round, const Parade& parade, CatcherShellEQCompleteHandler& complete) {
    const int count = static_cast<int>(std::ranges::count(parade.things, parade.wanted));
    const bool showsEach = round.level != Level::A;
    Object& card = AddCard(round.object, "Wanted", {stage::centre.x, 400},
                           {showsEach ? 200.f + 170.f * count : 300.f, 190}, paper, 60);
    Play(card, PopIn());
    if (!showsEach) {
        Play(AddImage(card, "Thing", Noto(parade.wanted), {0, 0}, Vec2(150)), Pulse("", 1.1f, 1));
        return;
    }
    const float sampleX = -100.f - 85.f * static_cast<float>(count - 1);
    AddImage(card, "Ring", DiscSprite(Tint(sun, 0.5f)), {sampleX, 0}, Vec2(160));
    AddImage(card, "Sample", Noto(parade.wanted), {sampleX, 0}, Vec2(120));
    for (int i = 0; const Vec2 at : Row(count, 170, {60, 0})) {
        Object& slot = AddNode(card, fmt::format("Slot {}", i), at, Vec2(150));
        complete.completeItems[i++] = AddImage(slot, "Caught", Noto(parade.wanted), {}, Vec2(140));
        AddImage(slot, "Shadow", Silhouette(parade.wanted, 140));
    }
}

void AddRound(GameKit& kit, const Round& round) {
    const Parade parade = ChooseParade(round, kit.random);
    auto& complete = round.object.Add<CatcherShellEQCompleteHandler>();
    AddWanted(round, parade, complete);

    Object& current = AddNode(round.object, "Current", {stage::centre.x, pathY}, {pathEnd - pathStart, 240});
    AddImage(current, "Band", PlateSprite(Tint(sea, 0.35f).WithAlpha(0.4f), 110), {}, current.Size());

    const float speed = round.ByLevel(230.f, 290.f, 350.f), period = (pathEnd - pathStart) / speed;
    const float side = round.ByLevel(170.f, 160.f, 150.f);
    Object& things = AddNode(round.object, "Things");
    for (int i = 0; const std::string& name : parade.things) {
        Object& thing = AddImage(things, fmt::format("Thing {}", i), Noto(name), {pathStart, pathY}, Vec2(side));
        thing.tag = name == parade.wanted ? "True" : "False";
        AddBox(thing, Vec2(side * 0.8f));
        const float phase = static_cast<float>(i++) / static_cast<float>(parade.things.size());
        Play(thing, Carried(phase, period) + Swing("", Angle, -6, 6, 1.4f));
    }
    Object& caves = AddNode(round.object, "Caves");
    for (const float x : {pathStart, pathEnd}) AddImage(caves, "Rock", Noto("rock", 420), {x, pathY + 40}, Vec2(400));

    Object& clam = AddClam(round.object, "Clam", clamAt);
    AddImage(clam, "Snore", Noto("zzz"), {150, 260}, Vec2(110));
    AddBox(clam, mouthSize).isTrigger = true;
    auto& catcher = clam.Add<CatcherShellEQObject>();
    catcher.item = things;
    OnQuietTap(clam, catcher, "OnClick");
    for (int child : {0, 2, 3}) Hidden(round.object.Child(child));
    if (round.mayBeFirst) {
        Object& card = round.object.Child(0);
        kit.Instruct(card, 0.3f);
        AddTapHint(card, {clamAt - card.anchoredPosition}, 2.6f);
    }

    const std::string path = clam.name;
    States states;
    // Asleep, it breathes until the begin wakes it.
    const Clip asleep = LidAt(path, {{0, lidShut}, {1.2f, lidShut + 14}, {2.4f, lidShut}}).Looping() +
                        Shown(path + "/Glow", false) + Shown(path + "/Snore", true) +
                        Swing(path + "/Snore", Y, 250, 300, 2.4f) + Fade(path + "/Snore", 1, 0.3f, 2.4f).Looping();
    states.Add("Closed", asleep).When("StepOp", "Opening");
    states.Add("Opening", LidAt(path, {{0, lidShut}, {0.7f, lidOpen, Ease::Overshoot}}) + Shown(path + "/Snore", false))
        .Then("Open");
    states
        .Add("Open",
             LidAt(path, {{0, lidOpen}, {1, lidOpen + 12}, {2, lidOpen}}).Looping() + Shown(path + "/Glow", true))
        .When("complete", "Snap")
        .When("fail", "Twitch");
    states
        .Add("Snap", LidAt(path, {{0, lidOpen}, {0.12f, lidShut, Ease::In}, {0.8f, lidShut}}) +
                         Shown(path + "/Burst", true) + Shown(path + "/Glow", false))
        .Then("Reopen");
    states.Add("Reopen", LidAt(path, {{0, lidShut}, {0.5f, lidOpen}})).Then("Open");
    states.Add("Twitch", LidAt(path, {{0, lidOpen}, {0.1f, lidOpen - 40}, {0.3f, lidOpen}})).Then("Open");
    states.AttachTo(round.object);
}

/// While the game opens, the clam dreams of how it catches a fish when it is tapped.
Object& AddDream(GameKit& kit) {
    constexpr float loop = 7, inside = 3.2f, scale = 0.5f;
    Object& dream = Hidden(AddCard(kit.area, "Dream", {stage::centre.x, 290}, {1000, 380}, white.WithAlpha(0.9f), 160));
    AddClam(dream, "Clam", {0, -20}, scale);
    AddImage(dream, "Thing", Noto("tropical-fish"), {-420, -20}, Vec2(90));
    AddHand(dream, {30, -40});
    const Clip demo =
        Clip()
            .Animate("Thing", X, {{0, -420}, {inside, 0, Ease::Linear}})
            .Animate("Thing", Active, {{0, 1}, {inside + 0.1f, 0, Ease::Jump}})
            .Animate("Hand", Scale,
                     {{0, 0},
                      {inside - 0.9f, 0},
                      {inside - 0.6f, 1},
                      {inside - 0.1f, 1},
                      {inside, 0.85f},
                      {inside + 0.2f, 1},
                      {inside + 0.8f, 1},
                      {inside + 1, 0}})
            .Animate("Clam/Burst", Active, {{0, 0}, {inside, 1, Ease::Jump}, {loop - 0.5f, 0, Ease::Jump}}) +
        LidAt("Clam",
              {{0, lidOpen},
               {inside, lidOpen},
               {inside + 0.12f, lidShut, Ease::In},
               {loop - 1, lidShut},
               {loop, lidOpen}},
              scale);
    Play(dream, Clip(demo).Lasting(loop).Looping());
    kit.Instruct(dream, 0.8f);
    return dream;
}

void ClamCatch(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    kit.Manager<Manager>({.category = QuestionCategory::VelocityPerceptual,
                          .invitation = "clam_catch_invitation",
                          .instruction = "clam_catch",
                          .sounds = {"correct", "click"}});
    // The opening hides the manager's child 1: a sleeping clam that is only ever seen behind the curtain.
    Object& sleeping = AddClam(kit.managerObject, "Sleeping Clam", clamAt);
    sleeping.SetSiblingIndex(1);

    kit.AddHost();
    Object& dream = AddDream(kit);
    const std::deque<Round>& rounds = kit.Rounds(3);
    for (const Round& round : rounds) AddRound(kit, round);

    States opening;
    opening.Add("Waiting", Shown(dream.name, false)).When("op", "Showing");
    opening.Add("Showing", Shown(dream.name, true) + Clip().Lasting(Manager::openingSeconds - 0.4f)).Then("Over");
    opening.Add("Over", Shown(dream.name, false));
    opening.AttachTo(kit.area);
    kit.GradeByCount({{{3, 1}, {4, 2}, {5, 3}}});
    kit.LimitTime({30, 30, 30});
}

const GameRecipe recipe("clam_catch", ClamCatch);

}  // namespace
}  // namespace zendalo::content
