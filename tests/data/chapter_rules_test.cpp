/*
 * Runs the app in a Harness whose clock, network and preferences the tests control, and checks
 * which chapters a child's record holds as days pass. A test first writes its starting state, then
 * launches, because the launch is what picks that state up, and at the end compares the stored
 * record with the chapters expected. Later steps change the live record through
 * ContentsDataManager::Record and store it again, so that a restart finds the change. Session
 * limits, development reports and records that do not parse are tried in the same way.
 */
#include <gmock/gmock.h>

#include "data/contents_data_manager.h"
#include "data/contents_limits.h"
#include "data/data_sync_manager.h"
#include "data/development_report.h"
#include "data/stored_record.h"
#include "frame/localization_manager.h"
#include "sessions/home/home_controller.h"
#include "support/players.h"

namespace zendalo::testing {
namespace {

using ::testing::ElementsAre;
using enum EduSessionType;

constexpr double day = DateTime::secondsPerDay;

/// Such as "Weekend 1 Open".
std::vector<std::string> Chapters(const UserData& record) {
    std::vector<std::string> chapters;
    for (const UserContentsData& chapter : record.userContentsData)
        chapters.push_back(chapter.category + " " + std::to_string(chapter.index) + " " + chapter.state);
    return chapters;
}

// Stores the record as well as changing it. Given ContentsDataManager::Record(), it alters what
// the running app holds; given a copy from StoredRecord, it must run before the launch to have an
// effect. The open index is reset with the states, so that it does not point at a chapter that is
// now cleared.
void ClearAll(UserData& record) {
    for (UserContentsData& chapter : record.userContentsData) chapter.state = Constants::clearState;
    record.lastOpenedChapterIndex = UserData::noOpenChapter;
    StoreRecord(ContentsDataManager::userDataKey, record);
}

/// A child who cleared the first four chapters today, a Wednesday.
void StoreFinishedChild(Harness& app) {
    app.StoreChild("A", {{ZendaloStoryEduSession, 1},
                         {ZendaloStoryEduSession, 2},
                         {ZendaloGameEduSession, 1},
                         {ZendaloStoryEduSession, 3}});
    UserData record = app.StoredRecord();
    ClearAll(record);
}

TEST(Chapters, ComeOneAtATimeOnTuesdaysThursdaysAndSaturdaysUntilTheCatalogueEnds) {
    Harness app;
    // Seven stories and three games make ten chapters. The child already has three stories and one
    // game, so four "Weekday" and two "Weekend" chapters are left: six deliveries.
    ContentsLimitManager::ZendaloStoryEduSessionLimit.Set(7);
    ContentsLimitManager::ZendaloGameEduSessionLimit.Set(3);
    StoreFinishedChild(app);
    app.LaunchToHome();

    std::vector<std::string> deliveries, notices;
    // Twenty-one days from a Wednesday hold nine delivery days. Six use up the catalogue, and the
    // last three show that nothing more comes.
    for (int days = 0; days < 21; ++days, app.clock.Advance(day)) {
        // The second update of a day must find nothing new: one chapter a day is the most.
        for (int update = 0; update < 2; ++update) {
            ContentsDataManager::Instance->UpdateUserContentsDataStates();
            if (!ContentsDataManager::HasNewContent()) continue;
            deliveries.push_back(std::string(NameOf(LocalNow().Weekday())) + " " + Chapters(app.StoredRecord()).back());
            // Without this the chapter would still count as new, and the next update would list it
            // a second time.
            ClearAll(ContentsDataManager::Record());
        }
        if (!app.DialogText().empty()) notices.push_back(app.AnswerDialog());
    }
    EXPECT_THAT(deliveries,
                ElementsAre("Thursday Weekday 4 Open", "Saturday Weekend 2 Open", "Tuesday Weekend 3 Open",
                            "Thursday Weekday 5 Open", "Saturday Weekday 6 Open", "Tuesday Weekday 7 Open"));
    // The game notice comes first because the third game is delivered before the last three
    // stories.
    EXPECT_THAT(notices, ElementsAre(Localized("content_data_count_obs_game_limit"),
                                     Localized("content_data_count_obs_all_limit")));
}

TEST(Chapters, ADeviceThatIsNeverRestartedStillGetsThem) {
    const std::function<void(Harness&)> ways[]{
        [](Harness& app) {  // Midnight passes on the map.
            // The clock starts at noon, so half a day less ten seconds keeps the launch on
            // Wednesday and lets the date change while the app is waiting.
            app.clock.Advance(day / 2 - 10);
            app.LaunchToHome();
            app.Wait(10);
        },
        [](Harness& app) {  // It passes in the background.
            app.LaunchToHome();
            // The clock moves only while the world is paused, so the new day has to be noticed on
            // the return.
            World::Current().SetPaused(true);
            app.clock.Advance(day);
            World::Current().SetPaused(false);
        },
        [](Harness& app) {  // The app starts offline.
            app.clock.Advance(day);
            app.system.isOnline = false;
            app.LaunchToHome();
            EXPECT_EQ(app.AnswerDialog(), Localized("contents_data_not_updated_on_offline"));
            // Still the four stored chapters: being offline holds the delivery back. Once the
            // network returns, the wait after way(app) must bring the fifth without another
            // launch.
            EXPECT_EQ(app.StoredRecord().ChapterCount(), 4);
            app.system.isOnline = true;
        },
    };
    for (const auto& way : ways) {
        Harness app;
        StoreFinishedChild(app);
        way(app);
        app.Wait(1);
        // The pointer difference prints the index of the way that failed, from 0 to 2.
        EXPECT_EQ(app.StoredRecord().ChapterCount(), 5) << &way - ways;
        EXPECT_TRUE(ContentsDataManager::HasNewContent());
    }
}

TEST(Chapters, LockedOnesOpenByDateAndTheGiftIsShownOnce) {
    Harness app;
    StoreFinishedChild(app);
    UserData record = app.StoredRecord();
    // Two chapters were due yesterday and one is due tomorrow. Of the two due, the first becomes
    // Open and the second HalfOpen; the third stays locked.
    for (const int days : {-1, -1, 1})
        record.AddUserContentsData(ZendaloStoryEduSession, ChapterButtonState::Lock, UtcNow().PlusDays(days), false);
    StoreRecord(ContentsDataManager::userDataKey, record);
    app.LaunchToHome();
    EXPECT_THAT(Chapters(app.StoredRecord()),
                ::testing::IsSupersetOf({"Weekday 4 Open", "Weekday 5 HalfOpen", "Weekday 6 Lock"}));
    // The index counts from one through the whole record: after four cleared chapters, "Weekday 4"
    // is the fifth.
    EXPECT_EQ(app.StoredRecord().lastOpenedChapterIndex, 5);

    ClearAll(ContentsDataManager::Record());
    // Three days after Wednesday is Saturday, a delivery day, so the restart has a new chapter to
    // present as a gift.
    app.clock.Advance(3 * day);
    app.Restart();
    app.Wait(1);
    ASSERT_TRUE(FindObjectNamed("Gift Popup Board"));
    app.Tap(Vec2(0));
    WaitForHome(app);
    EXPECT_FALSE(ContentsDataManager::HasNewContent());
}

TEST(Limits, OlderKeysAreTakenOverAndRemoteValuesOnlyRaise) {
    Harness app;
    Prefs().SetInt("story_edu_session_limit", 80);
    app.remoteConfig.values = {{"zendalo_story_edu_session_limit", "75"}, {"zendalo_game_edu_session_limit", "40"}};
    StoreFinishedChild(app);
    app.LaunchToHome();
    // 80 from the older key, which the remote 75 does not lower, plus 40 for games.
    EXPECT_EQ(ContentsLimitManager::TotalSessionLimit(), 120);
    EXPECT_FALSE(Prefs().Has("story_edu_session_limit"));

    // The story value does not fit in 32 bits. The total stays at 120, not the 130 that 80 + 50
    // would give, so the game value sent with it has no effect either.
    app.remoteConfig.values = {{"zendalo_story_edu_session_limit", "99999999999"},
                               {"zendalo_game_edu_session_limit", "50"}};
    app.Restart();
    EXPECT_EQ(ContentsLimitManager::TotalSessionLimit(), 120);
}

TEST(StoredRecords, AnOlderInstallationExcludesItsClearedChaptersAndResendsItsReportsOnlyOnce) {
    Harness app;
    StoreFinishedChild(app);
    UserData record = app.StoredRecord();
    // One chapter is left open, to show that only the cleared ones lose their report support.
    record.GetUserContentsData(4).state = Constants::openState;
    StoreRecord(ContentsDataManager::userDataKey, record);
    SorvantiReportData report = SorvantiReportData::Begin(1, 1, "A", true);
    report.__isUploaded = true;
    StoreRecord(DevelopmentReportHolder::key, SorvantiReportDataList{{report, report}});
    const auto supportable = [&] {
        std::vector<bool> flags;
        for (const UserContentsData& chapter : app.StoredRecord().userContentsData)
            flags.push_back(chapter.isReportSupportable);
        return flags;
    };
    const auto uploaded = [] {
        std::vector<bool> flags;
        for (const SorvantiReportData& stored : DevelopmentReportHolder::GetSorvantiReportDataList()->list)
            flags.push_back(stored.__isUploaded);
        return flags;
    };
    // Offline, no upload can set the flags again before they are read.
    app.system.isOnline = false;
    app.LaunchToHome();
    EXPECT_THAT(supportable(), ElementsAre(false, false, false, true));
    EXPECT_THAT(uploaded(), ElementsAre(false, false));
    EXPECT_TRUE(DataSyncManager::IsSorvantiReportDataUpdated.Get());

    // Once is all: what changes afterwards is the child's own progress.
    ClearAll(ContentsDataManager::Record());
    // Both reports go back in marked as uploaded. If the launch treated the installation as an
    // older one again, they would return to false, and the fourth chapter, now cleared, would lose
    // its support.
    DevelopmentReportHolder::UpdateSorvantiReportDataList({report, report}, false);
    app.Restart();
    EXPECT_THAT(supportable(), ElementsAre(false, false, false, true));
    EXPECT_THAT(uploaded(), ElementsAre(true, true));
}

TEST(StoredRecords, OneThatDoesNotParseIsKeptAside) {
    Harness app;
    StoreFinishedChild(app);
    Prefs().SetFlag(ContentsDataManager::isDataSynchronizedKey, true);
    // The first text is cut off in the middle; the second is valid JSON whose list is a number.
    // Both must be kept word for word under a numbered key.
    Prefs().SetString("user_data", R"({"name": "Mina", "userCont)");
    Prefs().SetString(DevelopmentReportHolder::key, R"({"list": 5})");
    app.system.isOnline = false;
    app.LaunchToHome();

    EXPECT_EQ(Prefs().GetString("user_data_unreadable_1"), R"({"name": "Mina", "userCont)");
    EXPECT_EQ(Prefs().GetString("sorvanti_report_data_list_unreadable_1"), R"({"list": 5})");
    EXPECT_FALSE(Prefs().GetFlag(ContentsDataManager::isDataSynchronizedKey));
    EXPECT_THAT(Chapters(app.StoredRecord()),
                ElementsAre("Weekday 1 Open", "Weekday 2 HalfOpen", "Weekend 1 HalfOpen", "Weekday 3 HalfOpen"));
    // The time is in UTC: 15:00 is midnight at the start of the next day, nine hours ahead.
    EXPECT_EQ(app.StoredRecord().GetUserContentsData(1).unlockDateTime, "2024-04-30 15:00:00");
}

}  // namespace
}  // namespace zendalo::testing
