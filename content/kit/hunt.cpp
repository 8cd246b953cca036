/*
 * Builds what hunting questions share: one field under the manager, and for each step a sample of
 * the wanted thing, a tapping hint and a tally.
 */
#include "kit/hunt.h"

namespace zendalo::content::hunt {
namespace {

constexpr float topY = 350;

}  // namespace

Object& AddField(QuestionManager& manager, std::string name, Color color) {
    Object& example = Hidden(AddNode(manager.Owner(), "Example"));
    return AddImage(example, std::move(name), PlateSprite(Tint(color, 0.72f)), fieldCentre, fieldSize);
}

std::vector<std::string> AddQuarry(QuestionKit& kit, Step& step, int wanted, int others, Vec2 fieldTap) {
    const std::vector<std::string> kinds = kit.Things(step.ByLevel(3, 4, 5));
    Object& sample = step.Sample({-790, topY}, {360, 230});
    AddImage(sample, "Wanted", Noto(kinds[0]), {}, Vec2(190));
    // The first tap falls right of and below the sample's middle: from (-790, 350) it is (-700,
    // 280), still inside the sample.
    step.HintTaps({sample.anchoredPosition - Vec2(-90, 70), fieldTap});

    std::vector<std::string> things;
    // Kind 0 is the wanted one, so the others cycle through the rest: three kinds give 1, 2, 1, 2.
    for (int i = 0; i < others; ++i) things.push_back(kinds[1 + i % (kinds.size() - 1)]);
    things.insert(things.end(), wanted, kinds[0]);
    return things;
}

Object& AddTally(Step& step, const std::string& thing, int count) {
    Object& tally = AddNode(step.object, "Tally");
    Object &slots = AddNode(tally, "Slots"), &markers = AddNode(tally, "Markers");
    for (const Vec2 place : Row(count, 200, {150, topY})) {
        // Slot and marker share a place and an index, so marker i fills slot i.
        AddImage(slots, "Slot", DiscSprite(sand), place, Vec2(176));
        Play(AddImage(markers, "Marker", Noto(thing), place, Vec2(136)), PopIn());
    }
    return tally;
}

}  // namespace zendalo::content::hunt
