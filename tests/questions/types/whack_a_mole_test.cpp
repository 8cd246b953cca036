/*
 * Plays and checks the questions in which pieces on a board are hit, whether they stand or rise.
 * Hunt does the hitting and is told by tag which kind of piece to go for; the tests wait for the
 * question, hunt, and read back the count, the stored steps or the places. Two tests measure
 * distances over many boards or frames: they keep the smallest value seen and judge it once the
 * measuring is done.
 */
#include "questions/types/whack_a_mole.h"

#include <fmt/format.h>

#include "media/yaml.h"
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
            // Three right hits with a wrong one after the first. No new step may be stored before
            // any of the four hunts, and the step must be there after the last, so the wrong hit
            // neither ends the step nor takes back the first right one.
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
    // Both pieces lie under the tap; the one beneath keeps its plain colour because the press went
    // to the other.
    EXPECT_EQ(app.Piece("True").Get<SpriteRenderer>().color, white);

    Hunt(app, manager, "False");
    // The same wrong piece brings the count to 1 and then back to 0, and the finished step holds
    // no wrong answer.
    EXPECT_EQ(manager.currentCount, 0);
    FinishQuestion(app, false);
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 0);
}

TEST(WhackAMole, EveryHitPutsEachStandingPieceAnywhereOnTheBoardWhereverTheOthersAre) {
    float nearest = std::numeric_limits<float>::max();
    for (const char* seed : {"a", "b", "c", "d"}) {
        Playing app(fmt::format("{{recipe: tag_it, theme: kitchen, seed: {}}}", seed).c_str(), "B");
        const auto& manager = dynamic_cast<WhackAMoleQManager&>(WaitForQuestion(app));
        // The margin absorbs rounding, so that a piece flush with the edge still counts as inside.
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
                // The intersection equals the piece's own rectangle only when no part of the piece
                // reaches past the board.
                EXPECT_EQ(board.Intersection(pieces[i]->WorldRect()), pieces[i]->WorldRect()) << seed;
                for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                    const float apart = glm::distance(Vec2(pieces[i]->Position()), Vec2(pieces[j]->Position()));
                    // Distance is counted in widths of the piece: 0.5 means that the centres are
                    // half a width apart, so pieces of equal size overlap.
                    nearest = std::min(nearest, apart / pieces[i]->WorldRect().Size().x);
                }
            }
            // On the first round there is nothing to compare with. Later the shorter list sets the
            // bound, so a change in the number of pieces reads past the end of neither.
            for (std::size_t i = 0; i < std::min(before.size(), places.size()); ++i)
                EXPECT_NE(places[i], before[i]) << seed << ": a piece stayed where it was";
            before = places;
            Hunt(app, manager, "True");
        }
    }
    // Over a dozen boards, some pieces come to lie on each other: a new place takes no account of the others.
    EXPECT_LT(nearest, 0.5f);
}

/// The rising things that a child could tap now: shown, with their box on.
std::vector<const Object*> TappableMoles(const WhackAMoleQManager& manager) {
    std::vector<const Object*> moles;
    for (const auto& mole : manager.whackAMoleQObjects) {
        if (!mole) continue;
        const Object& owner = mole->Owner();
        // An active object may still have its collider off or be fully transparent; counting such
        // a one would measure gaps to something that cannot be seen or tapped.
        if (owner.IsActive() && owner.Get<Collider>().IsEnabled() && owner.Get<SpriteRenderer>().color.a > 0)
            moles.push_back(&owner);
    }
    return moles;
}

TEST(WhackAMole, RisingThingsNeverTouchSoThatEachIsAClearTarget) {
    // A strip of field a quarter of a least touch wide between any two: a child sees them as two, and a finger that
    // lands beside one does not land on the other.
    constexpr float leastGap = 40, leastTarget = 160;
    OpenWorkshop();
    std::vector<std::string> themes;
    for (const auto& [name, theme] : content::Yaml::LoadTable("resources/themes")) themes.push_back(name);
    // With no themes the loops below would check nothing and the test would pass.
    ASSERT_FALSE(themes.empty());
    for (const std::string& theme : themes) {
        for (const char* level : {"A", "B", "C"}) {
            for (const char* seed : {"a", "b"}) {
                const std::string entry = fmt::format("{{recipe: up_they_go, theme: {}, seed: {}}}", theme, seed);
                Playing app(entry.c_str(), level);
                const auto& manager = dynamic_cast<WhackAMoleQManager&>(WaitForQuestion(app));
                float nearest = std::numeric_limits<float>::max(), smallest = nearest;
                // Long enough for the slowest to reach the top and start again, with a hit that moves them all.
                for (int frame = 0; frame < 9 / Harness::frameSeconds; ++frame) {
                    // The hit falls at 4 of the 9 seconds, which leaves frames to measure both
                    // before and after everything has moved.
                    if (frame == static_cast<int>(4 / Harness::frameSeconds)) Hunt(app, manager, "True");
                    app.Step();
                    const std::vector<const Object*> moles = TappableMoles(manager);
                    for (std::size_t i = 0; i < moles.size(); ++i) {
                        const Rect one = moles[i]->WorldRect();
                        smallest = std::min(smallest, std::min(one.Size().x, one.Size().y));
                        for (std::size_t j = i + 1; j < moles.size(); ++j) {
                            const Rect other = moles[j]->WorldRect();
                            // The signed gap on each axis, negative where the two overlap. With
                            // one from 0 to 2 and the other from 3 to 5, it is max(3 - 2, 0 - 5) =
                            // 1.
                            const Vec2 apart = glm::max(other.min - one.max, one.min - other.max);
                            // A gap on one axis is enough to part two rectangles, so the larger
                            // counts: (1, -2) gives 1. When both are negative they overlap, and
                            // nearest falls below zero.
                            nearest = std::min(nearest, std::max(apart.x, apart.y));
                        }
                    }
                }
                // Rectangles are measured in world units and the limits are in canvas units.
                EXPECT_GE(nearest * Canvas::unitsPerWorldUnit, leastGap) << entry << " at " << level;
                EXPECT_GE(smallest * Canvas::unitsPerWorldUnit, leastTarget) << entry << " at " << level;
            }
        }
    }
}

TEST(WhackAMole, ARisingMoleStartsAgainFromBelowAtTheTop) {
    Playing app("{recipe: up_they_go, theme: toys}");
    WaitForQuestion(app);
    const Object& mole = app.Piece("True");
    // The rise has to be awaited first, as a mole that has not yet risen could already be below
    // -300 and satisfy the second wait.
    app.WaitUntil("it has risen", [&] { return mole.LocalPosition().y > 0; });
    app.WaitUntil("it is back", [&] { return mole.LocalPosition().y < -300; }, 3);
}

}  // namespace
}  // namespace zendalo::testing
