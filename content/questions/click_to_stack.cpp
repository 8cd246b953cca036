/*
 * Builds a puzzle in which two number cards are tapped to add up to the size of a tray. Each step
 * picks a total that its two numbers can make, lays out that many hollows with a picture for each,
 * and wires both cards to one manager shared by all steps.
 */
#include "questions/types/click_to_stack.h"

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

/// The empty places are all in sight, so that they can be counted before the first tap.
void AddTray(Step& step, const Asset<Sprite>& sprite, int count) {
    Object& holder = AddNode(step.Example(), "Holder", {0, 190});
    holder.Add<ClickToStackQAnswerInfoHolder>().presetAppear =
        step.index == 1 ? PresetAppear::Default : PresetAppear::TopToBottom;
    const Vec2 centre(-170, 0);
    Object& tray = AddCard(holder, "Tray", centre, {1400, 520}, Color::Hex(0xf0c98a));
    Object& grid = AddNode(holder, "Grid", centre);
    // Cells shrink as the count grows so that a row stays within the 1400 wide tray: 5 x 260 =
    // 1300, 7 x 186 = 1302.
    const float cell = count <= 5 ? 260 : count <= 10 ? 230 : 186;
    for (const Vec2 place : Grid(count, count <= 10 ? 5 : 7, Vec2(cell), {0, 7})) {
        AddImage(tray, "Hollow", DiscSprite(paper), place, Vec2(cell * 0.92f));
        // Grid and tray share a centre, so the same place sets each picture inside its hollow.
        Play(AddImage(grid, "Picture", sprite, place, Vec2(cell * 0.74f)), PopIn());
    }
    AddText(holder, "0", {730, 115}, {320, 230}, {.size = 180, .color = coral});
    AddImage(holder, "Rule", PlateSprite(ink, 6), {730, 0}, {220, 14});
    AddText(holder, std::to_string(count), {730, -115}, {320, 230}, {.size = 180});
}

void FillTheTray(QuestionKit& kit) {
    auto& manager = kit.Manager<ClickToStackQManager>(QuestionCategory::Numerical, "fill_the_tray");
    for (Step& step : kit.Steps()) {
        // Without a 1 the child has to plan. The count is a sum of the numbers, and at C needs both.
        using Numbers = std::vector<int>;
        const auto numbers = step.ByLevel<Numbers>({1, 2}, {2, 3}, step.index == 1 ? Numbers{3, 4} : Numbers{3, 5});
        // Picked by step index, so level A allows two steps and the others three; beyond that at()
        // throws. At C, 11 is 3+3+5 in the first step but 3+4+4 in the second.
        const auto counts = step.ByLevel<std::vector<Numbers>>({{3, 4}, {5, 6}}, {{4, 5}, {6, 7}, {8, 9}},
                                                               {{8, 11}, {10, 11}, {13, 14}});
        const Asset<Sprite> sprite = Noto(kit.Things(1, CountableOn(white))[0]);
        AddTray(step, sprite, kit.random.Pick(counts.at(step.index)));

        const std::vector<Vec2> places = Row(2, 700, {0, -275});
        for (int i = 0; i < 2; ++i) {
            // Both cards count as answers, since either number may be part of the sum.
            Object& card = step.Card(places[i], {620, 310}, true);
            AddText(FaceOf(card), std::to_string(numbers[i]), {-205, 7}, {180, 240}, {.size = 170});
            // Four things stand two by two instead of three and one.
            for (const Vec2 place : Grid(numbers[i], numbers[i] == 4 ? 2 : 3, Vec2(128), {80, 7}))
                AddImage(FaceOf(card), "Thing", sprite, place, Vec2(118));
            OnQuietTap(card, manager, "AddCount", static_cast<float>(numbers[i]));
        }
        step.HintChoice(places);
    }
}

const QuestionRecipe recipe("fill_the_tray", FillTheTray);

}  // namespace
}  // namespace zendalo::content
