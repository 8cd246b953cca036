/*
 * Plays the administrator's shortcuts through the running app: clearing a chapter by quick taps,
 * test mode with chosen lesson counts, and the rating prompt that follows cleared chapters. The
 * fixture launches to the home screen with a stored child whose name is the administrator's
 * password, which unlocks the shortcuts. The tests act by taps and typing, then read the stored
 * record, so they see what was saved as well as what is shown.
 */
#include <gtest/gtest.h>

#include "data/contents_data_manager.h"
#include "frame/admin_settings.h"
#include "frame/localization_manager.h"
#include "support/players.h"

namespace zendalo::testing {
namespace {

class Tester : public ::testing::Test {
protected:
    Harness app{{.adminWord = "moss"}};

    Tester() {
        // Seven story chapters give the tests room: the rating test clears six and ends at chapter
        // 7.
        std::vector<std::pair<EduSessionType, int>> chapters;
        for (int i = 1; i <= 7; ++i) chapters.emplace_back(EduSessionType::ZendaloStoryEduSession, i);
        app.StoreChild("A", chapters);
        app.LaunchToHome();
        ContentsDataManager::Record().name = "moss122";
    }

    void TapTimes(const std::string& name, int times) {
        for (int i = 0; i < times; ++i) app.Tap(name);
    }

    void QuickClear() {
        TapTimes("QuickClearButton", 3);
        WaitForHome(app);
    }

    int OpenChapter() const { return app.StoredRecord().lastOpenedChapterIndex; }
};

TEST_F(Tester, ThreeQuickTapsClearTheOpenChapterForTheAdministratorAlone) {
    // Two taps, a pause of six seconds and two more taps make four, yet do not count as three
    // quick ones. The fifth tap completes a run of three with the two just before it.
    TapTimes("QuickClearButton", 2);
    app.Wait(6);
    TapTimes("QuickClearButton", 2);
    EXPECT_EQ(OpenChapter(), 1);
    TapTimes("QuickClearButton", 1);
    EXPECT_EQ(OpenChapter(), 2);

    WaitForHome(app);
    // With an ordinary name the same three taps must leave chapter 2 open.
    ContentsDataManager::Record().name = "Mina";
    QuickClear();
    EXPECT_EQ(OpenChapter(), 2);
}

TEST_F(Tester, TestModeTakesOnlyValidCountsAndLeavingItBringsBackTheChildsProgress) {
    const auto openBoard = [&] {
        TapTimes("SecretRoomButton", 5);
        app.Tap("Parents Button");
        app.Wait(1.5);
    };
    // `erased` is the number of characters to remove first: three for "1.5", one for a "0" typed
    // earlier.
    const auto typeInto = [&](const std::string& field, const std::string& count, int erased = 0) {
        app.Tap("admin_settings_" + field);
        for (int i = 0; i < erased; ++i) World::Current().Inputs().Type({TextInput::Kind::Erase, ""});
        app.Type(count);
    };
    // Moves the child on to chapter 2, so that the last check can tell restored progress from a
    // fresh record, which would open at 1.
    QuickClear();
    openBoard();
    // The board's fields take digits alone, but a count that is still no whole number changes nothing, not even
    // the mode.
    FindObjectNamed("admin_settings_ruvo")->Get<InputField>().text = "1.5";
    app.Tap("Test Mode Button");
    app.Wait(1.5);
    EXPECT_EQ(app.DialogText(), "");
    EXPECT_FALSE(AdminSettings::IsAdminTestMode());
    ASSERT_TRUE(FindObjectNamed("Test Mode Button"));
    typeInto("ruvo", "", 3);
    ASSERT_EQ(FindObjectNamed("admin_settings_ruvo")->Get<InputField>().text, "");

    // The mode goes on, with the real record kept, before the counts are checked.
    app.Tap("Test Mode Button");
    EXPECT_EQ(app.AnswerDialog(), Localized("admin_settings_both"));
    EXPECT_TRUE(AdminSettings::IsAdminTestMode());
    for (const char* field : {"stories", "games", "ruvo"}) typeInto(field, "0");
    app.Tap("Test Mode Button");
    EXPECT_EQ(app.AnswerDialog(), Localized("admin_settings_one_more"));
    EXPECT_EQ(app.StoredRecord().userContentsData.size(), 7);

    typeInto("stories", "2", 1);
    typeInto("games", "1", 1);
    app.Tap("Test Mode Button");
    app.Wait(1.5);
    WaitForHome(app);
    EXPECT_TRUE(AdminSettings::IsAdminTestMode());
    // Two stories, one game and no ruvo, whose field still holds "0", make three lessons.
    EXPECT_EQ(app.StoredRecord().userContentsData.size(), 3);

    openBoard();
    app.Tap("Origin Mode Button");
    app.Wait(1.5);
    WaitForHome(app);
    EXPECT_FALSE(AdminSettings::IsAdminTestMode());
    EXPECT_EQ(app.StoredRecord().userContentsData.size(), 7);
    EXPECT_EQ(OpenChapter(), 2);
}

TEST_F(Tester, TheRatingPromptComesFromTheThirdChapterOnAtMostOnceADayUntilItIsAnswered) {
    QuickClear();
    QuickClear();
    EXPECT_EQ(app.DialogText(), "");
    QuickClear();
    // This choice puts the prompt off without settling it: it stays away for the rest of the day
    // and returns after a day has passed.
    EXPECT_EQ(app.AnswerDialog(2), Localized("rate_us_popup_please_review"));
    QuickClear();
    EXPECT_EQ(app.DialogText(), "");

    app.clock.Advance(DateTime::secondsPerDay);
    QuickClear();
    app.AnswerDialog(0);
    // The first choice opens one page and settles the matter, so a further day brings no prompt.
    EXPECT_EQ(app.system.openedUrls.size(), 1);
    app.clock.Advance(DateTime::secondsPerDay);
    QuickClear();
    EXPECT_EQ(OpenChapter(), 7);
    EXPECT_EQ(app.DialogText(), "");
}

}  // namespace
}  // namespace zendalo::testing
