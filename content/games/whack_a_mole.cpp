// Moles in hats pop out of a garden bed. The one whose hat is on the card is to be bonked three times.

#include "weekend/games/whack_a_mole.h"

#include "kit/game_kit.h"
#include "kit/hints.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = WhackAMoleEQManager;

/// The holes lie around this point, and so do the rounds.
constexpr Vec2 bedCentre{210, 380};
// Width and height. AddMole hands this to Round::Element as the touch box, and AddIndicator uses
// half the height to find a mole's middle.
constexpr Vec2 moleSize{220, 270};
constexpr Color fur = Color::Hex(0x8d6e63), soil = Color::Hex(0x9c6b43);

/// Each mole wears one of these, and the card shows the one to hit.
const std::array<const char*, 8> hats{"top-hat",        "crown", "billed-cap", "womans-hat",
                                      "graduation-cap", "tulip", "ribbon",     "hibiscus"};

// Offsets from bedCentre, one list per level. The order matters: the first half of each list is
// the upper row and the second half the lower row, and AddRound and MolePatch split each list in
// the middle. In the first level, indices 0 to 2 lie at y -200 and 3 to 5 at y -460. A list
// therefore needs an even length and at least as many entries as the level has moles.
const std::array<std::vector<Vec2>, 3> holesByLevel{{
    {{-530, -200}, {0, -200}, {530, -200}, {-530, -460}, {0, -460}, {530, -460}},
    {{-730, -450}, {-250, -350}, {250, -350}, {750, -450}, {-750, -750}, {-250, -700}, {250, -700}, {750, -750}},
    {{-730, -450}, {-250, -350}, {250, -350}, {750, -450}, {-750, -750}, {-250, -700}, {250, -700}, {750, -750}},
}};
/// Where the hand taps on the grass between the holes, in the middle of the bed, on no mole.
constexpr std::array<Vec2, 3> grassByLevel{{{265, -330}, {0, -540}, {0, -540}}};

/// A mole standing on the middle of its lower edge, with the hat on its head.
Asset<Sprite> MoleSprite(const std::string& hat) {
    // The format string takes these by number: {0} fur, {1} outline, {2} belly, {3} hat. The hat's
    // markup comes last because SVG paints in document order, so it covers the top of the head.
    // Its x of 110 is the middle of the 220 wide drawing.
    const Color dark = Shade(fur), belly = Tint(fur, 0.45f);
    return Svg(moleSize, fmt::format(R"(
<path d="M22 270V150a88 92 0 0 1 176 0V270Z" fill="{0}" stroke="{1}" stroke-width="7"/>
<ellipse cx="110" cy="215" rx="58" ry="52" fill="{2}"/>
<circle cx="80" cy="138" r="13" fill="#2b211c"/><circle cx="140" cy="138" r="13" fill="#2b211c"/>
<circle cx="84" cy="133" r="4.5" fill="#fff"/><circle cx="144" cy="133" r="4.5" fill="#fff"/>
<ellipse cx="110" cy="166" rx="22" ry="15" fill="#f48fb1" stroke="#c2185b" stroke-width="3"/>
<rect x="101" y="180" width="18" height="14" rx="3" fill="#fff" stroke="{1}" stroke-width="2"/>
<path d="M70 170l-40 -6M70 178l-40 6M150 170l40 -6M150 178l40 6" stroke="{1}" stroke-width="3" stroke-linecap="round"/>
<ellipse cx="60" cy="238" rx="26" ry="18" fill="#f8bbd0" stroke="{1}" stroke-width="3"/>
<ellipse cx="160" cy="238" rx="26" ry="18" fill="#f8bbd0" stroke="{1}" stroke-width="3"/>{3})",
                                     fur, dark, belly, NotoMarkup(hat, {110, 52}, 120)));
}

/// The dark way down with a rim of earth in front, which hides the feet of a mole just behind it.
Asset<Sprite> HoleSprite() {
    // The dark opening is painted first and the rim over its lower part.
    return Svg({320, 130}, fmt::format(R"(
<ellipse cx="160" cy="58" rx="128" ry="42" fill="#3e2a1e"/>
<path d="M18 62a142 52 0 0 0 284 0a150 66 0 0 1 -284 0Z" fill="{0}" stroke="{1}" stroke-width="6"/>
<circle cx="60" cy="96" r="9" fill="{1}"/><circle cx="250" cy="100" r="7" fill="{1}"/>)",
                                       soil, Shade(soil)));
}

/// A hole that has not been opened yet.
Asset<Sprite> MoundSprite() {
    return Svg({300, 130}, fmt::format(R"(<path d="M14 120C40 30 100 10 150 10S260 30 286 120Z" fill="{0}" stroke="{1}"
stroke-width="6"/><path d="M90 60q20 -14 40 0M170 52q20 -14 40 0" stroke="{1}" stroke-width="5" fill="none"/>)",
                                       soil, Shade(soil)));
}

/// White pickets along the front of the garden.
Asset<Sprite> FenceSprite() {
    // Pickets are 56 wide and start every 84 units, which leaves gaps of 28. The last one starts
    // at 12 + 23 * 84 = 1944 and ends at 2000, inside the 2040 wide picture. The rails come first
    // in the markup, so the pickets stand in front of them.
    std::string pickets;
    for (int i = 0; i < 24; ++i) {
        pickets +=
            fmt::format(R"(<path d="M{0} 150V30l28 -24l28 24V150Z" fill="#fffaf0" stroke="#c9b79c" stroke-width="5"/>)",
                        12 + i * 84);
    }
    return Svg({2040, 160}, R"(<rect x="0" y="50" width="2040" height="22" rx="8" fill="#efe2c8"/>
<rect x="0" y="110" width="2040" height="22" rx="8" fill="#efe2c8"/>)" +
                                pickets);
}

/// Earth flies up while its mole is out.
Object& AddHole(Object& parent, Vec2 at) {
    // The hole lies 20 units below the point where its mole stands.
    Object& hole = AddNode(parent, "Hole", at - Vec2(0, 20), {320, 130});
    AddImage(hole, "Rim", HoleSprite());
    Clip digging;
    // Three crumbs fly to x -90, 0 and 90, starting 0.1 s apart. Each rises to 150 within 0.3 s,
    // falls back to 60 and shrinks away at the end of its 0.6 s, so the last one is gone at 0.8 s.
    // The zero scale set on the object keeps crumbs out of sight until the digging clip plays.
    for (int i = 0; i < 3; ++i) {
        Object& crumb = AddImage(hole, fmt::format("Crumb {}", i), DiscSprite(Shade(soil)), {0, 40}, Vec2(22));
        const float side = static_cast<float>(i - 1) * 90, start = 0.1f * static_cast<float>(i);
        crumb.localScale = {0, 0, 1};
        digging.Animate(crumb.name, X, {{start, 0}, {start + 0.6f, side}})
            .Animate(crumb.name, Y, {{start, 40}, {start + 0.3f, 150, Ease::Out}, {start + 0.6f, 60, Ease::In}})
            .Animate(crumb.name, Scale, {{start, 1}, {start + 0.55f, 1}, {start + 0.6f, 0}});
    }
    digging.Animate("Rim", ScaleX, {{0, 1}, {0.15f, 1.06f}, {0.3f, 1}});
    // After popping in, the hole rests in Still, and the parameter "move" switches between Still
    // and Digging.
    States states;
    states.Add("Opening", PopIn("", 0, 0.3f)).Then("Still");
    states.Add("Still").When("move", "Digging");
    states.Add("Digging", digging).When("move", "Still", 0);
    states.AttachTo(hole);
    return hole;
}

// Builds one mole as an answer piece of the round. Its tag, "True" or "False", comes from
// isWanted. The animator is driven by two parameters, "begin" for coming up and "complete" for
// having been hit.
Object& AddMole(const Round& round, const std::string& hat, bool isWanted, Vec2 at) {
    Object& mole = round.Element(at, moleSize, isWanted);
    // With the pivot on the lower edge, scaling in Y makes the mole grow out of the ground and
    // sink back into it. With a centred pivot it would shrink towards its belly and float.
    mole.pivot = {0.5f, 0};
    AddImage(mole, "Body", MoleSprite(hat));
    Object& dizzy = Hidden(AddImage(mole, "Dizzy", Noto("dizzy"), {0, 215}, Vec2(100)));
    AddBurst(mole, "Bonk", {0, 180}, 220, 10).SetActive(false);
    // Added to each state except Hit, so that the stars and the burst of an earlier hit are
    // switched off again, however the mole left that state.
    const Clip calm = Shown(dizzy.name, false) + Shown("Bonk", false);
    // The mole overshoots to 1.1 and settles at 0.36 s. The swaying starts at 0.4 s, after the
    // rise is over.
    const Clip up = Clip()
                        .Animate("", ScaleY, {{0, 0}, {0.22f, 1.1f, Ease::Out}, {0.36f, 1}})
                        .Animate("Body", Angle, {{0.4f, 0}, {0.8f, 5}, {1.2f, -5}, {1.6f, 0}});
    // The blow squashes the mole to 0.72 and lets it come back to 0.9, while the body shakes and
    // the stars make one full turn a second.
    const Clip hit = Clip()
                         .Animate("", ScaleY, {{0, 1}, {0.12f, 0.72f}, {0.4f, 0.9f}})
                         .Animate("Body", Angle, {{0, 0}, {0.3f, 8}, {0.6f, -8}, {0.9f, 0}})
                         .Animate(dizzy.name, Angle, {{0, 0}, {1, 360, Ease::Linear}}) +
                     Shown(dizzy.name, true) + Shown("Bonk", true);
    // A mole that nobody hits goes Down, Up, Going, Down, and leaves Up when "begin" falls to 0. A
    // hit one goes from Up to Hit and stays there until "complete" is 0 again, whatever "begin"
    // does meanwhile. Going needs no parameter to end.
    States states;
    states.Add("Down", Clip().Hold("", ScaleY, 0) + calm).When("begin", "Up");
    states.Add("Up", up + calm).When("complete", "Hit").When("begin", "Going", 0);
    states.Add("Hit", hit).When("complete", "Going", 0);
    states.Add("Going", Clip().Animate("", ScaleY, {{0, 1}, {0.25f, 0, Ease::In}}) + calm).Then("Down");
    states.AttachTo(mole);
    return mole;
}

/// The card that shows whom to hit, and a light for each hit.
Object& AddIndicator(GameKit& kit, const Round& round, const std::string& hat) {
    // The card is a child of the round, which AddRound moves to bedCentre, so that offset is taken
    // off again. In y this gives 452 - 380 = 72 within the round, which is 452 in the game's area.
    Object& card = AddCard(round.object, "Indicator", Vec2(stage::centre.x, 452) - bedCentre, {660, 130}, paper, 60);
    auto& indicator = card.Add<WhackAMoleEQIndicator>();
    // The hat is what tells the wanted mole from the others, so the card shows it large.
    Object& wanted = AddImage(card, "Wanted", DiscSprite(Tint(sun, 0.55f)), {-230, 0}, Vec2(150));
    Play(AddImage(wanted, "Hat", Noto(hat), {}, Vec2(118)), Pulse("", 1.1f, 0.9f));
    // Slots and lights share the places x -20, 110 and 240. The grey stars are visible from the
    // start. The lights are hidden and pop in when they are switched on. Both are stored by index,
    // so light i belongs to star i.
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{static_cast<float>(i) * 130 - 20, 0};
        Object& slot =
            AddImage(card, fmt::format("Slot {}", i), Noto("star"), at, Vec2(96), Color::Grey(0.25f).WithAlpha(0.45f));
        indicator.Images[i] = slot.Get<Image>();
        Object& light = Hidden(AddImage(card, fmt::format("Light {}", i), GlowSprite(Tint(sun)), at, Vec2(170)));
        Play(light, PopIn("", 0, 0.4f) + Pulse("", 1.12f, 0.8f));
        indicator.Lights[i] = light;
    }
    States states;
    states.Add("Showing", PopIn("", 0, 0.4f)).Then("Waiting");
    Clip cheer = Clip().Animate("", Scale, {{0, 1}, {0.15f, 1.12f}, {0.4f, 1}});
    states.Add("Waiting").When("indicator", "Cheer 1", 1);
    // Each cheer is the same clip in a state of its own, so a new count starts it afresh. A state
    // leads only to the next one: "indicator" has to pass through 1, 2 and 3 to get three cheers.
    for (int count = 1; count <= 3; ++count) {
        AnimatorState& cheering = states.Add(fmt::format("Cheer {}", count), cheer);
        if (count < 3) cheering.When("indicator", fmt::format("Cheer {}", count + 1), count + 1);
    }
    indicator.animator = states.AttachTo(card);
    // Only a round that can open the game explains itself. The others begin without the spoken
    // instruction and the hand.
    if (round.mayBeFirst) {
        kit.Instruct(card, 0.6f);
        // Which holes the moles come up from is not known before, so once they are up the hand glides over them
        // all and taps on the grass between them: it shows that a mole is tapped without choosing one.
        const int level = static_cast<int>(round.level);
        // The hint works in the card's coordinates, while the holes are given in the round's,
        // hence the subtraction. For a first-level hole at y -200, half a mole adds 135 and the
        // card's 72 comes off, which puts the target at y -137.
        std::vector<Vec2> moles;
        for (const Vec2 hole : holesByLevel.at(level))
            moles.push_back(hole + Vec2(0, moleSize.y / 2) - card.anchoredPosition);
        // Built from the manager's own waiting times, so the hand stays in step if those are
        // changed.
        constexpr float molesUp = Manager::beginShowSeconds + Manager::beginIndicatorSeconds + 0.3f;
        AddChoiceHintAt(card, moles, grassByLevel.at(level) - card.anchoredPosition, molesUp);
    }
    return Hidden(card);
}

// Fills one round. The hats are shuffled in a copy and handed out without repeats, so worn[0],
// which the card shows, sits on mole 0 alone and there is exactly one right answer.
void AddRound(GameKit& kit, const Round& round) {
    round.object.anchoredPosition = bedCentre;
    const std::vector<Vec2>& holes = holesByLevel.at(static_cast<int>(round.level));
    std::vector<std::string> worn(hats.begin(), hats.end());
    kit.random.Shuffle(worn);
    // The first level has 2, 2 and 3 moles in its three rounds, the second 4 each time, the third
    // 5, 5 and 6. That must not exceed the eight hats or the number of holes of the level, because
    // both lists are indexed without a check.
    const int moles = round.ByLevel(2 + round.index / 2, 4, 5 + round.index / 2);
    AddIndicator(kit, round, worn[0]);
    // Only the upper row is built here, once per round and before the moles. The lower row is
    // shared by the level's rounds and is built in MolePatch.
    for (std::size_t i = 0; i < holes.size() / 2; ++i) Hidden(AddHole(round.object, holes[i]));
    for (int i = 0; i < moles; ++i) AddMole(round, worn[i], i == 0, holes[i]);
}

// Sets the whole game up. The kit forces part of the order: Manager before Rounds, and Rounds
// before the grading calls, otherwise it throws.
void MolePatch(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    // The order of the sounds counts, since each becomes a child of the manager's audios at the
    // same index. "correct" is number 3 and is fetched by that number below, so a sound put in
    // front of it would change what a bonk plays.
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::VelocityPerceptual,
                                          .invitation = "mole_patch_invitation",
                                          .instruction = "mole_patch",
                                          .sounds = {"whoosh", "cue", "pop", "correct"}});
    Object& bed = AddImage(kit.area, "Garden", PlateSprite(Color::Hex(0xb5804f), 120), {stage::centre.x, 30},
                           {stage::size.x, 930});
    AddImage(bed, "Grass", PlateSprite(Color::Hex(0x9ccc65), 100), {0, 0}, {stage::size.x - 60, 870});
    // Shown when the game opens.
    Object& fence = Hidden(AddImage(kit.area, "Fence", FenceSprite(), {stage::centre.x, -540}));
    Play(fence, PopIn("", 0, 0.4f));
    Object& host = Hidden(kit.AddHost());
    Play(host, Clip().Animate("", X, {{0, -1600}, {0.9f, stage::hostFeet.x}}));
    Object& flowers = Hidden(AddNode(kit.area, "Flowers", {stage::centre.x, -600}));
    // Six plants, 380 apart, alternate and begin with a carrot.
    for (int i = 0; const Vec2 at : Row(6, 380, {0, 0}))
        AddImage(flowers, "Flower", Noto(i++ % 2 ? "tulip" : "carrot"), at, Vec2(100));
    Play(flowers, PopIn("", 0.2f, 0.4f));

    // Three rounds for each of the three levels, nine in all. The kit owns them and this is a
    // reference to its list.
    const std::deque<Round>& rounds = kit.Rounds(3);
    for (const Round& round : rounds) AddRound(kit, round);
    for (int level = 0; level < 3; ++level) {
        const std::vector<Vec2>& holes = holesByLevel.at(level);
        Object& closed = Hidden(AddNode(kit.area, fmt::format("Closed Holes {}", level), bedCentre));
        // Mounds cover only the upper row and pop up 0.1 s after one another. They sit 40 units
        // above the hole's point, as the open holes sit 20 below it.
        for (std::size_t i = 0; i < holes.size() / 2; ++i) {
            Play(AddImage(closed, "Mound", MoundSprite(), holes[i] + Vec2(0, 40)),
                 PopIn("", 0.1f * static_cast<float>(i)));
        }
        manager.backgroundUp[level] = closed;
        Object& lower = Hidden(AddNode(kit.area, fmt::format("Lower Holes {}", level), bedCentre));
        // These are made after the rounds and next to them in the area, so they do not belong to
        // any single round.
        for (std::size_t i = holes.size() / 2; i < holes.size(); ++i) AddHole(lower, holes[i]);
        manager.backgroundDn[level] = lower;
    }
    AudioSource& bonk = manager.audios->Child(3).Get<AudioSource>();
    for (const Round& round : rounds) {
        for (Object* child : round.object.Children()) {
            // Round::Element names its pieces "Element" and a number, and this is how moles are
            // told from the card and the holes. Another child with that word in its name would
            // become tappable too.
            if (child->name.find("Element") == std::string::npos) continue;
            auto& piece = child->Add<WhackAMoleEQObject>();
            piece.correctAudio = bonk;
            OnQuietTap(*child, piece, "OnClick");
        }
    }
    States opening;
    opening.Add("Garden");
    opening.AttachTo(kit.area);
    // Each pair is the number of right answers for the best and for the middle grade. In the first
    // level 3 earn the best and 1 is enough for the middle, while the later levels ask for 2.
    kit.GradeByCount({{{3, 1}, {3, 2}, {3, 2}}});
    kit.LimitTime({40, 38, 36});
}

const GameRecipe recipe("mole_patch", MolePatch);

}  // namespace
}  // namespace zendalo::content
