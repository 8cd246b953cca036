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
    TapTimes("QuickClearButton", 2);
    app.Wait(6);
    TapTimes("QuickClearButton", 2);
    EXPECT_EQ(OpenChapter(), 1);
    TapTimes("QuickClearButton", 1);
    EXPECT_EQ(OpenChapter(), 2);

    WaitForHome(app);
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
    QuickClear();
    openBoard();
    app.Tap("Test Mode Button");
    EXPECT_EQ(app.AnswerDialog(), Localized("admin_settings_both"));
    EXPECT_FALSE(AdminSettings::IsAdminTestMode());

    for (const auto& [field, count] : {std::pair{"stories", "2"}, {"games", "1"}, {"ruvo", "0"}}) {
        app.Tap(std::string("admin_settings_") + field);
        app.Type(count);
    }
    app.Tap("Test Mode Button");
    app.Wait(1.5);
    WaitForHome(app);
    EXPECT_TRUE(AdminSettings::IsAdminTestMode());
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
    EXPECT_EQ(app.AnswerDialog(2), Localized("rate_us_popup_please_review"));
    QuickClear();
    EXPECT_EQ(app.DialogText(), "");

    app.clock.Advance(DateTime::secondsPerDay);
    QuickClear();
    app.AnswerDialog(0);
    EXPECT_EQ(app.system.openedUrls.size(), 1);
    app.clock.Advance(DateTime::secondsPerDay);
    QuickClear();
    EXPECT_EQ(OpenChapter(), 7);
    EXPECT_EQ(app.DialogText(), "");
}

}  // namespace
}  // namespace zendalo::testing
