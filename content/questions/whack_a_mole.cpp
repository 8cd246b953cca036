#include "questions/types/whack_a_mole.h"

#include "kit/hunt.h"

namespace zendalo::content {
namespace {

using Manager = WhackAMoleQManager;
using Category = Manager::Category;

constexpr float side = 230;

Manager& AddManager(QuestionKit& kit, QuestionCategory category, Category motion, const Line& line) {
    auto& manager = kit.Manager<Manager>(category, line);
    manager.qCategory = motion;
    manager.bgRectTrans = hunt::AddField(manager, "Field", leaf);
    return manager;
}

/// Later moles lie on top of earlier ones.
WhackAMoleQObject& AddMole(Step& step, Vec2 at, const std::string& thing, bool isWanted, float size = side) {
    Object& mole = step.Element(at, Vec2(size), isWanted);
    auto& picture = mole.Add<SpriteRenderer>();
    picture.sprite = Noto(thing);
    picture.size = Vec2(size);
    picture.sortingOrder = layer::pieces + mole.SiblingIndex();
    AddBox(mole);
    return mole.Add<WhackAMoleQObject>();
}

/// They jump at each hit. With "moving" they also run about in between.
void TagIt(QuestionKit& kit) {
    const Category motion = kit.brief.options.Flag("moving") ? Category::RandomMoving : Category::RandomFixed;
    AddManager(kit, QuestionCategory::VelocityPerceptual, motion, "chase_it").questionCountMode =
        Manager::WhackAMoleCountMode::Stack;
    for (Step& step : kit.Steps(2, 2, 2)) {
        const auto things = hunt::AddQuarry(kit, step, 1, step.ByLevel(2, 4, 6));
        hunt::AddTally(step, things.back(), step.ByLevel(3, 4, 5)).Add<WhackAMoleQGridLayOutGroup>();
        for (const std::string& thing : things) {
            WhackAMoleQObject& mole = AddMole(step, hunt::fieldCentre, thing, thing == things.back());
            mole.moveSpeed = step.ByLevel(130, 200, 280);
            mole.periodDuration = kit.random.Float(2, 3);
        }
    }
}

/// They rise, and start again from below when they reach the top. Three hits win a step. Each keeps a lane of its
/// own, so that those that pass each other at their different speeds never touch: the field holds seven lanes of a
/// thing's width with a gap of a quarter of a least touch between them, one for each thing at the hardest level, and
/// the fewer things of the easier levels take lanes at random.
void UpTheyGo(QuestionKit& kit) {
    Manager& manager = AddManager(kit, QuestionCategory::VelocityPerceptual, Category::RandomAnimating, "up_they_go");
    manager.answerCountLimit = 3;
    const Rect field = Rect::Around(hunt::fieldCentre, hunt::fieldSize);
    Object& top = AddNode(*manager.bgRectTrans->Parent(), "Top", {0, field.max.y + 10}, {hunt::fieldSize.x, 20});
    top.tag = "Finish";
    AddBox(top).isTrigger = true;

    const float floor = field.min.y + side / 2;
    const Clip rise = Clip().Animate("", Property::Y, {{0, floor}, {4, field.max.y, Ease::Linear}});
    constexpr int laneCount = 7;
    constexpr float lanePitch = (hunt::fieldSize.x - side) / (laneCount - 1);
    static_assert(lanePitch - side >= leastTouchSize / 4, "the lanes are too close");
    std::vector<float> lanes;
    for (const Vec2 place : Row(laneCount, lanePitch)) lanes.push_back(place.x);
    // The hand taps the field between two lanes, where nothing rises: on a lane it would rest on what passes there,
    // the wanted one among them.
    const Vec2 betweenLanes = hunt::fieldCentre + Vec2(lanePitch / 2, 0);
    for (Step& step : kit.Steps(2, 2, 2)) {
        const auto things = hunt::AddQuarry(kit, step, 1, step.ByLevel(2, 4, 6), betweenLanes);
        kit.random.Shuffle(lanes);
        for (std::size_t i = 0; i < things.size(); ++i) {
            const std::string& thing = things[i];
            WhackAMoleQObject& mole = AddMole(step, {lanes.at(i), floor}, thing, thing == things.back());
            // A new place keeps the lane; the rise sets the height.
            mole.fixedX = lanes[i];
            mole.moveSpeed = step.ByLevel(0.7f, 1.f, 1.4f) * kit.random.Float(0.8f, 1.3f);
            Play(mole.Owner(), rise);
        }
    }
}

/// A jumble that keeps still, from which every wanted thing is picked.
void FindThemAll(QuestionKit& kit) {
    AddManager(kit, QuestionCategory::Discrimination, Category::HiddenPicture, "pop_the_bubbles").isForPop = true;
    for (Step& step : kit.Steps(2, 2, 2)) {
        const auto things = hunt::AddQuarry(kit, step, step.ByLevel(3, 4, 6), step.ByLevel(7, 14, 21));
        const int count = static_cast<int>(things.size()), rows = step.ByLevel(2, 3, 3);
        const Vec2 pitch = (hunt::fieldSize - 70.f) / Vec2(count / rows, rows);
        std::vector<Vec2> places = Grid(count, count / rows, pitch, hunt::fieldCentre);
        kit.random.Shuffle(places);
        for (int i = 0; i < count; ++i) {
            const Vec2 nudge(kit.random.Float(-20, 20), kit.random.Float(-16, 16));
            AddMole(step, places[i] + nudge, things[i], things[i] == things.back(), step.ByLevel(side, 180.f, 170.f))
                .Owner()
                .SetLocalAngle(step.ByLevel(15.f, 45.f, 180.f) * kit.random.Float(-1, 1));
        }
    }
}

const QuestionRecipe recipes[]{{"tag_it", TagIt}, {"up_they_go", UpTheyGo}, {"find_them_all", FindThemAll}};

}  // namespace
}  // namespace zendalo::content
