/*
 * Plays bone_museum and checks the visitor of each round, the swap between the whole skeleton and
 * the one with gaps, and the refusal of wrong drops. Visitor i belongs to round i, so the rounds
 * must be played in order. The second test makes two wrong drops and then finishes without more,
 * which ties the mistake count to the stored points.
 */
#include "weekend/games/drag_bones.h"

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

const GamePlayerOf<DragBonesEQManager> player(PlayDragToTarget);

TEST(DragBones, EachRoundHasItsVisitorWhoCheersWhenTheWholeSkeletonDances) {
    PlayingGame app("{recipe: bone_museum}");
    for (int visitor = 0; visitor < 3; ++visitor) {
        auto& game = app.Round<DragBonesEQManager>();
        const Object& question = *game.curLevelQuestion;
        // The visitor sees the skeleton whole, until Dinong knocks its bones out.
        for (const Object* child : question.Children()) EXPECT_EQ(child->IsActive(), child->SiblingIndex() == 0);
        WaitForPieces(app, game);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(game.charAnims.at(i)->Owner().IsActive(), i == visitor);

        FinishRound(app, false);
        EXPECT_TRUE(game.curCharAnim->IsIn("Cheering"));
        EXPECT_TRUE(question.Child(0).IsActive());   // The whole skeleton,
        EXPECT_FALSE(question.Child(1).IsActive());  // not the one with gaps.
    }
}

TEST(DragBones, ABoneOrAStrayDroppedWhereItDoesNotBelongGoesBackToTheTray) {
    PlayingGame app("{recipe: bone_museum}", "C");
    auto& game = app.Round<DragBonesEQManager>();
    const DraggableObject& bone = *WaitForPieces(app, game).at(0);
    // The first star reaches the list entry, the second the piece, so the round must hold at least
    // one piece tagged False.
    const DraggableObject& stray =
        **std::ranges::find_if(game.eqObjects, [](const auto& piece) { return piece->Owner().tag == "False"; });
    const Vec2 boneHome = app.CentreOf(bone.Owner()), strayHome = app.CentreOf(stray.Owner());
    Misplace(app, game, bone);
    // The gap is still open and belongs to the bone, so the stray is refused for what it is and
    // not for missing a target.
    app.Drag(strayHome, app.CentreOf(*bone.answerAreas.at(0)));

    EXPECT_LT(glm::distance(app.CentreOf(bone.Owner()), boneHome), 0.01);
    EXPECT_LT(glm::distance(app.CentreOf(stray.Owner()), strayHome), 0.01);
    // Misplace gives one mistake and the stray the other.
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 2);
    FinishRound(app, false);
    EXPECT_EQ(StoredPoints(app), std::vector{2});
}

}  // namespace
}  // namespace zendalo::testing
