#include <fmt/core.h>
#include <gmock/gmock.h>

#include <span>

#include "base/text.h"
#include "data/contents_data_manager.h"
#include "data/contents_recovery.h"
#include "data/data_sync_manager.h"
#include "data/development_report.h"
#include "data/development_report_reader.h"
#include "frame/country_check_manager.h"
#include "frame/localization_manager.h"
#include "frame/preloader.h"
#include "frame/tutorial_manager.h"
#include "parents/parents_controller.h"
#include "parents/sorvanti_report.h"
#include "sessions/contents_controller.h"
#include "sessions/home/home_controller.h"
#include "support/parent.h"
#include "support/players.h"

// Each service fails in each way in turn: those that a session meets while a child plays a story, and those of a
// restore after a reinstall, of a report's unlock and of a contents recovery. The app gives the notice that it gives
// for that service, or none where it gives none; it stays usable; and once the service is well again the thing
// works and all that the child did is backed up.

namespace zendalo::testing {
namespace {

constexpr auto story = EduSessionType::ZendaloStoryEduSession;

/// The geolocation service, which the server does not have: the harness stands in for it at this address.
constexpr auto countryUrl = "http://127.0.0.1:1/country";

using Notices = std::vector<std::string_view>;

struct Service {
    const char* name;
    const char* part;    ///< Of the addresses that fail.
    const char* method;  ///< Of the requests that fail, or any.
    bool isJson;
    /// What a failure of this service tells while the app is started and a chapter is tapped: the first must come,
    /// and the others may. Nothing, for a service that fails silently.
    Notices (*noticesOn)(Fault fault);
};

Notices None(Fault) { return {}; }

const Service services[]{
    {"VersionAndTime", "/prod/zendaloapp/version/", "", true,
     [](Fault) -> Notices { return {"app_version_check_failed", "time_check_failed"}; }},
    {"ContentInfo", "/prod/contentinfo/", "", true, [](Fault) -> Notices { return {"content_cont_server_fail"}; }},
    // The failed task tells of itself again once the others have ended.
    {"Bundle", "/questions.zip", "", false,
     [](Fault) -> Notices { return {"content_cont_asset_bundle_fail", "content_cont_server_fail"}; }},
    {"Videos", ".mp4", "", false,
     [](Fault fault) -> Notices {
         if (fault == Fault::Huge) return {};  // What follows the end of a video is never read.
         // One after another, each stalls until it gives up: the load board tells of the wait, and then gives up.
         if (fault == Fault::Stall) return {"contents_load_slow_load", "contents_load_slow_network"};
         if (Reaches(fault) && fault != Fault::Drop) return {"story_not_downloaded"};
         return {"content_cont_server_fail"};
     }},
    // The session does not wait for the statistics: a failure that comes while it still loads stops it, and a
    // reply that makes no sense is the same as none.
    {"Statistics", "/contentindex/", "", true,
     [](Fault fault) -> Notices {
         if (fault == Fault::Drop || fault == Fault::ServerError) return {"content_cont_server_fail"};
         return {};
     }},
    {"ReportUpload", "/prod/lessonreportdata", "POST", true, None},
    {"Database", "/db/", "", true, None},
    {"Country", countryUrl, "", true, None},
};

struct Case {
    Service service;
    Fault fault;
};

/// Each service of the table with each fault that it can meet.
std::vector<Case> AllCases(std::span<const Service> table) {
    std::vector<Case> cases;
    for (const Service& service : table) {
        for (const Fault fault : allFaults) {
            if (fault != Fault::WrongShape || service.isJson) cases.push_back({service, fault});
        }
    }
    return cases;
}

std::string NameOf(const ::testing::TestParamInfo<Case>& each) {
    return std::string(each.param.service.name) + "_" + std::string(NameOf(each.param.fault));
}

/// The notices that came are those that the service gives for the fault: the first of them, and maybe the others.
void ExpectNotices(const std::vector<std::string>& notices, const Service& service, Fault fault) {
    const Notices expected = service.noticesOn(fault);
    const auto localized = [](std::string_view key) {
        return FillIn(Localized(std::string(key)), {"zendalo_story_english_001_0.mp4"});
    };
    if (!expected.empty()) EXPECT_TRUE(std::ranges::count(notices, localized(expected.front())) > 0) << "no notice";
    for (const std::string& notice : notices)
        EXPECT_TRUE(std::ranges::any_of(expected, [&](auto key) { return notice == localized(key); })) << notice;
}

/// Taps a chapter, and plays it if it starts. Returns the notices that came, each closed as a parent would.
std::vector<std::string> TryChapter(Harness& app, int chapterIndex) {
    TapChapter(app, chapterIndex);
    app.WaitUntil("the session plays or a notice comes", [&] {
        return !app.DialogText().empty() ||
               (ContentsController::contentControlStatus == ContentControlStatus::Playing &&
                HomeController::IsSessionSceneOpen());
    });
    if (app.DialogText().empty()) PlayStoryUntilHome(app);
    std::vector<std::string> notices;
    TakeHomeNotices(app, &notices);
    return notices;
}

/// Straight to the server, past the faults.
Json Fetch(const std::string& url, const std::string& method = "GET", const std::string& body = "") {
    CurlHttp http;
    const auto call = http.Send(
        {.method = method, .url = url, .headers = {{"X-API-KEY", ThisDevice().settings.apiKey}}, .body = body});
    while (http.Wait(100)) {
    }
    if (call->response->status != 200) throw std::runtime_error("cannot reach " + url);
    return Json::Parse(call->response->body);
}

/// The address of this device's node below `root`, for its own token or the operators'.
std::string NodeUrl(const std::string& root, bool isOperator = false) {
    const Settings& settings = ThisDevice().settings;
    return fmt::format("{}/{}/Android/{}.json?auth={}", settings.databaseUrl, root,
                       ContentsDataManager::GetUserUniqueId(),
                       isOperator ? settings.operatorToken : settings.databaseToken);
}

/// The progress record at the server is the one on the device, and nothing is left to upload.
void ExpectRecordBackedUp(const Harness& app) {
    const Json backup = Fetch(NodeUrl("users"));
    EXPECT_TRUE(backup[Backup::updateDateTimeKey].IsText());
    EXPECT_EQ(ToJson(FromJson<UserData>(backup)).Dump(), ToJson(app.StoredRecord()).Dump());
    EXPECT_FALSE(DataSyncManager::IsUserDataUpdated.Get());
}

/// The same, and the report of story 1 at level A is at the report service, which the device knows to be.
void ExpectBackedUp(const Harness& app) {
    ExpectRecordBackedUp(app);
    const Json reports = Fetch(Backup::DeviceReportsUrl())["data"];
    ASSERT_TRUE(reports.IsArray());
    EXPECT_EQ(reports.AsArray().size(), 1u);
    ASSERT_TRUE(DevelopmentReportHolder::GetSorvantiReportData(1, "A"));
    EXPECT_TRUE(DevelopmentReportHolder::GetSorvantiReportData(1, "A")->__isUploaded);
    EXPECT_FALSE(DataSyncManager::IsSorvantiReportDataUpdated.Get());
}

class AFailingService : public ::testing::TestWithParam<Case> {};

TEST_P(AFailingService, GivesItsNoticeLeavesTheAppUsableAndLosesNothing) {
    const auto& [service, fault] = GetParam();
    Harness app({.ipInfoUrl = countryUrl});
    app.http.standIns[countryUrl] = {200, R"({"country": "KR", "region": "Seoul"})"};
    app.StoreChild("A", {{story, 1}, {story, 2}});
    app.http.Break(service.part, fault, service.method);
    app.LaunchToHome();
    std::vector<std::string> notices;
    TakeHomeNotices(app, &notices);
    std::ranges::move(TryChapter(app, 1), std::back_inserter(notices));
    app.Wait(CurlHttp::defaultStallSeconds);  // Until what stalled has given up.
    TakeHomeNotices(app, &notices);
    ExpectNotices(notices, service, fault);
    EXPECT_TRUE(HomeController::IsIdleInFront());

    app.http.Mend();
    EXPECT_TRUE(TryChapter(app, 1).empty());
    EXPECT_EQ(app.StoredRecord().GetUserContentsData(1).state, Constants::clearState);
    EXPECT_STREQ(CountryCheckManager::currentCountry.c_str(), "South Korea");
    app.Restart();
    TakeHomeNotices(app);
    ExpectBackedUp(app);
}

INSTANTIATE_TEST_SUITE_P(Each, AFailingService, ::testing::ValuesIn(AllCases(services)), NameOf);

/// Plays story 1 to its clear, with its report backed up.
void PlayFirstStory(Harness& app) {
    app.StoreChild("A", {{story, 1}, {story, 2}});
    app.LaunchToHome();
    TakeHomeNotices(app);
    ASSERT_TRUE(TryChapter(app, 1).empty());
    ASSERT_TRUE(DevelopmentReportHolder::GetSorvantiReportData(1, "A"));
}

/// The parts of the backup that a restore reads after a reinstall. A failure of any is silent.
const Service restoredServices[]{
    {"Record", "/db/users/", "", true, None},
    {"Survey", "/db/report_survey_data/", "", true, None},
    {"Reports", "/prod/lessonreportdata/userid/", "GET", true, None},
};

class AFailingRestore : public ::testing::TestWithParam<Case> {};

// A backup that cannot be read whole asks nothing and takes nothing: the question stays open, the new installation
// uploads nothing over the backup, and the next time the device comes online the backup comes back whole.
TEST_P(AFailingRestore, AsksNothingKeepsTheBackupAndRestoresItOnceWell) {
    const auto& [service, fault] = GetParam();
    Harness app;
    PlayFirstStory(app);
    ReportSurveyDataController::UpdateReportSurveyData({.gender = "Girl"});
    DataSyncManager::MarkReportSurveyDataAsUpdated();
    HomeController::instance->FocusHomeScene();
    app.Wait(0.5);
    ASSERT_FALSE(DataSyncManager::IsReportSurveyDataUpdated.Get());
    const UserData played = app.StoredRecord();
    UserData restored = played;  // Whose chapters are fetched again.
    for (UserContentsData& chapter : restored.userContentsData) chapter.MarkAsNotCached();
    const std::string reports = ToJson(DevelopmentReportHolder::GetSorvantiReportDataList()->list).Dump();

    app.http.Break(service.part, fault, service.method);
    app.Uninstall();
    PassFirstRun(app, "B");  // Which a dialog in front would stop.
    // The database client sends one request at a time: the record's read, then the survey's.
    app.Wait(2 * CurlHttp::defaultStallSeconds + 1);
    EXPECT_EQ(app.DialogText(), "");
    EXPECT_TRUE(HomeController::IsIdleInFront() && TutorialManager::Instance) << "the first run has ended";
    EXPECT_FALSE(DataSyncManager::IsDataSynchronized());
    EXPECT_EQ(app.StoredRecord().level, "B") << "nothing of the backup is taken";
    EXPECT_FALSE(DevelopmentReportHolder::GetSorvantiReportDataList());
    EXPECT_FALSE(ReportSurveyDataController::GetReportSurveyData());
    EXPECT_EQ(ToJson(FromJson<UserData>(Fetch(NodeUrl("users")))).Dump(), ToJson(played).Dump());

    app.http.Mend();
    for (const bool isOnline : {false, true}) {
        app.system.isOnline = isOnline;
        app.Wait(0.5);
    }
    EXPECT_EQ(app.AnswerDialog(), Localized("data_sync_recov"));
    EXPECT_EQ(app.AnswerDialog(), Localized("data_sync_recov_right"));
    EXPECT_EQ(app.AnswerDialog(), Localized("data_sync_loaded"));
    EXPECT_EQ(ToJson(app.StoredRecord()).Dump(), ToJson(restored).Dump());
    ASSERT_TRUE(DevelopmentReportHolder::GetSorvantiReportDataList());
    EXPECT_EQ(ToJson(DevelopmentReportHolder::GetSorvantiReportDataList()->list).Dump(), reports);
    ASSERT_TRUE(ReportSurveyDataController::GetReportSurveyData());
    EXPECT_EQ(ReportSurveyDataController::GetReportSurveyData()->gender, "Girl");
    app.Restart();
    TakeHomeNotices(app);
    ExpectBackedUp(app);
}

INSTANTIATE_TEST_SUITE_P(Each, AFailingRestore, ::testing::ValuesIn(AllCases(restoredServices)), NameOf);

/// What the parents' area asks of the report service for a report in the list.
const Service reportServices[]{
    // Only an answer of 200 unlocks a report.
    {"Unlock", "/prod/lessonreportdata/userid/", "PUT", true,
     [](Fault fault) -> Notices {
         if (!Reaches(fault) || fault == Fault::Drop) return {"network_check"};
         return {};
     }},
    // Fetched as the report opens, when the device has none; without them the report cannot be shown.
    {"Statistics", "/contentindex/", "", true, [](Fault) -> Notices { return {"report_data_bucket_not_downloaded"}; }},
};

class AFailingReportService : public ::testing::TestWithParam<Case> {};

// The parents open the report of a lesson from their list, and unlock it with the birthday that the record holds.
// What fails leaves the report locked, on the screen where it was or in the list, and the parents can try again.
TEST_P(AFailingReportService, KeepsTheReportLockedUntilTheServiceUnlocksIt) {
    const auto& [service, fault] = GetParam();
    Harness app;
    PlayFirstStory(app);
    const std::string report = ToJson(*DevelopmentReportHolder::GetSorvantiReportData(1, "A")).Dump();
    DevelopmentReportReader::GetSorvantiReportDataBuckets()->list.clear();  // As after a restore, which has none.
    const auto isLocked = [] { return DevelopmentReportHolder::GetSorvantiReportData(1, "A")->__isLocked; };
    const auto tryUnlock = [&] {
        if (!SorvantiReport::Instance) {
            app.Tap("BackgroundImage");
            app.Wait(CurlHttp::defaultStallSeconds + 1);
        }
        if (SorvantiReport::Instance && SorvantiReport::Instance->lockPanel->IsActive()) {
            app.Tap("Unlock Button");
            app.Wait(CurlHttp::defaultStallSeconds + 1);
        }
        std::vector<std::string> notices;
        while (!app.DialogText().empty()) notices.push_back(app.AnswerDialog());
        return notices;
    };

    app.http.Break(service.part, fault, service.method);
    EnterParentsArea(app);
    app.Tap("Reports Tab");
    ExpectNotices(tryUnlock(), service, fault);
    EXPECT_FALSE(Preloader::Instance);
    if (!SorvantiReport::Instance) EXPECT_TRUE(ParentsController::isFocused);
    else EXPECT_EQ(SorvantiReport::Instance->lockPanel->IsActive(), isLocked());
    if (isLocked()) EXPECT_EQ(ToJson(*DevelopmentReportHolder::GetSorvantiReportData(1, "A")).Dump(), report);

    app.http.Mend();
    EXPECT_THAT(tryUnlock(), ::testing::IsEmpty());
    ASSERT_TRUE(SorvantiReport::Instance);
    EXPECT_FALSE(SorvantiReport::Instance->lockPanel->IsActive());
    EXPECT_FALSE(isLocked());
    EXPECT_EQ(DevelopmentReportHolder::GetSorvantiReportData(1, "A")->__birthday, "2019/03");
    EXPECT_EQ(Fetch(Backup::DeviceReportsUrl())["data"].AsArray().at(0)["__isLocked"], Json(false));
    app.Tap("Report Close Button");
    app.Tap("Parents Home Button");
    app.Restart();
    TakeHomeNotices(app);
    ExpectBackedUp(app);
}

INSTANTIATE_TEST_SUITE_P(Each, AFailingReportService, ::testing::ValuesIn(AllCases(reportServices)), NameOf);

class AFailingRecovery : public ::testing::TestWithParam<Fault> {
protected:
    Harness app;

    AFailingRecovery() {
        app.StoreChild("A", {{story, 1}, {story, 2}});
        app.LaunchToHome();
    }
};

// The parents ask for their child's chapters back. Only a request that has arrived is pending; any other gives the
// notice to check the network and leaves the form open for another try.
TEST_P(AFailingRecovery, SendsTheRequestOnlyWhenItArrives) {
    const Fault fault = GetParam();
    OpenRecoveryBoard(app);
    const std::string record = ToJson(app.StoredRecord()).Dump();
    app.Tap("Count Field");
    app.Type("14");
    app.http.Break("/recovery_info/", fault);
    app.Tap("Recovery Request Button");
    EXPECT_EQ(app.AnswerDialog(), Localized("content_recov_confirm"));
    app.Wait(CurlHttp::defaultStallSeconds + 1);
    const bool isSent = fault == Fault::WrongShape;  // The only answer of 200 that holds a tree of JSON.
    EXPECT_EQ(app.AnswerDialog(), Localized(isSent ? "content_recov_requested" : "network_check"));
    app.Wait(1);
    EXPECT_EQ(app.DialogText(), "");
    EXPECT_EQ(ContentsRecoveryManager::contentsRecoverRequested(), isSent);
    EXPECT_EQ(ParentsController::Instance->contentsRecoveryButton->isDefaultImg, !isSent);
    EXPECT_EQ(static_cast<bool>(ContentsRecoveryBoard::instance), !isSent) << "the parents can try again";
    EXPECT_EQ(ToJson(app.StoredRecord()).Dump(), record);

    app.http.Mend();
    if (!isSent) {
        app.Tap("Recovery Request Button");
        EXPECT_EQ(app.AnswerDialog(), Localized("content_recov_confirm"));
        EXPECT_EQ(app.AnswerDialog(), Localized("content_recov_requested"));
        app.Wait(1);
    }
    EXPECT_TRUE(ContentsRecoveryManager::contentsRecoverRequested());
    EXPECT_TRUE(ParentsController::isFocused);
    const Json request = Fetch(NodeUrl(ContentsRecoveryManager::recoveryInfoRootNodeName));
    EXPECT_EQ(request["state"], Json(ContentsRecoveryInfo::requested));
    EXPECT_EQ(request["contentsCount"], Json("14"));
    EXPECT_EQ(ToJson(app.StoredRecord()).Dump(), record);
}

// The operators' answer is read at a start. A read that fails is silent and changes nothing; the next start reads it
// again and rebuilds the chapters.
TEST_P(AFailingRecovery, AppliesTheAnswerOnceItCanBeRead) {
    ContentsRecoveryInfo answer = ContentsRecoveryInfo::Of(ContentsRecoveryInfo::ready, "14", "");
    answer.weekdayContentsCount = 4;
    answer.weekendContentsCount = 1;
    Fetch(NodeUrl(ContentsRecoveryManager::recoveryInfoRootNodeName, true), "PUT", ToJson(answer).Dump());
    ContentsRecoveryManager::SetContentsRecoverRequested(true);
    const std::string record = ToJson(app.StoredRecord()).Dump();

    app.http.Break("/recovery_info/", GetParam());
    app.Restart();
    app.Wait(CurlHttp::defaultStallSeconds + 1);
    EXPECT_EQ(app.DialogText(), "");
    EXPECT_TRUE(HomeController::IsIdleInFront());
    EXPECT_EQ(ToJson(app.StoredRecord()).Dump(), record);
    EXPECT_TRUE(ContentsRecoveryManager::contentsRecoverRequested());

    app.http.Mend();
    app.Restart();
    EXPECT_EQ(app.AnswerDialog(), Localized("content_recov_complete"));
    EXPECT_EQ(app.StoredRecord().ChapterCount(), 5);
    EXPECT_FALSE(ContentsRecoveryManager::contentsRecoverRequested());
    app.Wait(0.5);
    EXPECT_EQ(Fetch(NodeUrl(ContentsRecoveryManager::recoveryInfoRootNodeName))["state"],
              Json(ContentsRecoveryInfo::completed));
    app.Restart();
    TakeHomeNotices(app);
    ExpectRecordBackedUp(app);
}

INSTANTIATE_TEST_SUITE_P(Each, AFailingRecovery, ::testing::ValuesIn(allFaults),
                         [](const auto& each) { return std::string(NameOf(each.param)); });

}  // namespace
}  // namespace zendalo::testing
