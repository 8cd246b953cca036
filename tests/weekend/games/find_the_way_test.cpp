/*
 * Plays the tile path game by simulated taps and checks how tiles turn, when the path counts as
 * joined and when the point arrives. The tests wait for the curtain first, then tap tiles until
 * each reports that it is right. PlayTiles is the full scripted round, while the detailed tests
 * drive the tiles themselves.
 */
#include "weekend/games/find_the_way.h"

#include <fmt/core.h>

#include "runtime/controls.h"
#include "runtime/world.h"
#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

using Tile = FindTheWayEQObject;

/// A child takes this long between taps.
constexpr double reaction = 0.5;

// The wait comes before the tap, so each call also moves the game's stopwatch on by at least the
// reaction time.
void TapTile(Harness& app, const Tile& tile) {
    app.Wait(reaction);
    app.Tap(Harness::CentreOf(tile.Owner()));
}

void WaitUntilOpen(Harness& app, const FindTheWayEQManager& game) {
    app.WaitUntil("the curtain opens", [&] { return game.isAnimEnd; });
}

void PlayTiles(Harness& app, FindTheWayEQManager& game, bool errs, const Moment& onMoment) {
    WaitUntilOpen(app, game);
    app.Step();
    onMoment("start");
    std::vector<Tile*> tiles;
    for (const Ref<Tile>& tile : game.eqObjects) tiles.push_back(&*tile);
    // Poorly: turns the first tile round and round until a star is lost.
    while (errs && game.duration <= game.timeLimitForPoint.at(1) + 1) {
        // The path must stay unjoined here: joining it stops the stopwatch, and the loop would
        // never end. So a tap that makes the tile right is followed by one that spoils it.
        TapTile(app, *tiles.at(0));
        if (tiles[0]->isAnswer) TapTile(app, *tiles[0]);
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        while (!tiles[i]->isAnswer) TapTile(app, *tiles[i]);
        // With 7 tiles, 7 / 2 is 3, so the moment is told once the fourth tile is right.
        if (i == tiles.size() / 2) onMoment("middle");
    }
    // Shorter than the roughly 6 seconds between joining the path and its point, so the end is
    // told while the solved path still stands.
    app.Wait(2.5);
    onMoment("end");
}

const GamePlayerOf<FindTheWayEQManager> player(PlayTiles);

TEST(FindTheWay, ATapTurnsATileAQuarterClockwiseAndATileIsRightOnlyInItsOwnTurns) {
    PlayingGame app("{recipe: find_the_way}", "C");
    auto& game = app.Round<FindTheWayEQManager>();
    WaitUntilOpen(app, game);
    // Each kind of tile, on a path that has both, is right once or twice in four taps.
    std::set<Tile::Type> tried;
    for (const Ref<Tile>& tile : game.eqObjects) {
        if (!tried.insert(tile->type).second) continue;
        int rightTurns = 0;
        for (int tap = 0; tap < 4; ++tap) {
            const float before = tile->Owner().LocalAngle();
            TapTile(app, *tile);
            // Clockwise lowers the angle, hence before minus after. A step from 0 to 270 gives
            // -270, which normalizes to 90.
            EXPECT_NEAR(NormalizeDegrees(before - tile->Owner().LocalAngle()), 90, 0.01);
            // Rounded, as a cast alone would turn 89.99 into 89 and miss the answer.
            const int angle = static_cast<int>(std::lround(tile->Owner().LocalAngle()));
            EXPECT_EQ(tile->isAnswer, angle % tile->Cycle() == tile->answerDegree) << angle;
            rightTurns += tile->isAnswer;
        }
        EXPECT_EQ(rightTurns, tile->type == Tile::Type::Bar ? 2 : 1);
    }
    EXPECT_EQ(tried.size(), 2);
    EXPECT_TRUE(StoredPoints(app).empty());
}

TEST(FindTheWay, AJoinedPathLightsUpAndTheAntWalksItBeforeThePoint) {
    PlayingGame app("{recipe: find_the_way}", "B");
    auto& game = app.Round<FindTheWayEQManager>();
    WaitUntilOpen(app, game);
    Object& question = *game.curLevelQuestion;
    // The name's last three characters also name the animator flag checked below.
    const std::string flag = question.name.substr(question.name.size() - 3);
    EXPECT_EQ(flag, "B00");
    EXPECT_FALSE(game.curLightsHolder->IsActive());
    EXPECT_EQ(game.stopWatchText->text, fmt::format("{:.1f}", game.duration));

    std::vector<Tile*> tiles;
    for (const Ref<Tile>& tile : game.eqObjects) tiles.push_back(&*tile);
    for (Tile* tile : tiles) {
        while (!tile->isAnswer) TapTile(app, *tile);
    }
    const float final = game.duration;
    const double solved = Now();
    EXPECT_TRUE(game.isCorrectAnswer);
    EXPECT_TRUE(game.curLightsHolder->IsActive());
    EXPECT_TRUE(game.curEndAnim->GetBool(flag));
    EXPECT_FALSE(tiles[0]->Get<zendalo::Button>().interactable);
    const float angle = tiles[0]->Owner().LocalAngle();
    // Taps a tile of the finished path, which must no longer turn.
    app.Tap(Harness::CentreOf(tiles[0]->Owner()));
    EXPECT_EQ(tiles[0]->Owner().LocalAngle(), angle);

    app.WaitUntil("the point", [&] { return !StoredPoints(app).empty(); });
    EXPECT_NEAR(Now() - solved, 4.67 + 1.33, 0.1);
    // Compared exactly, because the stopwatch must stand still from the last turn on.
    EXPECT_EQ(game.duration, final);
}

TEST(FindTheWay, TheTimeOfEachPathGivesItsPoint) { ExpectGradedByMistakes("{recipe: find_the_way}", "A"); }

TEST(FindTheWay, APathThatNobodyTouchesWaitsWithItsStopwatchRunning) {
    ExpectTheTimeRunsOnUntouched<FindTheWayEQManager>("{recipe: find_the_way}", "C", WaitUntilOpen,
                                                      [](const auto& game) { return game.isCorrectAnswer; });
}

}  // namespace
}  // namespace zendalo::testing
