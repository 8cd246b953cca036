/*
 * Fills a grid with plates and lays a turned splash of mud over some of them, each with a collider
 * and an ErasingQObject. The same pass places a sparkle for each muddy plate in the object shown
 * on completion, and remembers a muddy place for the rubbing hint. Clean plates get nothing to
 * erase.
 */
#include "questions/types/erasing.h"

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

/// Spot the muddy things among clean ones before the time is up. The splashes shrink from level to level.
void RubOffTheMud(QuestionKit& kit) {
    kit.Manager<ErasingQManager>(QuestionCategory::VelocityPerceptual, "rub_off_the_mud");
    for (Step& step : kit.Steps()) {
        const int count = step.ByLevel(6, 8, 15);
        const float pitch = step.ByLevel(420, 420, 295);
        const Vec2 size(pitch - 30);
        // Six things serve every grid, so they repeat in larger ones: plate 6 shows the same thing
        // as plate 0.
        const std::vector<std::string> things = kit.Things(6);
        const std::vector<Vec2> places = Grid(count, step.ByLevel(3, 4, 5), Vec2(pitch), {0, 15});
        const std::vector<bool> isMuddy = kit.AnswerPlaces(count, step.ByLevel(2, 3, 5) + step.index);
        step.AddTimer(step.ByLevel(25, 22, 20));
        Object& complete = step.Complete(1);
        // Ends up as the last muddy place, around which the hint rubs. At least two plates are
        // muddy, so it is always set.
        Vec2 shown{};
        for (int i = 0; i < count; ++i) {
            Object& plate = AddImage(step.Example(), "Plate", PlateSprite(Tint(sky, 0.75f)), places[i], size);
            AddImage(plate, "Thing", Noto(things[i % things.size()]), {}, size * 0.8f);
            if (!isMuddy[i]) continue;
            Object& cover = step.Element(shown = places[i], size, false);
            cover.SetLocalAngle(kit.random.Float(0, 360));
            auto& mud = cover.Add<SpriteRenderer>();
            mud.sprite = Art("mud");
            // Only the picture shrinks: 390 * 0.85 is about 332 at level A, and 265 * 0.45 about
            // 119 at level C. The collider below keeps the full plate width as its diameter, so
            // small splashes are harder to see but not to hit.
            mud.size = size * step.ByLevel(0.85f, 0.6f, 0.45f);
            mud.sortingOrder = layer::pieces;
            cover.Add<CircleCollider>().radius = size.x / 2;
            cover.Add<ErasingQObject>();
            Play(AddImage(complete, "Shine", Noto("sparkles"), places[i] + size * 0.27f, size * 0.45f), PopIn());
        }
        step.HintDrag({shown + Vec2(-80, 50), shown + Vec2(80, 30), shown + Vec2(-80, -20), shown + Vec2(80, -50)});
    }
}

const QuestionRecipe recipe("rub_off_the_mud", RubOffTheMud);

}  // namespace
}  // namespace zendalo::content
