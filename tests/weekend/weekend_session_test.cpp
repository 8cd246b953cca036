/*
 * Checks what the game sessions have in common whatever game is played: grading, stars, limits by
 * level, the category's language, replays, shuffling and leaving early. Most tests play a simple
 * drag game, whose point follows from the number of misplaced pieces, while an empty recipe
 * defined here serves where just the settings matter. A round is waited for, changed or played,
 * and then finished, which stores its point. A point of 0 is the best, and the best point of a
 * session decides its stars on the map.
 */
#include <set>

#include "frame/localization_manager.h"
#include "kit/game_kit.h"
#include "sessions/contents_controller.h"
#include "sessions/home/home_controller.h"
#include "support/playing_game.h"
#include "weekend/games/drag_anim_puzzle.h"

namespace zendalo::testing {
namespace {

constexpr auto anyGame = "{recipe: shadow_friends}";

void FinishRoundWith(PlayingGame& app, int mistakes) {
    auto& game = app.Round<DragToTargetEQManager>();
    const DraggableObject& piece = *WaitForPieces(app, game).at(0);
    // The same piece is misplaced each time, so the number of mistakes does not depend on how many
    // pieces the round has.
    for (int i = 0; i < mistakes; ++i) Misplace(app, game, piece);
    FinishRound(app, false);
}

TEST(GameSession, EachPointIsStoredAndTheBestLightsTheStars) {
    struct Case {
        std::vector<int> mistakes, points;
        int stars;
    };
    // Mistakes beyond two cost nothing more: 5, 1 and 2 give the points 2, 1 and 2. The best of
    // them is 1, and 3 - 1 makes two stars.
    for (const Case& play :
         {Case{{0, 0, 0}, {0, 0, 0}, 3}, Case{{5, 1, 2}, {2, 1, 2}, 2}, Case{{2, 3, 2}, {2, 2, 2}, 1}}) {
        PlayingGame app(anyGame);
        for (const int mistakes : play.mistakes) FinishRoundWith(app, mistakes);
        // Runs while the score is on screen. The sprites are ordered by point, so three stars show
        // index 0.
        FinishGame(app, false, [&](const std::string&) {
            const WeekendQHandler& session = *WeekendQHandler::Instance;
            EXPECT_EQ(session.pointImage->sprite, session.scorePointSprite.at(3 - play.stars));
            EXPECT_EQ(session.scoreTitleText->text, "Discernment UP!");
        });
        EXPECT_EQ(StoredPoints(app), play.points);
        EXPECT_EQ(StarsOnMap(), play.stars);
        // After a new start the stars can no longer come from memory and must be those that were
        // stored.
        app.Restart();
        EXPECT_EQ(StarsOnMap(), play.stars);
    }
}

TEST(GameSession, GradesByTimeAndByRightAnswersAtTheLimits) {
    using enum WeekendQManager::PointStandard;
    struct Case {
        WeekendQManager::PointStandard standard;
        int result, point;
    };
    // Each inner list is one session, with one round for each case. Times must stay below a limit,
    // so 10 already gives 1, while counts may equal it, so 5 right answers still give 0.
    const std::vector<std::vector<Case>> sessions{
        {{Time, 9, 0}, {Time, 10, 1}, {Time, 20, 2}},
        {{CorrectNumber, 5, 0}, {CorrectNumber, 3, 1}, {CorrectNumber, 2, 2}},
        {{AlwaysBestCorrect, 0, 0}},
    };
    for (const auto& cases : sessions) {
        PlayingGame app(anyGame);
        for (const Case& each : cases) {
            WeekendQManager& game = WaitForRound(app);
            // Set when the round is up and before it is finished, because the point is worked out
            // at the end of the round.
            game.pointStandard = each.standard;
            game.timeLimitForPoint = {10, 20};
            game.correctForPoint = {5, 3};
            if (each.standard == Time) game.duration = static_cast<float>(each.result);
            else game.eqHandler->correctAnswerCount = each.result;
            FinishRound(app, true);
            EXPECT_EQ(StoredPoints(app).back(), each.point) << each.result;
        }
    }
}

void EmptyGameWithLimits(Object& root, content::Brief& brief) {
    content::GameKit kit(root, brief);
    kit.Manager<DragAnimPuzzleEQManager>({QuestionCategory::Memory, "motto", "motto", {"", "", "", ""}});
    for (const content::Round& round : kit.Rounds(1)) content::Play(round.object, {});
    // One pair for each level: A gets 1 and 2, B gets 3 and 4, C gets 5 and 6. As no number
    // appears twice, a limit taken from the wrong level or place shows up in the test.
    const content::GameKit::Limits limits{{{1, 2}, {3, 4}, {5, 6}}};
    if (brief.options.Flag("timed")) kit.GradeByTime(limits);
    else kit.GradeByCount(limits);
}

// Makes the builder known under this name, which the tests then use as their recipe.
const content::GameRecipe emptyGame("empty_game_with_limits", EmptyGameWithLimits);

TEST(GameSession, TheLimitsAreThoseOfTheChildsLevel) {
    {
        PlayingGame app("{recipe: empty_game_with_limits, timed: true}", "B");
        const WeekendQManager& game = WaitForRound(app);
        EXPECT_EQ(game.timeLimitForPoint, (std::vector{3.f, 4.f}));
        EXPECT_TRUE(game.stopWatchText->Owner().IsActive());
    }
    PlayingGame app("{recipe: empty_game_with_limits}", "C");
    EXPECT_EQ(WaitForRound(app).correctForPoint, (std::vector{5.f, 6.f}));
}

/// A game reached in another language than the first launch's.
class PlayingGameIn : TemporaryFolder, public Harness {
public:
    // TemporaryFolder is the first base, so its path exists when the lesson is published into it
    // for the Harness.
    PlayingGameIn(const std::string& game, Language language)
        : Harness(PublishLesson(TemporaryFolder::path, EduSessionType::ZendaloGameEduSession,
                                "place: meadow\ncast: [arte]\ngame: " + game)) {
        // The language and the child are stored before the launch, so the app already finds them
        // when it starts.
        Prefs().SetString("application_language", NameOf(language));
        StoreChild("A", {{EduSessionType::ZendaloGameEduSession, 1}});
        LaunchToHome();
        TapChapter(*this, 1);
        WaitForSession(*this);
    }
};

TEST(GameSession, TheBadgeNamesTheCategoryInTheSessionsLanguage) {
    // The names of the stories' badges and of the reports, and the score's title in the same language.
    const struct {
        Language language;
        std::string name, title;
    } cases[] = {{Language::English, "Memory", "Memory UP!"},
                 {Language::Korean, "기억력", "기억력 쑥쑥!"},
                 {Language::Khmer, "ការ\u200bចងចាំ", "ការ\u200bចងចាំ រីក\u200bចម្រើន!"}};
    for (const auto& [language, name, title] : cases) {
        PlayingGameIn app("{recipe: empty_game_with_limits}", language);
        const Text& badge = *WaitForRound(app).categoryText;
        EXPECT_EQ(badge.text, name) << NameOf(language);
        const Font& khmer = LocalizationManager::instance->localized_fonts.at(static_cast<int>(Language::Khmer));
        // Has to hold both ways: Khmer uses its own font, and the other languages must not.
        EXPECT_EQ(badge.font == khmer, language == Language::Khmer) << NameOf(language);
        // The recorded category stays the English key in each language; just the texts on screen
        // are translated.
        EXPECT_EQ(ContentsController::Instance->questionCategory, std::vector<std::string>{"Memory"});
        EXPECT_EQ(WeekendQHandler::Instance->scoreTitleText->text, title) << NameOf(language);
        EXPECT_EQ(WeekendQHandler::Instance->scoreTitleText->font == khmer, language == Language::Khmer);
    }
}

TEST(GameSession, AReplayEndsOnceAndLogsItsPlayTimeWhileTheSessionIsKnown) {
    PlayingGame app(anyGame);
    FinishGame(app, true);
    TapChapter(app, 1);
    FinishGame(app, false, [](const std::string& moment) {
        // Asks for the score a second time while it is already showing. The wait below gives a
        // doubled ending time to appear.
        if (moment == "score") WeekendQHandler::Instance->SetScore();
    });
    app.Wait(10);

    EXPECT_FALSE(HomeController::IsSessionSceneOpen());
    EXPECT_EQ(StarsOnMap(), 3);
    EXPECT_EQ(app.StoredRecord().GetUserContentsData(1).clearDateTimes.size(), 4);
    const std::vector<Json> logged = app.analytics.Named("contents_play_time");
    // One entry for each of the two plays. The replay's entry must still carry its category, so it
    // has to be written before the session's data is gone.
    ASSERT_EQ(logged.size(), 2);
    EXPECT_NE(logged[1].Dump().find("Discrimination"), std::string::npos) << logged[1].Dump();
}

TEST(GameSession, AShuffledGameShowsEachQuestionOfTheLevelOnce) {
    PlayingGame app("{recipe: shadow_friends, shuffled: true}", "B");
    std::set<std::string> played;
    for (int i = 0; i < 3; ++i) {
        const Ref<Object> question = WaitForRound(app).curLevelQuestion;
        EXPECT_EQ(question->Parent()->name, "Step B");
        played.insert(question->name);
        FinishRound(app, false);
        // The reference turns false because the finished question's object has been destroyed.
        // That is why the name is noted before the round is finished.
        EXPECT_FALSE(question);
    }
    EXPECT_EQ(played.size(), 3);
    FinishGame(app, false);
}

TEST(GameSession, LeavingByTheHomeButtonKeepsThePointsSoFar) {
    PlayingGame app(anyGame);
    FinishRoundWith(app, 1);
    app.Tap("Button Home");
    app.AnswerDialog();
    WaitForHome(app);

    // The session's handler is gone, yet the one round played with a single mistake keeps its
    // point 1 and shows two stars.
    EXPECT_FALSE(WeekendQHandler::Instance);
    EXPECT_EQ(StoredPoints(app), std::vector{1});
    EXPECT_EQ(StarsOnMap(), 2);
}

}  // namespace
}  // namespace zendalo::testing
