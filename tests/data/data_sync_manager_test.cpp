/*
 * Checks the backup in both directions: what the child does is marked as changed and uploaded, and
 * a new installation is offered it back. The progress record and the survey go to database nodes,
 * the reports to a service of their own, and each of the three has its mark. Focusing home, coming
 * online or starting the app sends what is marked, and a mark is lowered once its upload is
 * complete. After a reinstall the backup is read first, and the parents' answers decide whether it
 * is restored or removed. The last tests cover refused database paths and the percentile table.
 */
#include "data/data_sync_manager.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "data/contents_data_manager.h"
#include "data/daily_question_log.h"
#include "data/development_report_reader.h"
#include "frame/firebase_manager.h"
#include "frame/intro_controller.h"
#include "frame/localization_manager.h"
#include "frame/rest_api_call_helper.h"
#include "parents/profile_manager.h"
#include "sessions/home/home_controller.h"
#include "support/players.h"
#include "support/reports.h"

namespace zendalo::testing {
namespace {

// The choices that a test passes to AnswerDialog for a question; plain ints, so that a run of
// answers can be looped over.
constexpr int yes = 0, no = 1;

class Sync : public ::testing::Test {
protected:
    Harness app;

    Sync() {
        app.StoreChild("B", {{EduSessionType::ZendaloStoryEduSession, 1}, {EduSessionType::ZendaloStoryEduSession, 2}});
        app.LaunchToHome();
    }

    // Sets no mark itself, unlike the change of the survey below: the tests count on the holder to
    // raise it when a report is added.
    static void AddReport(int contentIndex) {
        auto report = SorvantiReportData::Begin(contentIndex, contentIndex, "B", true);
        report.__creationDateTime = UtcNowText();
        for (const std::string& category : ReportCategories()) report._points.push_back({category, 5});
        DevelopmentReportHolder::AddSorvantiReportData(report);
    }
    // Record() gives access to the live record, so the name changes in place before the update
    // passes that same record on.
    static void Rename(const std::string& name) {
        ContentsDataManager::Record().name = name;
        ContentsDataManager::UpdateUserData(ContentsDataManager::Record(), false, true);
    }
    // Changes all three parts of the backup. The survey needs its mark raised explicitly, after
    // the new data is in place.
    static void ChangeEverything() {
        Rename("Mina");
        AddReport(1);
        ReportSurveyDataController::UpdateReportSurveyData({.isSurveyCompleted = true});
        DataSyncManager::MarkReportSurveyDataAsUpdated();
    }
    // The focus starts the upload and the wait lets it finish. A test that needs to act in the
    // middle calls FocusHomeScene directly.
    void FocusHome() {
        HomeController::instance->FocusHomeScene();
        app.Wait(0.5);
    }
    // The local data goes and the server's stays. No dialog may cover the intro, whose buttons are
    // tapped in order; a question about the backup is expected only with home in front.
    void Reinstall() {
        app.Uninstall();
        app.Launch();
        app.WaitUntil("the intro is shown", [] { return IntroController::isFocused; });
        EXPECT_EQ(app.DialogText(), "");
        for (const char* button : {"Next 0", "Next 1", "Start Button"}) app.Tap(button);
        app.WaitUntil("home is in front", [] { return HomeController::isFocused; });
        app.Wait(0.5);
    }
    // Waits for success, so a failed read cannot pass for an absent node, whose value is null.
    Json ValueOf(const DatabaseReference& node) {
        const DatabaseCall read = node.GetValue();
        app.WaitUntil("the node is read", [&] { return read->outcome == DatabaseOperation::Outcome::Succeeded; });
        return read->value;
    }
    // Counts attempts, failed ones too, over the whole test, restarts included. The address must
    // match exactly, which leaves out requests to longer addresses of the same service.
    long ReportPosts() const {
        return std::ranges::count(app.http.sent, Backup::ReportServiceUrl(), &HttpRequest::url);
    }
};

TEST_F(Sync, AReinstallGetsThePlayedLessonBack) {
    TapChapter(app, 1);
    WaitForSession(app);
    EXPECT_TRUE(DevelopmentReportReader::GetSorvantiReportDataBucket(1, "B"));
    ReportSurveyDataController::UpdateReportSurveyData({.gender = "Girl"});
    DataSyncManager::MarkReportSurveyDataAsUpdated();
    FinishStory(app);
    UserData played = app.StoredRecord();
    // The downloaded files do not survive a reinstall, so the expected record has its chapters
    // marked as not cached; the rest must come back unchanged.
    for (UserContentsData& chapter : played.userContentsData) chapter.MarkAsNotCached();
    const Json report = ToJson(*DevelopmentReportHolder::GetSorvantiReportData(1, "B"));

    Reinstall();
    EXPECT_EQ(app.AnswerDialog(yes), Localized("data_sync_recov"));
    EXPECT_EQ(app.AnswerDialog(yes), Localized("data_sync_recov_right"));
    EXPECT_EQ(app.AnswerDialog(), Localized("data_sync_loaded"));

    EXPECT_EQ(ToJson(app.StoredRecord()).Dump(), ToJson(played).Dump());
    ASSERT_TRUE(DevelopmentReportHolder::HasSorvantiReportData(1, "B"));
    EXPECT_EQ(ToJson(*DevelopmentReportHolder::GetSorvantiReportData(1, "B")).Dump(), report.Dump());
    EXPECT_EQ(ReportSurveyDataController::GetReportSurveyData()->gender, "Girl");
    EXPECT_FALSE(ProfileManager::Instance);
    WaitForHome(app);
    // Plays on from the restored record, which shows that it can be used and not just that it
    // compares equal.
    TapChapter(app, 2);
    WaitForSession(app);
}

TEST_F(Sync, DecliningRemovesTheBackup) {
    ChangeEverything();
    FocusHome();
    Reinstall();
    // These four answers go back and forth between the questions and settle nothing; the yes to
    // the warning is what removes the backup.
    for (const int answer : {no, no, yes, no}) app.AnswerDialog(answer);
    EXPECT_FALSE(DataSyncManager::IsDataSynchronized());
    EXPECT_EQ(app.AnswerDialog(yes), Localized("data_sync_warning"));

    // Declining settles the question too: the device counts as synchronized, with the new
    // installation's own record.
    EXPECT_TRUE(DataSyncManager::IsDataSynchronized());
    EXPECT_EQ(app.StoredRecord().name, "");
    EXPECT_TRUE(ValueOf(Backup::UserNode()).IsNull());
    EXPECT_TRUE(ValueOf(Backup::SurveyNode()).IsNull());
    // The reports are read through the REST helper, which keeps the response under its address for
    // the check below. The lambda captures nothing, so the coroutine can safely outlive the
    // temporary that made it.
    DataSyncManager::Instance->StartRoutine(
        []() -> Routine { co_await RestApiCallHelper::GetRequest(Backup::DeviceReportsUrl()); }());
    app.Wait(0.1);
    // Looks for a field that a stored report would have, so the exact form of an empty reply does
    // not matter.
    EXPECT_FALSE(Contains(RestApiCallHelper::GetResponse(Backup::DeviceReportsUrl()), "__level"));
}

TEST_F(Sync, ABackupThatCannotBeReadWholeLeavesTheQuestionOpen) {
    ChangeEverything();
    FocusHome();
    // Covers the three parts of the backup with different failures: an error status, a body that
    // is not JSON, a chapter state that does not exist, and a gender of the wrong type. One bad
    // part is enough to hold back the question.
    const std::vector<std::pair<std::string, HttpResponse>> faults{
        {"/users/", {500}},
        {"/users/", {200, "<html>"}},
        {"/users/", {200, R"({"userContentsData":[{"state":"Odd","category":"Weekday"}]})"}},
        {"/userid/", {500}},
        {"/report_survey_data/", {200, R"({"gender":[1]})"}},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.first + fault.second.body);
        app.http.meddle = [fault](const HttpRequest& request, HttpResponse& response) {
            if (Contains(request.url, fault.first)) response = fault.second;
        };
        // A fresh installation for each fault, so that none profits from what an earlier one has
        // read.
        Reinstall();
        EXPECT_EQ(app.DialogText(), "");
        EXPECT_FALSE(DataSyncManager::IsDataSynchronized());
    }
    app.http.meddle = {};
    // Going offline and online again makes the app read the backup once more, without a restart.
    for (const bool isOnline : {false, true}) {
        app.system.isOnline = isOnline;
        app.Wait(0.5);
    }
    EXPECT_EQ(app.DialogText(), Localized("data_sync_recov"));
}

TEST_F(Sync, OfflineResultsArriveOnceEachAcrossARestartToo) {
    app.system.isOnline = false;
    ChangeEverything();
    FocusHome();
    EXPECT_EQ(ReportPosts(), 0);
    app.system.isOnline = true;
    app.Wait(0.5);
    EXPECT_EQ(ReportPosts(), 1);
    EXPECT_EQ(ValueOf(Backup::UserNode())["name"], Json("Mina"));
    EXPECT_TRUE(ValueOf(Backup::UserNode())["updateDateTime"].IsText());

    // The second round closes the app while the changes are still waiting, so the marks have to be
    // stored on the device to survive until the next launch.
    app.system.isOnline = false;
    Rename("Sok");
    AddReport(2);
    FocusHome();
    app.Close();
    app.system.isOnline = true;
    app.LaunchToHome();
    app.Wait(0.5);
    EXPECT_EQ(ValueOf(Backup::UserNode())["name"], Json("Sok"));
    // One more start with nothing new: the total stays at two posts, one for each report.
    app.Restart();
    EXPECT_EQ(ReportPosts(), 2);
    EXPECT_FALSE(DataSyncManager::IsSorvantiReportDataUpdated.Get());
}

TEST_F(Sync, AFailedPostOrAChangeDuringTheUploadKeepsTheMark) {
    for (const int contentIndex : {1, 2, 3}) AddReport(contentIndex);
    // The counter lives in the mutable lambda and advances on POST requests alone, so the second
    // report sent is the one that fails.
    app.http.meddle = [posts = 0](const HttpRequest& request, HttpResponse& response) mutable {
        if (request.method == "POST" && ++posts == 2) response = {500};
    };
    Rename("Mina");
    HomeController::instance->FocusHomeScene();
    // Not uploaded yet, which proves that the upload is still under way when the name changes on
    // the next line.
    EXPECT_FALSE(DevelopmentReportHolder::GetSorvantiReportData(1, "B")->__isUploaded);
    Rename("Sok");
    app.Wait(0.5);
    // The upload carried the older name, so finishing it must not lower the mark, or "Sok" would
    // never be sent.
    EXPECT_TRUE(DataSyncManager::IsUserDataUpdated.Get());
    EXPECT_TRUE(DataSyncManager::IsSorvantiReportDataUpdated.Get());

    FocusHome();
    // Three reports and four posts: the one that failed went twice and the others were not
    // repeated.
    EXPECT_EQ(ReportPosts(), 4);
    EXPECT_EQ(ValueOf(Backup::UserNode())["name"], Json("Sok"));
    EXPECT_FALSE(DataSyncManager::IsUserDataUpdated.Get());
}

TEST_F(Sync, AReportOnShowLeavesTheReportsToTheNextCheck) {
    StoreReport(1, {5, 5, 5, 5, 5, 5, 5});
    PopReport(app);
    AddReport(2);
    // Asks for the check while the report is on the screen; it must post nothing and keep the mark
    // for later.
    DataSyncManager::Instance->CheckSorvantiReportDataUpdated();
    app.Wait(0.5);
    EXPECT_EQ(ReportPosts(), 0);
    app.Tap("Report Close Button");
    app.Wait(1);
    ASSERT_FALSE(SorvantiReport::Instance);
    EXPECT_EQ(ReportPosts(), 0) << "nothing waits for the screen to close";
    EXPECT_TRUE(DataSyncManager::IsSorvantiReportDataUpdated.Get());

    FocusHome();
    EXPECT_EQ(ReportPosts(), 1);
    EXPECT_FALSE(DataSyncManager::IsSorvantiReportDataUpdated.Get());
}

TEST_F(Sync, ASessionSendsTheFinishedDaysOfTheLog) {
    const UserDerivedQuestionDatumByDateList steps{{{.contentIndex = 7}}};
    // Two days are logged. Starting a session sends the earlier one and drops it from the local
    // list, while the later one stays.
    UserDerivedQuestionDataByDateHolder::UpdateDataByDateList({{{"2024-04-30", steps}, {"2024-05-01", steps}}});
    TapChapter(app, 1);
    WaitForSession(app);
    EXPECT_FALSE(ValueOf(FirebaseManager::DeviceNode("user_derived_question_data_by_date/2024-04-30")).IsNull());
    EXPECT_THAT(UserDerivedQuestionDataByDateHolder::GetDataByDateList().list,
                ::testing::ElementsAre(::testing::Field(&UserDerivedQuestionDataByDate::date, "2024-05-01")));
}

TEST_F(Sync, APathThatCouldReachAParentNodeIsRefused) {
    // The outcome is read at once, without a wait, so the refusal has to come from the client
    // itself and not from a reply.
    for (const char* keys : {"", "a//b", "a/", ".."})
        EXPECT_EQ(Backup::UserNode().Child(keys).RemoveValue()->outcome, DatabaseOperation::Outcome::Failed) << keys;
    // A path from the root without the device's part is refused even for a read.
    EXPECT_EQ(DatabaseReference().Child("users").GetValue()->outcome, DatabaseOperation::Outcome::Failed);
}

TEST(Percentiles, FollowTheNormalTable) {
    using Normal = StandardNormalDistribution;
    // Percentiles have two decimals, cut off and not rounded: 1.96 gives .97, though the normal
    // value is about .975. A negative z gives one minus the positive result, so -1.96 gives .03.
    // From 4 on the result is 1, and 0 at the other end. Inputs that are all zero still give the
    // middle, .5.
    const std::vector<std::pair<float, float>> cases{{0, .5f},
                                                     {.5f, .69f},
                                                     {-.5f, .31f},
                                                     {1.96f, .97f},
                                                     {-1.96f, .03f},
                                                     {3.95f, .99f},
                                                     {4, 1},
                                                     {-4.2f, 0},
                                                     {9.9e-5f, .5f},
                                                     {Normal::GetStdNormalDistributionZVal(true, 5, 260, 10, 7), .97f},
                                                     {Normal::GetStdNormalDistributionZVal(false, 5, 260, 10, 7), .94f},
                                                     {Normal::GetStdNormalDistributionZVal(true, 5, 249, 10, 7), .5f},
                                                     {Normal::GetStdNormalDistributionZVal(true, 0, 0, 0, 7), .5f}};
    for (const auto& [z, percentile] : cases) EXPECT_FLOAT_EQ(Normal::GetProbability(z), percentile) << z;
}

}  // namespace
}  // namespace zendalo::testing
