/*
 * Builds a grid of bushes with things hidden behind some of them, for two questions that share one
 * layout routine. They differ in the number of bushes and hiders, the warning line and
 * exampleSeconds. Each recipe sets exampleSeconds before it lays out its steps, because the delay
 * of the first hint is computed from it.
 */
#include "questions/types/detection.h"

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

void AddBushes(Object& parent, const std::vector<Vec2>& places, float side) {
    for (const Vec2 place : places) AddImage(parent, "Bush", Art("bush"), place, Vec2(side));
}

/// The pieces show themselves as soon as the question begins, so an explanation first draws the eyes to the bushes.
void AddHidingPlaces(QuestionKit& kit, const DetectionQManager& manager, Step& step, int count, int hiders,
                     const Line& warning) {
    // Counts must divide evenly by the rows: 6 and 8 give two rows of 3 and 4, while 12 and 15
    // give three rows of 4 and 5, with smaller bushes.
    const int rows = count > 8 ? 3 : 2;
    const float side = rows == 3 ? 290 : 410;
    const std::vector<Vec2> places = Grid(count, count / rows, {side + 60, side + 12}, {0, 15});
    AddBushes(step.Explain(warning, 0.3f), places, side);
    AddBushes(step.Example(), places, side);

    const std::vector<bool> isAnswer = kit.AnswerPlaces(count, hiders);
    std::vector<std::string> things = kit.Things(hiders);
    for (int i = 0; i < count; ++i) {
        Object& piece = step.Element(places[i], Vec2(side), isAnswer[i]);
        AddBox(piece);
        piece.Add<DetectionQObject>();
        // An empty place keeps its box and its DetectionQObject, so it is a piece like the others
        // but has no picture.
        if (!isAnswer[i]) continue;
        auto& hider = piece.Add<SpriteRenderer>();
        // hiders is a local copy that counts down through things, from the last to index 0, one
        // for each answer place.
        hider.sprite = Noto(things.at(--hiders));
        hider.size = Vec2(side * 0.68f);
        hider.sortingOrder = layer::pieces;
    }
    if (step.index == 0) AddChoiceHint(step.Example(), places, Vec2(side), manager.exampleSeconds + 0.6f);
}

void WhereDidTheyHide(QuestionKit& kit) {
    auto& manager = kit.Manager<DetectionQManager>(QuestionCategory::Memory, "where_did_they_hide");
    manager.exampleSeconds = 3;
    for (Step& step : kit.Steps()) {
        // The integer division adds a hider on every second step: indices 0 and 1 add none, index
        // 2 adds one.
        AddHidingPlaces(kit, manager, step, step.ByLevel(6, 8, 12), step.ByLevel(2, 3, 4) + step.index / 2,
                        "remember_these");
    }
}

/// Few enough to keep in mind easily; what is hard is taking them in at a glance.
void CatchAGlimpse(QuestionKit& kit) {
    auto& manager = kit.Manager<DetectionQManager>(QuestionCategory::VelocityPerceptual, "catch_a_glimpse");
    manager.exampleSeconds = 0.9f;
    for (Step& step : kit.Steps())
        AddHidingPlaces(kit, manager, step, step.ByLevel(6, 8, 15), step.ByLevel(1, 2, 3), "do_not_blink");
}

const QuestionRecipe recipes[]{{"where_did_they_hide", WhereDidTheyHide}, {"catch_a_glimpse", CatchAGlimpse}};

}  // namespace
}  // namespace zendalo::content
