/*
 * Plays and checks a question in which the cards that show the same picture are found group by
 * group. Groups sorts the unmarked "True" cards by sprite, and Play, registered through the player
 * constant, taps them one group after another. The test reads its groups once at the start, since
 * Groups leaves a card out as soon as it is marked.
 */
#include "questions/types/same_picture.h"

#include "support/playing.h"

namespace zendalo::testing {
namespace {

bool IsMarked(const Object* card) { return card->Get<SamePictureQObject>().selectedImage->IsActive(); }

/// The cards that are still to be found, by the picture that they show.
std::vector<std::vector<Object*>> Groups(const QuestionManager& manager) {
    const auto pictureOf = [](Object* card) { return card->FindChild("Face/Picture")->Get<Image>().sprite; };
    std::vector<std::vector<Object*>> groups;
    for (Object* card : Pieces(manager, "True")) {
        if (IsMarked(card)) continue;
        const auto group =
            std::ranges::find_if(groups, [&](const auto& cards) { return pictureOf(cards[0]) == pictureOf(card); });
        (group == groups.end() ? groups.emplace_back() : *group).push_back(card);
    }
    return groups;
}

void Play(Harness& app, SamePictureQManager& manager, bool errs) {
    auto groups = Groups(manager);
    // One card from each of two groups makes the wrong answer; at() throws when fewer than two
    // groups are still unmarked.
    if (errs) groups = {{groups.at(0)[0], groups.at(1)[0]}};
    for (const auto& group : groups) {
        for (const Object* card : group) app.Tap(*card);
    }
}

const PlayerOf<SamePictureQManager> player(Play);

TEST(SamePicture, AWrongAnswerGivesUpTheOpenGroupAndKeepsTheFoundOnes) {
    Playing app("{recipe: match_them_up, theme: fruit}", "B");
    const auto groups = Groups(*OpenQuestion());
    app.Tap(*groups[2][0]);
    app.Tap(*groups[2][0]);  // Taken back, so another group may be opened.
    for (const Object* card : groups[0]) app.Tap(*card);
    // A card of the group already found is tapped again, and has to stay marked.
    app.Tap(*groups[0][0]);
    app.Tap(*groups[1][0]);
    ASSERT_TRUE(OpenQuestion());
    app.Tap(app.Piece("False"));
    WaitForQuestion(app);

    EXPECT_TRUE(std::ranges::all_of(groups[0], IsMarked));
    EXPECT_FALSE(IsMarked(groups[1][0]));
    FinishQuestion(app, false);
    ASSERT_EQ(app.StoredSteps().size(), 3);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 1);
}

}  // namespace
}  // namespace zendalo::testing
