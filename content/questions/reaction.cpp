/*
 * Builds four questions in which bubbles with a wanted picture mix with bubbles that show other
 * things. Each recipe sets up one manager with a moving mode, then fills its steps from a list
 * whose last entry names the wanted thing. Every bubble passes through MakeTarget, which tags it
 * right or wrong; the recipes differ in where bubbles start and how they move. Each step also
 * holds one ReactionQSubManager, on a bare node or on the tally.
 */
#include "questions/types/reaction.h"

#include "kit/hunt.h"

namespace zendalo::content {
namespace {

using Manager = ReactionQManager;
using Mode = Manager::ReactionQObjectMovingMode;

// The width of every bubble. Spacing elsewhere relies on it: the 360 by 315 grid leaves gaps of
// 110 and 65, and two riders 290 apart leave 40.
constexpr float side = 250;

// `hasTally` must agree with the steps: a recipe that passes true calls AddTally in each step, one
// that passes false adds a plain counter node. The manager is returned so that a recipe can set
// its further modes.
Manager& AddManager(QuestionKit& kit, Mode mode, const Line& line, bool hasTally) {
    auto& manager = kit.Manager<Manager>(QuestionCategory::VelocityPerceptual, line);
    manager.MovingMode = mode;
    manager.isElementDisable = !hasTally;
    if (hasTally) manager.CorrectCountMode = Manager::ReactionCorrectCountMode::Stack;
    hunt::AddField(manager, "ObjectArea", sky);
    return manager;
}

// Picture and collider are measured from the object's size, so that must be set first: at 250 the
// picture is 160 wide and the radius 125.
ReactionQObject& MakeTarget(Object& object, const std::string& thing, bool isWanted) {
    object.tag = isWanted ? "True" : "False";
    object.Add<Image>().sprite = BubbleSprite();
    AddImage(object, "Picture", Noto(thing), {}, object.Size() * 0.64f);
    object.Add<CircleCollider>().radius = object.Size().x / 2;
    return object.Add<ReactionQObject>();
}

ReactionQObject& AddTarget(Step& step, Vec2 at, const std::string& thing, const std::string& wanted) {
    return MakeTarget(step.Element(at, Vec2(side), false), thing, thing == wanted);
}

ReactionQSubManager& AddTally(Step& step, const std::string& wanted) {
    return hunt::AddTally(step, wanted, step.ByLevel(3, 4, 5)).Add<ReactionQSubManager>();
}

/// With "still" they stand in rows, against the timer.
void PopTheBubbles(QuestionKit& kit) {
    const bool isStill = kit.brief.options.Flag("still");
    AddManager(kit, isStill ? Mode::DefaultFixed : Mode::RandomMoving, "pop_the_bubbles", false);
    for (Step& step : kit.Steps(2, 2, 2)) {
        AddNode(step.object, "Counter").Add<ReactionQSubManager>();
        const auto things = hunt::AddQuarry(kit, step, step.ByLevel(3, 4, 5), step.ByLevel(3, 4, 5));
        const int count = static_cast<int>(things.size());
        std::vector<Vec2> places = Grid(count, count / 2, {360, 315}, hunt::fieldCentre);
        // The wanted thing ends the list, so without the shuffle it would always stand in the same
        // corner of the grid.
        kit.random.Shuffle(places);
        for (int i = 0; i < count; ++i) {
            ReactionQObject& target = AddTarget(step, places[i], things[i], things.back());
            target.moveSpeed = step.ByLevel(110, 170, 240);
            target.periodDuration = kit.random.Float(2.5f, 4);
        }
        if (isStill) step.AddTimer(step.ByLevel(20, 15, 12));
    }
}

/// Everything jumps at each catch.
void ChaseIt(QuestionKit& kit) {
    AddManager(kit, Mode::RandomFixed, "chase_it", true).ResetObjectPositionMode =
        Manager::ReactionQObjectResetPositionMode::AllResetPosition;
    for (Step& step : kit.Steps(2, 2, 2)) {
        const auto things = hunt::AddQuarry(kit, step, 1, step.ByLevel(2, 4, 6));
        AddTally(step, things.back());
        // No places are given here, so all the bubbles are created at one point and the placing is
        // left to the manager's mode.
        for (const std::string& thing : things) AddTarget(step, {}, thing, things.back());
        step.AddTimer(step.ByLevel(30, 25, 20));
    }
}

/// Bubbles that swell and shrink away. A slip only sounds, since the bubbles would have to start all over.
void NowYouSeeIt(QuestionKit& kit) {
    AddManager(kit, Mode::Animating, "chase_it", true).IncorrectMode = Manager::ReactionQObjectIncorrectMode::Sound;
    constexpr float tiny = 0.01f;
    for (Step& step : kit.Steps(2, 2, 2)) {
        const auto things = hunt::AddQuarry(kit, step, 1, step.ByLevel(2, 3, 5));
        AddTally(step, things.back()).reactionQMovingObjectAnimatingDelay = 0.45f;
        const float stay = step.ByLevel(2.8f, 2.f, 1.4f);
        // At level A a bubble is full at 0.4 seconds, stays until 3.2 and is tiny again at 3.6,
        // where the loop can restart without a jump.
        const std::vector<Key> swell{{0, tiny}, {0.4f, 1, Ease::Overshoot}, {0.4f + stay, 1}, {0.8f + stay, tiny}};
        States states;
        states.Add("Swell", Clip().Animate("", Property::Scale, swell))
            .With<ReactionQObjectAnimationStateMechine>()
            .Then("Swell");
        for (const std::string& thing : things) {
            ReactionQObject& target = AddTarget(step, {}, thing, things.back());
            target.isRandomAnimatorSpeed = true;
            // Matches the first key of the clip, so no bubble shows at full size before its
            // animation runs.
            target.Owner().localScale = Vec3(tiny);
            states.AttachTo(target.Owner());
        }
    }
}

/// They float past on a wavy way, and a wanted one that gets away is a miss. At level C they come two by two.
void CatchTheParade(QuestionKit& kit) {
    AddManager(kit, Mode::MoveInOrder, "catch_the_parade", true).ResetObjectPositionMode =
        Manager::ReactionQObjectResetPositionMode::AllResetPosition;
    // Far enough out that a bubble centred here lies wholly beside the field, with 10 units to
    // spare.
    constexpr float outside = (hunt::fieldSize.x + side) / 2 + 10;
    const Vec2 start(-outside, hunt::fieldCentre.y);
    for (Step& step : kit.Steps(2, 2, 2)) {
        const bool isPaired = step.level == Level::C;
        const auto things = hunt::AddQuarry(kit, step, isPaired ? 3 : 2, step.ByLevel(2, 3, 7));
        ReactionQSubManager& conductor = AddTally(step, things.back());
        conductor.isListRandom = true;
        conductor.reactionQMovingObjectMoveInOrderMoveSpeed = step.ByLevel(2.2f, 3.f, 3.2f);
        conductor.reactionQMovingObjectMoveInOrderDelay = step.ByLevel(1.7f, 1.2f, 1.2f);
        Object& way = AddNode(conductor.Owner(), "Waypoints");
        way.SetAsFirstSibling();
        // Pairs reach 270 from their centre, a single bubble only 125, so pairs get the flatter
        // wave: 310 at the most against 275.
        const float wave = isPaired ? 40 : 150;
        for (const Vec2 point : {Vec2(0), {650, wave}, {1250, -wave}, {1850, wave}, {2 * outside + 200, 0}})
            AddNode(way, "Waypoint", start + point);

        // The near edge of this trigger lies 115 past `outside`, so a bubble of radius 125 touches
        // it just as its trailing edge leaves the field. The last waypoint lies farther out, so
        // the way leads through it.
        Object& exit = AddNode(step.object, "Exit", {outside + side / 2, start.y}, {20, hunt::fieldSize.y});
        AddBox(exit).isTrigger = true;
        exit.Add<ReactionQHitObject>();
        step.object.sizeDelta.x = hunt::fieldSize.x;
        step.object.Add<Mask>();

        // Pairs are taken from both ends of the list, the first entry with the last, so half as
        // many carriers are needed. An odd count would leave out the middle entry.
        for (std::size_t i = 0; i < things.size() / (isPaired ? 2 : 1); ++i) {
            if (!isPaired) {
                AddTarget(step, start, things[i], things.back()).Owner().Add<ReactionQMovingObject>();
                continue;
            }
            Object& carrier = step.Element(start, Vec2(side), false);
            carrier.Add<ReactionQMovingObject>();
            // The sign flips before each rider is placed, so the two always take opposite sides,
            // and the coin decides which one is on top.
            float y = kit.random.Coin() ? 145 : -145;
            for (const std::string& thing : {things[i], things[things.size() - 1 - i]})
                MakeTarget(AddNode(carrier, "Rider", {0, y = -y}, Vec2(side)), thing, thing == things.back());
        }
    }
}

const QuestionRecipe recipes[]{
    {"pop_the_bubbles", PopTheBubbles},
    {"chase_it", ChaseIt},
    {"now_you_see_it", NowYouSeeIt},
    {"catch_the_parade", CatchTheParade},
};

}  // namespace
}  // namespace zendalo::content
