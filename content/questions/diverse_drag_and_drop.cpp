// Pieces that are tapped to change them before they fit where they are dragged.

#include "questions/types/diverse_drag_and_drop.h"

#include <numeric>

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

constexpr float pieceSide = 250, holeSide = 300;
constexpr Vec2 holeRow{0, 170}, shelfCentre{0, -300}, shelfSize{1860, 300};
constexpr std::array quarterTurns{0, 270, 180, 90};

/// A frame on the wall that shows, faded or as a shadow, how the thing in it must stand.
Object& AddHole(Step& step, Vec2 at, const std::string& thing, int angle) {
    Object& hole = AddImage(step.Example(), "Hole", PlateSprite(Tint(sand, 0.4f), 40), at, Vec2(holeSide));
    hole.SetLocalAngle(static_cast<float>(angle));
    AddImage(hole, "Rim", RimSprite(Shade(sand), 40, 10), {}, Vec2(holeSide));
    const Color ghost = step.level == Level::C ? ink.WithAlpha(0.55f) : white.WithAlpha(0.5f);
    AddImage(hole, "Ghost", Noto(thing), {0, 7}, Vec2(pieceSide * 0.72f), ghost);
    AddBox(hole, Vec2(holeSide + 120));
    return hole;
}

/// Each piece stands turned on the shelf. A tap turns it a quarter clockwise; it fits a hole that it matches.
/// At level C two pieces show the same thing, for two holes that stand differently.
void TurnToFit(QuestionKit& kit) {
    kit.Manager<DiverseDragAndDropQManager>(QuestionCategory::SpacePerceptual, "turn_to_fit").diverseDragAndDropMode =
        DiverseDragAndDropMode::Square;
    for (Step& step : kit.Steps(2, 2, 2)) {
        const int count = step.ByLevel(2, 3, 4);
        std::vector<std::string> things = kit.Things(count);
        if (step.level == Level::C) things[1] = things[0];
        std::vector<int> targets(count, 0), starts(count);
        for (int i = 0; i < count; ++i) {
            if (step.level != Level::A) targets[i] = quarterTurns.at(kit.random.Int(0, 3));
            if (step.level == Level::C && i == 1) targets[1] = (targets[0] + 180) % 360;
            do starts[i] = quarterTurns.at(kit.random.Int(0, 3));
            while (starts[i] == targets[i]);
        }
        std::vector<int> holeOrder(count);
        std::iota(holeOrder.begin(), holeOrder.end(), 0);
        kit.random.Shuffle(holeOrder);

        Object& shelf = AddShelf(step.Example(), shelfCentre, shelfSize, {60, 110});
        const std::vector<Vec2> holePlaces = Row(count, holeSide + 110, holeRow);
        std::vector<Ref<Object>> holes(count);
        Vec2 firstHole;
        for (int slot = 0; slot < count; ++slot) {
            const int i = holeOrder[slot];
            holes[i] = &AddHole(step, holePlaces[slot], things[i], targets[i]);
            if (i == 0) firstHole = holePlaces[slot];
        }
        const std::vector<Vec2> places = Row(count, pieceSide + 150, shelfCentre + Vec2(0, 5));
        for (int i = 0; i < count; ++i) {
            Object& element = step.Card(places[i], Vec2(pieceSide), true, Noto(things[i]));
            element.SetLocalAngle(static_cast<float>(starts[i]));
            AddBox(element);
            auto& piece = element.Add<DiverseDragAndDropQObject>();
            piece.shadow = AddShadow(element);
            piece.defaultArea = shelf;
            piece.answerAreas = {holes[i]};
            // The same thing fits either of its holes, each turned its own way.
            if (step.level == Level::C && i < 2) piece.answerAreas = {holes[0], holes[1]};
        }
        HintTapsThenDrag(step, {places[0]}, {places[0], firstHole});
        if (kit.brief.options.Has("seconds")) step.AddTimer(kit.brief.options["seconds"].Number());
    }
}

const QuestionRecipe recipe("turn_to_fit", TurnToFit);

}  // namespace
}  // namespace zendalo::content
