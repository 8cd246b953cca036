// Put the things away: each into the basket that shows its kind.

#include "questions/types/drag_and_drop.h"

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

// Three baskets 590 wide at a pitch of 630 span 1850. Three slots at a pitch of 186 span 552, so
// they fit inside one basket.
constexpr float pieceSide = 180, slotPitch = 186, basketPitch = 630;
constexpr Vec2 basketSize{590, 300}, basketCentre{0, 90}, shelfCentre{0, -330}, shelfSize{1860, 230};
// One colour for each basket, read with at(), so a fourth kind would throw until a colour is added
// here.
constexpr std::array basketColors{sky, coral, leaf};

/// The kinds to sort, and how many things of each. At level C two of the kinds are easily mistaken for each other.
std::pair<std::vector<std::string>, std::vector<int>> ChooseKinds(QuestionKit& kit, const Step& step) {
    const int kinds = step.ByLevel(2, 3, 3), count = step.ByLevel(4, 5, 6 + step.index);
    std::vector<std::string> things;
    if (step.level == Level::C) {
        const auto& alike = kit.brief.GetTheme().alike;
        // The coin flip moves the choice to this step's pair or the next, wrapping at the end of
        // the list. The theme needs at least one pair, or the modulo would divide by zero.
        const auto& [one, other] = alike.at((step.index + kit.random.Int(0, 1)) % alike.size());
        things = {one, other};
        // Three candidates are enough for the one free basket: if they are distinct, at most two
        // of them can be the pair already chosen.
        for (const std::string& thing : kit.Things(3)) {
            if (std::ssize(things) < kinds && thing != one && thing != other) things.push_back(thing);
        }
        // Without this the two lookalikes would always take the first two baskets.
        kit.random.Shuffle(things);
    } else {
        things = kit.Things(kinds);
    }
    // Shares the things out as evenly as possible, then shuffles who gets the extra ones: 5 things
    // in 3 kinds give 1 each with 2 left over, so {2, 2, 1} in some order.
    std::vector<int> counts(kinds, count / kinds);
    for (int i = 0; i < count % kinds; ++i) ++counts[i];
    kit.random.Shuffle(counts);
    return {things, counts};
}

void SortThem(QuestionKit& kit) {
    kit.Manager<DragAndDropQManager>(QuestionCategory::Discrimination, "sort_them");
    for (Step& step : kit.Steps(2, 2, 2)) {
        const auto [things, counts] = ChooseKinds(kit, step);
        const int kinds = static_cast<int>(things.size());
        // The shelf takes in everything below the baskets, and the baskets everything around them.
        Object& shelf = AddShelf(step.Example(), shelfCentre, shelfSize, {60, 90});
        const std::vector<Vec2> baskets = Row(kinds, basketPitch, basketCentre);
        // Each kind gets exactly as many slots as it has pieces, so a basket has room for all of
        // its own.
        std::vector<std::vector<Ref<Object>>> slots(kinds);
        std::vector<int> kindOfPiece;
        for (int kind = 0; kind < kinds; ++kind) {
            const Vec2& at = baskets[kind];
            const Color color = basketColors.at(kind);
            Object& basket = AddImage(step.Example(), "Basket", CardSprite(Tint(color, 0.55f), 56), at, basketSize);
            AddImage(basket, "Rim", RimSprite(color, 56, 12), {}, basketSize);
            Object& label = AddImage(basket, "Label", DiscSprite(white), {0, basketSize.y / 2 + 60}, Vec2(200));
            AddImage(label, "Picture", Noto(things[kind]), {}, Vec2(150));
            AddImage(label, "Ring", RimSprite(color, 100, 10), {}, Vec2(200));
            for (const Vec2 place : Row(counts[kind], slotPitch, {0, -20})) {
                Object& slot = AddNode(basket, "Slot", place, Vec2(pieceSide));
                // Subtracting place cancels the slot's own position, so all slots of a basket
                // share one drop area, centred 75 above the basket's middle. For a slot at (186,
                // -20) the offset is (-186, 95), which leads back to (0, 75). The area is 590 + 40
                // = 630 wide, the same as basketPitch, so neighbouring areas meet without
                // overlapping.
                AddBox(slot, basketSize + Vec2(40, 190)).offset = Vec2(0, 75) - place;
                slots[kind].emplace_back(&slot);
            }
            kindOfPiece.insert(kindOfPiece.end(), counts[kind], kind);
        }
        // The list holds the kinds in blocks, such as 0, 0, 1, 1, 2, and would otherwise put equal
        // things side by side on the shelf.
        kit.random.Shuffle(kindOfPiece);

        const std::vector<Vec2> places = Row(std::ssize(kindOfPiece), 250, shelfCentre + Vec2(0, 5));
        for (int i = 0; i < std::ssize(kindOfPiece); ++i) {
            const int kind = kindOfPiece[i];
            Object& element = step.Card(places[i], Vec2(pieceSide), true, Noto(things[kind]));
            AddBox(element);
            auto& piece = element.Add<DragAndDropQObject>();
            piece.shadow = AddShadow(element);
            piece.defaultArea = shelf;
            // A piece accepts every slot of its kind, so equal things are interchangeable.
            piece.answerAreas = slots[kind];
        }
        step.HintPieceDrag(places);
        if (kit.brief.options.Has("seconds")) step.AddTimer(kit.brief.options["seconds"].Number());
    }
}

const QuestionRecipe recipe("sort_them", SortThem);

}  // namespace
}  // namespace zendalo::content
