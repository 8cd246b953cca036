#pragma once

#include "kit/recipes.h"
#include "support/game_players.h"
#include "support/playing.h"

namespace zendalo::testing {

/// A game's template as the builder makes it, all three levels of it, from that seed, without the app.
inline void BuildGame(Object& root, const std::string& recipe, const std::string& seed) {
    OpenWorkshop();
    content::Brief brief{
        "meadow", {content::Character("arte")}, content::Yaml::Parse("{recipe: " + recipe + "}", "game"), Random(seed)};
    content::GameRecipe::Named(recipe)(root, brief);
}

/// The app at the opening of a game, which is built on the spot and reached by the real road. It is chapter 1.
class PlayingGame : TemporaryFolder, public Harness {
public:
    /// `game` is its entry in a lesson file, such as "{recipe: shadow_friends}", and `cast` the lesson's.
    explicit PlayingGame(const std::string& game, const std::string& level = "A", const std::string& cast = "[arte]")
        : Harness(PublishLesson(TemporaryFolder::path, EduSessionType::ZendaloGameEduSession,
                                "place: meadow\ncast: " + cast + "\ngame: " + game)) {
        StoreChild(level, {{EduSessionType::ZendaloGameEduSession, 1}});
        LaunchToHome();
        TapChapter(*this, 1);
        WaitForSession(*this);
    }

    /// The manager, once its next question has been set up.
    template <class Manager>
    Manager& Round() {
        return dynamic_cast<Manager&>(WaitForRound(*this));
    }
};

/// Plays the whole game at that level faultlessly and then poorly, each time from the start, and checks that each
/// question keeps the point of its play and that the map shows the best one.
inline void ExpectGradedByMistakes(const std::string& game, const std::string& level) {
    const struct {
        bool errs;
        int point, stars;
    } plays[] = {{false, 0, 3}, {true, WeekendQHandler::worstPoint, 1}};
    for (const auto& [errs, point, stars] : plays) {
        PlayingGame app(game, level);
        FinishGame(app, errs);
        const int questionCount = static_cast<int>(StoredPoints(app).size());
        EXPECT_GT(questionCount, 0);
        EXPECT_EQ(StoredPoints(app), std::vector<int>(questionCount, point)) << game << (errs ? ", played poorly" : "");
        EXPECT_EQ(StarsOnMap(), stars) << game << (errs ? ", played poorly" : "");
    }
}

/// Plays the whole game of three questions at that level poorly, and checks that no mistake costs a star.
inline void ExpectNoMistakeCounts(const std::string& game, const std::string& level) {
    PlayingGame app(game, level);
    FinishGame(app, true);
    EXPECT_EQ(StoredPoints(app), (std::vector{0, 0, 0})) << game;
    EXPECT_EQ(StarsOnMap(), 3) << game;
}

/// Leaves a self-timed game untouched at that level, and checks that it ends by itself with the worst point.
inline void ExpectUntouchedGameEnds(const std::string& game, const std::string& level, double limitSeconds) {
    PlayingGame app(game, level);
    app.WaitUntil(
        "the score is shown", [] { return WeekendQHandler::Instance->scoreTitleText->Owner().IsActive(); },
        limitSeconds);
    FinishGame(app, false);
    const std::vector<int> points = StoredPoints(app);
    EXPECT_FALSE(points.empty()) << game;
    for (const int point : points) EXPECT_EQ(point, WeekendQHandler::worstPoint) << game;
    EXPECT_EQ(StarsOnMap(), 1) << game;
}

/// Opens the first round of a game that keeps the child's time at that level, waits with `untilOpen` until its
/// stopwatch runs, and leaves it untouched for a minute and a half, taking the stopwatch away half-way. Checks that the
/// time goes on counting, that nothing is graded and that the round is not `isSolved`.
template <class Game>
void ExpectTheTimeRunsOnUntouched(const std::string& game, const std::string& level,
                                  void (*untilOpen)(Harness&, const Game&),
                                  const std::function<bool(const Game&)>& isSolved) {
    PlayingGame app(game, level);
    auto& round = app.Round<Game>();
    untilOpen(app, round);
    app.Wait(45);
    // Nor does it need a stopwatch to keep the time.
    round.stopWatchText = {};
    app.Wait(45);
    EXPECT_GT(round.duration, 89) << game;
    EXPECT_TRUE(StoredPoints(app).empty()) << game;
    EXPECT_FALSE(isSolved(round)) << game;
}

}  // namespace zendalo::testing
