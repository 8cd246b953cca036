#include "questions/types/whack_a_mole.h"

#include <fmt/format.h>

#include "support/hunter.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

const PlayerOf<WhackAMoleQManager> player(PlayHunt<WhackAMoleQManager>);

TEST(WhackAMole, EveryStepTakesItsFullNumberOfHitsAndKeepsThemThroughAWrongAnswer) {
    for (const char* entry : {"{recipe: up_they_go, theme: toys}", "{recipe: find_them_all, theme: farm}"}) {
        Playing app(entry);
        for (int step = 0; step < 2; ++step) {
            const QuestionManager& manager = WaitForQuestion(app);
            for (const char* tag : {"True", "False", "True", "True"}) {
                WaitForQuestion(app);
                app.Wait(0.2);
                EXPECT_EQ(app.StoredSteps().size(), step) << entry;
                Hunt(app, manager, tag);
            }
            EXPECT_EQ(app.StoredSteps().at(step).incorrectAnswerCount, 1) << entry;
        }
    }
}

TEST(WhackAMole, TheMoleOnTopIsJudgedAndASlipOnlyCostsAMarker) {
    Playing app("{recipe: tag_it, theme: woodland}");
    auto& manager = dynamic_cast<WhackAMoleQManager&>(WaitForQuestion(app));
    app.Wait(0.5);
    Object& beneath = app.Piece("False");
    beneath.SetLocalPosition(app.Piece("True").LocalPosition() - Vec3(0, 0, 1));  // It takes the press.
    app.Tap(beneath);
    app.Wait(0.3);
    EXPECT_EQ(manager.currentCount, 1);
    EXPECT_EQ(app.Piece("True").Get<SpriteRenderer>().color, white);

    Hunt(app, manager, "False");
    EXPECT_EQ(manager.currentCount, 0);
    FinishQuestion(app, false);
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 0);
}

TEST(WhackAMole, EveryHitPutsEachStandingPieceAnywhereOnTheBoardWhereverTheOthersAre) {
    float nearest = std::numeric_limits<float>::max();
    for (const char* seed : {"a", "b", "c", "d"}) {
        Playing app(fmt::format("{{recipe: tag_it, theme: kitchen, seed: {}}}", seed).c_str(), "B");
        const auto& manager = dynamic_cast<WhackAMoleQManager&>(WaitForQuestion(app));
        const Rect board = manager.bgRectTrans->WorldRect().Grown(0.001f);
        std::vector<Vec3> before;
        for (int hit = 0; hit < 3; ++hit) {
            app.Wait(0.5);
            std::vector<const Object*> pieces;
            for (const char* tag : {"True", "False"}) {
                for (const Object* piece : Pieces(manager, tag)) pieces.push_back(piece);
            }
            std::vector<Vec3> places;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                places.push_back(pieces[i]->LocalPosition());
                EXPECT_EQ(board.Intersection(pieces[i]->WorldRect()), pieces[i]->WorldRect()) << seed;
                for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                    const float apart = glm::distance(Vec2(pieces[i]->Position()), Vec2(pieces[j]->Position()));
                    nearest = std::min(nearest, apart / pieces[i]->WorldRect().Size().x);
                }
            }
            for (std::size_t i = 0; i < std::min(before.size(), places.size()); ++i)
                EXPECT_NE(places[i], before[i]) << seed << ": a piece stayed where it was";
            before = places;
            Hunt(app, manager, "True");
        }
    }
    // Over a dozen boards, some pieces come to lie on each other: a new place takes no account of the others.
    EXPECT_LT(nearest, 0.5f);
}

TEST(WhackAMole, ARisingMoleStartsAgainFromBelowAtTheTop) {
    Playing app("{recipe: up_they_go, theme: toys}");
    WaitForQuestion(app);
    const Object& mole = app.Piece("True");
    app.WaitUntil("it has risen", [&] { return mole.LocalPosition().y > 0; });
    app.WaitUntil("it is back", [&] { return mole.LocalPosition().y < -300; }, 3);
}

}  // namespace
}  // namespace zendalo::testing
