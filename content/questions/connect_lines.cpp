/*
 * Lays out two rows of cards for each step, things above and their shadows below, and ties a thing
 * to its shadow by giving both cards the same objectNum. One helper builds the endpoints of both
 * rows, with the line, the rim and the knob that ConnectLinesQObject refers to. The recipe settles
 * the lower order first, since the groups, the sparkles shown on completion and the hint positions
 * all follow from it.
 */
#include "questions/types/connect_lines.h"

#include <numeric>

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

constexpr float rowY = 255, knobSide = 64;
constexpr float lineWidth = 0.2f;  // World units.
constexpr Color lineColor = coral;

/// A card that takes a line from a knob on its edge towards the other row. Lines are drawn under the cards.
Object& AddEndpoint(Step& step, Vec2 at, Vec2 size, int group, bool isTop) {
    Object& element = step.Element(at, size, group != ConnectLinesQObject::noGroup);
    MakeCanvas(element, layer::pieces + 1);
    auto& end = element.Add<ConnectLinesQObject>();
    end.objectNum = group;
    end.baseColor = sand;
    end.SelectColor = lineColor;

    end.lineRenderer = AddLine(element, "Line", lineWidth, lineColor);

    // The knob sits on the edge that faces the other row: the bottom edge of an upper card, the
    // top edge of a lower one.
    const Vec2 knob(0, (isTop ? -1.f : 1.f) * size.y / 2);
    Object& rim = AddImage(element, "Rim", RimSprite(white, 48, 16), {}, size + Vec2(16), sand);
    AddCard(element, "Face", {}, size, isTop ? white : Tint(sun, 0.72f));
    end.outLineImage.emplace_back(rim.Get<Image>());
    end.linePos = AddImage(element, "Knob Ring", DiscSprite(lineColor), knob, Vec2(knobSide));
    end.outLineImage.emplace_back(
        AddImage(*end.linePos, "Knob", DiscSprite(white), {}, Vec2(knobSide - 22)).Get<Image>());
    AddBox(element, size + Vec2(16));
    return element;
}

/// A row of things above, and their shadows below in another order; at level C the shadows are turned, and one of
/// them belongs to nothing above. The option "seconds" adds a timer.
void MatchTheShadows(QuestionKit& kit) {
    auto& manager = kit.Manager<ConnectLinesQManager>(QuestionCategory::SpacePerceptual, "match_the_shadows");
    manager.maxPackageNumber = 4;
    for (Step& step : kit.Steps()) {
        const int pairs = step.ByLevel(3, 4, 4), decoys = step.ByLevel(0, 0, 1);
        const std::vector<std::string> things = kit.Things(pairs + decoys);
        // below[place] is the index of the thing whose shadow lies there. The order is shuffled
        // again while it is sorted, or each shadow could lie in the order of the things. That
        // needs at least two entries, as a single one is always sorted and the loop would never
        // end; the smallest row here has three.
        std::vector<int> below(pairs + decoys);
        std::iota(below.begin(), below.end(), 0);
        while (std::ranges::is_sorted(below)) kit.random.Shuffle(below);
        if (const float seconds = kit.brief.options.Number("seconds", 0); seconds > 0) step.AddTimer(seconds);

        // Five cards at level C get a pitch of 1860 / 5 = 372, while three or four stay at the cap
        // of 420. The cards are 290 wide in both cases, since 372 - 60 is still above 290.
        const float pitch = std::min(420.f, 1860.f / static_cast<float>(below.size()));
        const Vec2 size(std::min(290.f, pitch - 60));
        const std::vector<Vec2> top = Row(pairs, pitch, {0, rowY}), bottom = Row(pairs + decoys, pitch, {0, -rowY});
        for (int i = 0; i < pairs; ++i) {
            Object& card = AddEndpoint(step, top[i], size, i, true);
            AddImage(FaceOf(card), "Picture", Noto(things[i], 384), {0, 7}, size * 0.74f);
        }
        for (std::size_t place = 0; place < below.size(); ++place) {
            // Indices from pairs upwards have no card above. At level C that is index 4, whose
            // shadow gets noGroup.
            const int thing = below[place];
            Object& card =
                AddEndpoint(step, bottom[place], size, thing < pairs ? thing : ConnectLinesQObject::noGroup, false);
            Object& shadow = AddImage(FaceOf(card), "Shadow", Noto(things[thing], 384), {0, 7}, size * 0.74f,
                                      black.WithAlpha(0.88f));
            // Both random angles are drawn at every level, because the arguments are evaluated
            // before ByLevel picks one. Removing a draw changes what the generator gives
            // afterwards.
            shadow.SetLocalAngle(step.ByLevel(0.f, kit.random.Float(-40, 40), kit.random.Float(100, 260)));
        }
        // Looks up the place of a thing's shadow, the inverse of below: with {2, 0, 1}, thing 2
        // has its shadow at bottom[0].
        const auto shadowOf = [&](int thing) { return bottom[std::ranges::find(below, thing) - below.begin()]; };
        Object& complete = step.Complete(0.9f);
        MakeCanvas(complete, layer::pieces + 2);
        for (int i = 0; i < pairs; ++i) {
            Play(AddImage(complete, "Shine", Noto("sparkles"), (top[i] + shadowOf(i)) / 2.f, Vec2(130)),
                 PopIn("", 0.08f * static_cast<float>(i)));
        }
        std::vector<Vec2> cards = top;
        cards.insert(cards.end(), bottom.begin(), bottom.end());
        step.HintPieceDrag(cards);
    }
}

const QuestionRecipe recipe("match_the_shadows", MatchTheShadows);

}  // namespace
}  // namespace zendalo::content
