#include <fmt/core.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "data/contents_data_manager.h"
#include "data/data_sync_manager.h"
#include "data/development_report.h"
#include "frame/localization_manager.h"
#include "sessions/contents_controller.h"
#include "sessions/home/home_controller.h"
#include "support/players.h"

// Each service that a session meets fails in each way in turn, while a child plays a story: the app gives the notice
// that it gives for that service, or none where it gives none; home stays usable; and once the service is well
// again the story plays and all that the child did is backed up.

namespace zendalo::testing {
namespace {

constexpr auto story = EduSessionType::ZendaloStoryEduSession;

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
};

struct Case {
    Service service;
    Fault fault;
};

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Service& service : services) {
        for (const Fault fault : allFaults) {
            if (fault != Fault::WrongShape || service.isJson) cases.push_back({service, fault});
        }
    }
    return cases;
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

Json Fetch(const std::string& url) {
    CurlHttp http;
    const auto call = http.Send({.url = url, .headers = {{"X-API-KEY", ThisDevice().settings.apiKey}}});
    while (http.Wait(100)) {
    }
    if (call->response->status != 200) throw std::runtime_error("cannot read " + url);
    return Json::Parse(call->response->body);
}

class AFailingService : public ::testing::TestWithParam<Case> {};

TEST_P(AFailingService, GivesItsNoticeLeavesTheAppUsableAndLosesNothing) {
    const auto& [service, fault] = GetParam();
    Harness app;
    app.StoreChild("A", {{story, 1}, {story, 2}});
    app.http.Break(service.part, fault, service.method);
    app.LaunchToHome();
    std::vector<std::string> notices;
    TakeHomeNotices(app, &notices);
    std::ranges::move(TryChapter(app, 1), std::back_inserter(notices));
    app.Wait(CurlHttp::defaultStallSeconds);  // Until what stalled has given up.
    TakeHomeNotices(app, &notices);
    const Notices expected = service.noticesOn(fault);
    const auto localized = [](std::string_view key) {
        return FillIn(Localized(std::string(key)), {"zendalo_story_english_001_0.mp4"});
    };
    if (!expected.empty()) EXPECT_TRUE(std::ranges::count(notices, localized(expected.front())) > 0) << "no notice";
    for (const std::string& notice : notices)
        EXPECT_TRUE(std::ranges::any_of(expected, [&](auto key) { return notice == localized(key); })) << notice;
    EXPECT_TRUE(HomeController::IsIdleInFront());

    app.http.Mend();
    EXPECT_TRUE(TryChapter(app, 1).empty());
    EXPECT_EQ(app.StoredRecord().GetUserContentsData(1).state, Constants::clearState);
    app.Restart();
    TakeHomeNotices(app);

    // Backed up: the progress record, and each report, which the device knows to be.
    const Settings& settings = ThisDevice().settings;
    const Json backup = Fetch(fmt::format("{}/users/Android/{}.json?auth={}", settings.databaseUrl,
                                          ContentsDataManager::GetUserUniqueId(), settings.databaseToken));
    EXPECT_TRUE(backup[Backup::updateDateTimeKey].IsText());
    EXPECT_EQ(ToJson(FromJson<UserData>(backup)).Dump(), ToJson(app.StoredRecord()).Dump());
    const Json reports = Fetch(Backup::DeviceReportsUrl())["data"];
    ASSERT_TRUE(reports.IsArray());
    EXPECT_EQ(reports.AsArray().size(), 1u);
    EXPECT_TRUE(DevelopmentReportHolder::GetSorvantiReportData(1, "A")->__isUploaded);
    EXPECT_FALSE(DataSyncManager::IsUserDataUpdated.Get());
    EXPECT_FALSE(DataSyncManager::IsSorvantiReportDataUpdated.Get());
}

INSTANTIATE_TEST_SUITE_P(Each, AFailingService, ::testing::ValuesIn(AllCases()), [](const auto& each) {
    return std::string(each.param.service.name) + "_" + std::string(NameOf(each.param.fault));
});

}  // namespace
}  // namespace zendalo::testing
