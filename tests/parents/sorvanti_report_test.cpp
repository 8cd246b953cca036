/*
 * Checks what a lesson report shows, how a birthday unlocks it, which screenshot it picks, and how
 * the waiting overlay ends. The fixture stores one report for chapter 1; a test adds a second
 * report or picture files where it needs them, before PopReport, and then reads the texts and
 * panels of the report that came up.
 */
#include <gtest/gtest.h>

#include "base/files.h"
#include "frame/localization_manager.h"
#include "frame/preloader.h"
#include "support/reports.h"

namespace zendalo::testing {
namespace {

struct LessonReport : ::testing::Test {
    Harness app;

    LessonReport() {
        app.StoreChild("B", {{EduSessionType::ZendaloStoryEduSession, 1}});
        app.LaunchToHome();
        // This is no full year and month, so the report starts locked and the tests that need it
        // open have to type one.
        ContentsDataManager::Record().birthday = "19";
        StoreReport(1, {4.5f, 5, 7, 5, 5, 5, 5});
    }

    void Enter(const std::string& field, const std::string& text) {
        app.Tap(field);
        app.Type(text);
    }
};

TEST_F(LessonReport, HighlightsTheLargestGainAndGivesATipForTheWeakestOther) {
    // Against report 1 only the first score rises, from 4.5 to 5.5, so it is highlighted although
    // the third is higher at 7. The fourth, now 4, is the lowest and gets the tip.
    StoreReport(2, {5.5f, 5, 7, 4, 5, 5, 5});
    const SorvantiReport& report = PopReport(app);
    EXPECT_EQ(report.lastBestDevRatioText->text, "31%");
    EXPECT_EQ(report.thisBestDevRatioText->text, "69%");
    EXPECT_EQ(report.engBestDevProgressRateText->text, "+38");  // 31% to 69%: points, not a share.
    EXPECT_EQ(report.detailBellGraph->engRatioText->text, "31%");
    EXPECT_EQ(report.worstBell->standing.category, "constructionalAbility");
    EXPECT_EQ(report.verticalBarGraphHolders.at(0)->ratioText->text, "97");
    EXPECT_EQ(report.indexTextsBelowGallery.at(0)->text, "03");
}

TEST_F(LessonReport, OnlyAValidBirthdayThatTheServiceAcceptsUnlocksIt) {
    const SorvantiReport& report = PopReport(app);
    EXPECT_FALSE(report.lastGroup->IsActive());
    EXPECT_EQ(report.detailBellGraph->standing.category, "spatialPerception");
    Enter("Month Field", "3");
    app.Tap("Unlock Button");
    EXPECT_EQ(app.AnswerDialog(), Localized("report_lock_panel_input_invalid"));

    int status = 500;
    // Each response becomes a 500, so even a well-formed birthday fails; the lambda refers to
    // status, which has to outlive its use.
    app.http.meddle = [&](const HttpRequest&, HttpResponse& response) { response.status = status; };
    Enter("Year Field", "2019");
    app.Tap("Unlock Button");
    EXPECT_EQ(app.AnswerDialog(), Localized("network_check"));
    app.Wait(1);
    EXPECT_FALSE(Preloader::Instance);
    EXPECT_TRUE(DevelopmentReportHolder::GetSorvantiReportData(1, "B")->__isLocked);

    // The month and year are still in their fields, so another tap is enough once responses pass
    // unchanged.
    app.http.meddle = {};
    app.Tap("Unlock Button");
    app.Wait(1);
    EXPECT_FALSE(report.lockPanel->IsActive());
    EXPECT_FALSE(DevelopmentReportHolder::GetSorvantiReportData(1, "B")->__isLocked);
    EXPECT_EQ(app.StoredRecord().birthday, "2019/03");

    app.Tap("Report Close Button");
    app.Wait(1);
    EXPECT_FALSE(SorvantiReport::Instance);
    EXPECT_FALSE(HomeController::instance->blockPanel->IsActive());
}

TEST_F(LessonReport, ShowsTheLessonsNewestPictureThatCanBeRead) {
    // Copies the bytes of a sprite the report holds, so they form a readable PNG and outlast the
    // report closed below.
    const std::string png(PopReport(app).bellGraphSprites.at(0)->Bytes()),
        prefix = DataFolder() + "/ScreenShots/Weekday_";
    app.Tap("Report Close Button");
    app.Wait(1);
    for (const char* name : {"1_20240301090000", "1_20240302090000", "11_20240304090000"})
        files::Write(prefix + name + ".png", png);
    // This is the newest file of lesson 1 but is cut in half, and the still newer one above
    // belongs to lesson 11, so the second file of the list is shown.
    files::Write(prefix + "1_20240303090000.png", png.substr(0, png.size() / 2));
    const SorvantiReport& report = PopReport(app);
    EXPECT_EQ(report.galleryImage->Owner().name, prefix + "1_20240302090000.png");
    EXPECT_EQ(report.indexTextsBelowGallery.at(0)->text, "04");
}

TEST_F(LessonReport, ATappedBarChangesPlacesWithTheBellGraph) {
    const SorvantiReport& report = PopReport(app);
    Enter("Month Field", "3");
    Enter("Year Field", "2019");
    app.Tap("Unlock Button");
    app.Wait(1);
    app.Press({0, -3});
    app.MoveTo({0, 1});
    app.Wait(0.5);
    app.Release();
    // The bell graph held the score 7 and bar 0 the 4.5. After the tap the bar reads 97%, and the
    // bell graph gives the other side of 31%, which is 69%.
    app.Tap("Bar 0");
    EXPECT_EQ(report.horizontalBarGraphHolders.at(0)->ratioText->text, "97%");
    EXPECT_EQ(report.detailBellGraph->engRatioText->text, "69%");
    EXPECT_TRUE(report.detailBellGraph->leftArea->IsActive());
    EXPECT_NEAR(report.detailBellGraph->leftArea->Size().x, 221.8, 0.1);
}

TEST_F(LessonReport, TheOverlayGivesOneNoticeAtItsTimeLimitAndLeaves) {
    Preloader::Create(HomeController::instance->Owner(), "", 5);
    app.Wait(4.9);
    EXPECT_EQ(app.DialogText(), "");
    EXPECT_EQ(app.AnswerDialog(), Localized("preloader_default_time_limit_message"));
    // Another 6 seconds is more than a whole limit of 5, so a repeated notice would be up by now.
    app.Wait(6);
    EXPECT_FALSE(Preloader::Instance);
    EXPECT_EQ(app.DialogText(), "");
}

}  // namespace
}  // namespace zendalo::testing
