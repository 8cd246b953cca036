#include <gmock/gmock.h>

#include "base/files.h"
#include "data/drag_data_courier.h"
#include "data/drag_data_uploader.h"
#include "device/cloud_clients.h"
#include "frame/country_check_manager.h"
#include "support/harness.h"

namespace zendalo::testing {
namespace {

TEST(Traces, ADayIsMergedWithWhatIsUnsentAndLeavesOnlyWhenAccepted) {
    Harness app;
    app.StoreChild("A", {{EduSessionType::ZendaloStoryEduSession, 1}});
    app.LaunchToHome();
    DragDataUploader::RemoveDragData();
    DragDataUploader::Instance->Destroy();
    app.Step();
    const std::string folder = DragDataUploader::TraceFolder(), upload = folder + "/Upload20240501.json";
    const auto trace = [&] {
        app.clock.Advance(1);
        DragDataUploader::SaveDragData(1, 0, 0, "ClickOneQManager", {{.creationDateTime = UtcNowText()}});
    };
    const std::atomic<bool> isStopping = false;
    // The service refuses a sender that has no name.
    const std::string id = std::exchange(app.system.facts.uniqueId, "");
    DragDataCourier refused;
    app.system.facts.uniqueId = id;

    files::Write(folder + "/20240501000000.json", "{");
    for (int round = 0; round < 2; ++round) {
        trace();
        app.clock.errorSeconds = DateTime::secondsPerDay;
        EXPECT_FALSE(refused.RunCycle(isStopping).empty());
        app.clock.errorSeconds = 0;
    }
    auto body = FromJson<SerializedDragData>(Json::Parse(files::Read(upload)));
    auto& question = body.data.GetDragDataByLevel("A").GetContentDragData(1).GetQuestionDragData(0, "");
    EXPECT_EQ(question.GetDerivedQuestionDragData(0).dragDataSets.size(), 2u);
    EXPECT_TRUE(files::Exists(folder + "/20240501000000.json.unreadable"));

    body.userId = id;
    files::Write(upload, ToJson(body).Dump());
    trace();
    EXPECT_THAT(DragDataCourier().RunCycle(isStopping), ::testing::IsEmpty());
    EXPECT_FALSE(files::Exists(upload));
    EXPECT_EQ(files::List(folder, ".json").size(), 1u) << "today's trace stays";
}

TEST(Traces, TheThreadSendsYesterdaysTracesAtTheNextStart) {
    Harness app;
    app.StoreChild("A", {{EduSessionType::ZendaloStoryEduSession, 1}});
    app.LaunchToHome();
    DragDataUploader::SaveDragData(1, 0, 0, "ClickOneQManager", {{}});
    app.Close();
    app.clock.Advance(DateTime::secondsPerDay);
    app.Launch();
    // The thread runs on real time, so each frame gives it some.
    app.WaitUntil("the traces are gone", [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return files::List(DragDataUploader::TraceFolder(), "").empty();
    });
}

TEST(RemoteConfiguration, FetchedValuesReplaceTheDefaultsAndSurviveARestart) {
    Harness app;
    constexpr auto key = "zendalo_story_edu_session_limit";
    Settings settings = ThisDevice().settings;
    settings.remoteConfigUrl = settings.versionHost + "/config";
    HttpRemoteConfig config(settings, app.http);
    config.SetDefaults({{key, "default"}});
    for (const bool isOnline : {false, true}) {
        app.system.isOnline = isOnline;
        config.FetchAndActivate();
        app.http.Poll();
        config.Poll();
        EXPECT_EQ(config.GetValue(key) == "default", !isOnline);
    }
    EXPECT_EQ(HttpRemoteConfig(settings, app.http).GetValue(key), config.GetValue(key));
}

TEST(Analytics, EventsWaitOnDiskAndLeaveInBatches) {
    Harness app;
    Settings settings = ThisDevice().settings;
    settings.analyticsUrl = settings.versionHost + "/collect";
    const auto run = [&](int newEvents) {
        HttpAnalytics analytics(settings, app.http, app.clock);
        for (int i = 0; i < newEvents; ++i) analytics.LogEvent("tap", {{"n", i}});
        for (int frame = 0; frame < 5; ++frame) {
            app.http.Poll();
            analytics.Poll();
        }
    };
    run(30);
    app.http.meddle = [](const HttpRequest&, HttpResponse& response) { response = {204}; };
    run(0);
    run(0);
    std::vector<std::size_t> sizes;
    for (const HttpRequest& request : app.http.sent)
        sizes.push_back(Json::Parse(request.body)["events"].AsArray().size());
    EXPECT_THAT(sizes, ::testing::ElementsAre(25, 25, 5));
}

TEST(StartUp, LooksTheCountryUpAgainAfterAFailureAndExportsOldResults) {
    const std::string url = "http://127.0.0.1:1/country";
    Harness app({.ipInfoUrl = url});
    int lookups = 0;
    app.http.meddle = [&](const HttpRequest& request, HttpResponse& response) {
        if (request.url == url) response = {200, ++lookups == 1 ? "{}" : R"({"Country":"KR"})"};
    };
    Prefs().SetString("child_edu_scores_3", "[1]");
    app.Launch();
    app.Wait(2.5 * CountryCheckManager::retrySeconds);
    EXPECT_STREQ(CountryCheckManager::currentCountry.c_str(), "South Korea");
    EXPECT_EQ(lookups, 2);
    EXPECT_THAT(files::List(DataFolder() + "/Data", ""),
                ::testing::ElementsAre(DataFolder() + "/Data/child_edu_scores_3.json"));
}

}  // namespace
}  // namespace zendalo::testing
