// One child, from the first launch to the end of the catalogue, playing each chapter on the day it comes.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "data/contents_limits.h"
#include "data/data_sync_manager.h"
#include "data/development_report.h"
#include "frame/intro_controller.h"
#include "frame/localization_manager.h"
#include "parents/sorvanti_report.h"
#include "sessions/home/home_controller.h"
#include "support/catalogue.h"
#include "support/game_players.h"
#include "support/players.h"

namespace zendalo::testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Field;

constexpr double day = DateTime::secondsPerDay;

/// Plays every chapter that is open, one after another, and notes what each was.
void PlayOpenChapters(Harness& app, std::vector<std::string>& played, std::vector<std::string>& notices) {
    for (int open; (open = app.StoredRecord().lastOpenedChapterIndex) != UserData::noOpenChapter;) {
        const UserContentsData chapter = app.StoredRecord().GetUserContentsData(open);
        TapChapter(app, open);
        WaitForSession(app);
        if (chapter.Kind() == EduSessionType::ZendaloGameEduSession) FinishGame(app, false);
        else PlayStoryUntilHome(app);
        TakeHomeNotices(app, &notices);
        if (app.StoredRecord().GetUserContentsData(open).state != Constants::clearState)
            throw std::runtime_error(fmt::format("chapter {} was not cleared", open));
        played.push_back(fmt::format("{} {}", chapter.category, chapter.index));
    }
}

TEST(Journey, FromTheFirstLaunchToTheEndOfTheCatalogueAChapterEachTuesdayThursdayAndSaturday) {
    Harness app;
    PassFirstRun(app, "B");
    app.Tap("Tutorial Button");
    WaitForSession(app);
    std::vector<std::string> played{"Weekday 1"}, notices;
    PlayStoryUntilHome(app);
    TakeHomeNotices(app, &notices);
    PlayOpenChapters(app, played, notices);

    const int stories = ContentsLimitManager::ZendaloStoryEduSessionLimit.Get(),
              games = ContentsLimitManager::ZendaloGameEduSessionLimit.Get();
    std::map<std::string, int> weekdays;
    for (int days = 0; days < 400 && !std::ranges::count(notices, Localized("content_data_count_obs_all_limit"));
         ++days) {
        app.Close();
        app.clock.Advance(day);
        app.LaunchToHome();
        TakeHomeNotices(app, &notices);
        const std::size_t before = played.size();
        PlayOpenChapters(app, played, notices);
        if (played.size() > before) weekdays[std::string(NameOf(LocalNow().Weekday()))] += played.size() - before;
    }

    // Every lesson of the catalogue, in the order in which the builder lists them.
    std::vector<std::string> catalogue;
    for (const content::Lesson& lesson : AllLessons()) {
        if (lesson.kind != EduSessionType::RuvoStoryEduSession)
            catalogue.push_back(fmt::format(
                "{} {}", Constants::eduSessionTypeToObsoleteContentCategoryString.at(lesson.kind), lesson.number));
    }
    EXPECT_EQ(played, catalogue);
    EXPECT_EQ(static_cast<int>(played.size()), stories + games);
    EXPECT_THAT(weekdays,
                ElementsAre(::testing::Key("Saturday"), ::testing::Key("Thursday"), ::testing::Key("Tuesday")))
        << "a chapter comes on these days only";
    EXPECT_THAT(notices, ElementsAre(Localized("content_data_count_obs_game_limit"),
                                     Localized("content_data_count_obs_all_limit")));

    // A report for each story, here and on the server; and the whole of it comes back to a new install.
    const UserData record = app.StoredRecord();
    EXPECT_THAT(record.userContentsData, Each(Field(&UserContentsData::state, Constants::clearState)));
    for (int story = 1; story <= stories; ++story)
        EXPECT_TRUE(DevelopmentReportHolder::HasSorvantiReportData(story, "B")) << story;
    app.Uninstall();
    app.Launch();
    app.WaitUntil("the intro is shown", [] { return IntroController::isFocused; });
    for (const char* button : {"Next 0", "Next 1", "Start Button"}) app.Tap(button);
    EXPECT_EQ(app.AnswerDialog(0), Localized("data_sync_recov"));
    EXPECT_EQ(app.AnswerDialog(0), Localized("data_sync_recov_right"));
    // A new install has not told the family yet that the catalogue is all there.
    std::vector<std::string> afterRecovery;
    TakeHomeNotices(app, &afterRecovery);
    EXPECT_THAT(afterRecovery, ::testing::UnorderedElementsAre(Localized("data_sync_loaded"),
                                                               Localized("content_data_count_obs_all_limit")));
    EXPECT_EQ(app.StoredRecord().ChapterCount(), stories + games);
    EXPECT_THAT(app.StoredRecord().userContentsData, Each(Field(&UserContentsData::state, Constants::clearState)));
    for (int story = 1; story <= stories; ++story)
        EXPECT_TRUE(DevelopmentReportHolder::HasSorvantiReportData(story, "B")) << story;
}

}  // namespace
}  // namespace zendalo::testing
