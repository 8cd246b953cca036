/*
 * Builds a question in which cards with the same picture belong together, while some cards may
 * have no partner. For each step MatchThemUp sets the group sizes, GroupPictures finds one picture
 * for each group and each loner, and a shuffled deal of group numbers fills a grid of cards. The
 * group number links the parts: it picks the picture and becomes the card's objectNum.
 */
#include "questions/types/same_picture.h"

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

/// The picture of each group. From level B on, look-alikes stand in different groups.
std::vector<std::string> GroupPictures(QuestionKit& kit, const Step& step, int count) {
    const Theme theme = kit.brief.GetTheme();
    std::vector<std::string> pictures;
    // Skips a picture that is already in the list and stops at `count`, so look-alikes and
    // ordinary things can be offered without checks.
    const auto add = [&](const std::string& thing) {
        if (std::ssize(pictures) < count && std::ranges::count(pictures, thing) == 0) pictures.push_back(thing);
    };
    for (int i = 0; i < step.ByLevel(0, 1, 2); ++i) {
        // The two pairs of level C lie two entries apart, and the remainder wraps at the end of
        // the list. With five entries and a difficulty of 7 they are entries 0 and 2.
        const auto& [first, second] = theme.alike.at((step.Difficulty() - 2 + 2 * i) % theme.alike.size());
        add(first);
        add(second);
    }
    for (const std::string& thing : kit.Things(count)) add(thing);
    return pictures;
}

void MatchThemUp(QuestionKit& kit) {
    auto& manager = kit.Manager<SamePictureQManager>(QuestionCategory::Discrimination, "match_them_up");
    manager.maxPackageNumber = 4;
    for (Step& step : kit.Steps()) {
        const auto sizes = step.ByLevel<std::vector<int>>(std::vector(2 + step.index, 2), {2, 2, 3}, {2, 3, 3, 2});
        const int groups = static_cast<int>(sizes.size()), loners = step.ByLevel(0, 1, 2);
        const std::vector<std::string> pictures = GroupPictures(kit, step, groups + loners);
        std::vector<int> deal;
        // Writes each group number as often as the group has cards, then one number for each
        // loner. Sizes {2, 2, 3} with one loner give 0 0 1 1 2 2 2 3.
        for (int i = 0; i < groups + loners; ++i) deal.insert(deal.end(), i < groups ? sizes[i] : 1, i);
        kit.random.Shuffle(deal);

        const int count = static_cast<int>(deal.size());
        const float side = step.ByLevel(380, 370, 280);
        // The number of cards is even at each level, so half of it as columns gives two full rows:
        // 8 cards make 4 columns, 12 make 6.
        const std::vector<Vec2> places = Grid(count, count / 2, Vec2(side + 40), {0, 10});
        for (int i = 0; i < count; ++i) {
            const bool isGrouped = deal[i] < groups;
            Object& card = step.Card(places[i], Vec2(side), isGrouped, Noto(pictures.at(deal[i])));
            if (step.level == Level::C) FaceOf(card).Child(0).SetLocalAngle(kit.random.Float(-40, 40));
            auto& piece = card.Add<SamePictureQObject>();
            // Loners share the distractor value instead of their own deal number, which would look
            // like one more group.
            piece.objectNum = isGrouped ? deal[i] : SamePictureQObject::distractor;
            piece.selectedImage = AddChosenMark(card);
            // A group that has been found fades, so that it is not taken for the open one.
            OnTap(card, manager, "OnButtonClicked", piece).disabledColor = Tint(leaf, 0.8f).WithAlpha(0.55f);
        }
        step.HintChoice(places);
    }
}

const QuestionRecipe recipe("match_them_up", MatchThemUp);

}  // namespace
}  // namespace zendalo::content
