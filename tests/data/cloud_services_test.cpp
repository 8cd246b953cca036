/*
 * Checks that what the app sends to its cloud services, drag traces and analytics events, waits on
 * disk until a service accepts it, and that fetched configuration outlives a restart. Traces start
 * as one file each; a DragDataCourier cycle merges those of a past day into an Upload file, sends
 * it and deletes it once it is accepted. Most trace tests destroy the uploader and run the cycles
 * themselves, so that no background thread takes the files first. Faults come from a proxy in
 * front of the trace service or from the harness's own HTTP client, and each fault test ends with
 * a mended service that must receive everything.
 */
#include <gmock/gmock.h>

#include <set>

#include "base/files.h"
#include "base/sqlite.h"
#include "data/contents_data_manager.h"
#include "data/drag_data_courier.h"
#include "data/drag_data_uploader.h"
#include "device/cloud_clients.h"
#include "frame/country_check_manager.h"
#include "support/faulty_proxy.h"
#include "support/harness.h"

namespace zendalo::testing {
namespace {

TEST(Traces, ADayIsMergedWithWhatIsUnsentAndLeavesOnlyWhenAccepted) {
    Harness app;
    app.StoreChild("A", {{EduSessionType::ZendaloStoryEduSession, 1}});
    app.LaunchToHome();
    DragDataUploader::RemoveDragData();
    // The uploader has to be gone before the first trace is saved, and the step lets its
    // destruction take effect.
    DragDataUploader::Instance->Destroy();
    app.Step();
    const std::string folder = DragDataUploader::TraceFolder(), upload = folder + "/Upload20240501.json";
    const auto trace = [&] {
        app.clock.Advance(1);
        DragDataUploader::SaveDragData(1, 0, 0, "ClickOneQManager", {{.creationDateTime = UtcNowText()}});
    };
    // The flag would end a cycle early; here it stays false, so each cycle runs to its end.
    const std::atomic<bool> isStopping = false;
    // The service refuses a sender that has no name.
    const std::string id = std::exchange(app.system.facts.uniqueId, "");
    // The courier takes the sender's name when it is built, so this one stays nameless although
    // the name is put back on the next line.
    DragDataCourier refused;
    app.system.facts.uniqueId = id;

    // A trace that cannot be parsed must be set aside under another name and not hold up the good
    // ones.
    files::Write(folder + "/20240501000000.json", "{");
    for (int round = 0; round < 2; ++round) {
        trace();
        // An error of a whole day makes the trace just saved count as a past day's, and so due for
        // sending. Setting it back to 0 makes the next trace today's again.
        app.clock.errorSeconds = DateTime::secondsPerDay;
        EXPECT_FALSE(refused.RunCycle(isStopping).empty());
        app.clock.errorSeconds = 0;
    }
    auto body = FromJson<SerializedDragData>(Json::Parse(files::Read(upload)));
    auto& question = body.data.GetDragDataByLevel("A").GetContentDragData(1).GetQuestionDragData(0, "");
    // One set from each round: the second cycle added its trace to the Upload file that the first
    // refusal had left behind.
    EXPECT_EQ(question.GetDerivedQuestionDragData(0).dragDataSets.size(), 2u);
    EXPECT_TRUE(files::Exists(folder + "/20240501000000.json.unreadable"));

    // The merged file still carries the empty name it was made with, so it is given the real one
    // before a courier with a name sends it.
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
    // The app is closed while the day passes, so it is the next launch that finds the trace due.
    app.Close();
    app.clock.Advance(DateTime::secondsPerDay);
    app.Launch();
    // The thread runs on real time, so each frame gives it some.
    app.WaitUntil("the traces are gone", [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // An empty ending matches any file, so neither a trace nor an Upload file may be left.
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
    // The offline round comes first: a failed fetch must leave the default standing. The online
    // round then replaces it.
    for (const bool isOnline : {false, true}) {
        app.system.isOnline = isOnline;
        config.FetchAndActivate();
        app.http.Poll();
        config.Poll();
        EXPECT_EQ(config.GetValue(key) == "default", !isOnline);
    }
    // This second object is given no defaults, so its value can only come from what the first one
    // stored.
    EXPECT_EQ(HttpRemoteConfig(settings, app.http).GetValue(key), config.GetValue(key));
}

TEST(Analytics, EventsWaitOnDiskAndLeaveInBatches) {
    Harness app;
    Settings settings = ThisDevice().settings;
    settings.analyticsUrl = settings.versionHost + "/collect";
    // Each run builds a new HttpAnalytics, as a restart would, so events of an earlier run can
    // reach it only through the disk.
    const auto run = [&](int newEvents) {
        HttpAnalytics analytics(settings, app.http, app.clock);
        for (int i = 0; i < newEvents; ++i) analytics.LogEvent("tap", {{"n", i}});
        for (int frame = 0; frame < 5; ++frame) {
            app.http.Poll();
            analytics.Poll();
        }
    };
    // Of the 30 events, a full batch of 25 leaves and is not accepted. The second run sends those
    // 25 again, now answered with 204, and the third sends the 5 that remain.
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
        // The first answer succeeds but names no country, which must count as a failure; the
        // second names one.
        if (request.url == url) response = {200, ++lookups == 1 ? "{}" : R"({"Country":"KR"})"};
    };
    Prefs().SetString("child_edu_scores_3", "[1]");
    app.Launch();
    // Two and a half retry intervals leave time for a third lookup, so a count of 2 also shows
    // that the lookups stop after a success.
    app.Wait(2.5 * CountryCheckManager::retrySeconds);
    EXPECT_STREQ(CountryCheckManager::currentCountry.c_str(), "South Korea");
    EXPECT_EQ(lookups, 2);
    EXPECT_THAT(files::List(DataFolder() + "/Data", ""),
                ::testing::ElementsAre(DataFolder() + "/Data/child_edu_scores_3.json"));
}

/// At home, with the trace service behind a proxy, and no uploader: the test runs the cycles itself.
struct TracesBehindAProxy {
    // The proxy is declared before the app because the app's settings need its address; it is also
    // destroyed after the app.
    FaultyProxy proxy;
    Harness app{{.traceHost = proxy.Address()}};

    TracesBehindAProxy() {
        // The forwarding target is known only once the harness has set up the device, so it is set
        // here and not where the proxy is declared.
        proxy.ForwardTo(ThisDevice().settings.versionHost);
        app.StoreChild("A", {{EduSessionType::ZendaloStoryEduSession, 1}});
        app.LaunchToHome();
        DragDataUploader::Instance->Destroy();
        app.Step();
    }
};

// The parameter is the fault that the proxy puts in the way of the first cycle.
class AFailingTraceService : public ::testing::TestWithParam<Fault> {};

TEST_P(AFailingTraceService, KeepsTheDayUntilItIsStoredOnce) {
    TracesBehindAProxy traces;
    auto& [proxy, app] = traces;
    DragDataUploader::SaveDragData(1, 0, 0, "ClickOneQManager", {{.creationDateTime = UtcNowText()}});
    app.clock.errorSeconds = DateTime::secondsPerDay;
    const std::string upload = DragDataUploader::TraceFolder() + "/Upload20240501.json";

    proxy.Break("/prod/dragdata", GetParam());
    std::atomic<bool> isStopping = false;
    DragDataCourier courier;
    // The cycle has its own thread because a stalled request would otherwise block the test, which
    // has to raise the stop flag.
    std::thread cycle([&] { courier.RunCycle(isStopping); });
    if (GetParam() == Fault::Stall) {
        // Stopping only after the request has stalled makes sure that the flag interrupts a send
        // under way and not a cycle that has yet to begin.
        proxy.WaitForStall();
        isStopping = true;
    }
    cycle.join();
    // An answer of 200 is a day stored, whatever else it holds.
    EXPECT_EQ(files::Exists(upload), !Reaches(GetParam()) || GetParam() == Fault::Drop);

    proxy.Mend();
    isStopping = false;
    EXPECT_THAT(courier.RunCycle(isStopping), ::testing::IsEmpty());
    EXPECT_FALSE(files::Exists(upload));
    Sqlite store(ThisDevice().settings.serverFolder + "/server.sqlite");
    // One row for every fault: after Drop the same day is sent twice and must still be stored
    // once.
    EXPECT_EQ(store.Run("SELECT count(*) FROM traces WHERE device = ?", {ContentsDataManager::GetUserUniqueId()}),
              std::vector<Sqlite::Row>{{std::int64_t{1}}});
}

TEST(Traces, UploadFilesLeaveInTheOrderTheyWereMadeThoughALateTraceJoinsTheOlder) {
    TracesBehindAProxy traces;
    auto& [proxy, app] = traces;
    const std::string folder = DragDataUploader::TraceFolder();
    std::string lateTrace;
    for (int day = 0; day < 2; ++day) {
        DragDataUploader::SaveDragData(1, 0, day, "ClickOneQManager", {{.creationDateTime = UtcNowText()}});
        // The first day's trace is copied while it is the only file, to be put back later as a
        // latecomer.
        if (day == 0) lateTrace = files::Read(files::List(folder, ".json").at(0));
        app.clock.Advance(DateTime::secondsPerDay);
    }
    // The failure leaves both days behind as Upload files, which the rest of the test needs.
    proxy.Break("/prod/dragdata", Fault::ServerError);
    const std::atomic<bool> isStopping = false;
    DragDataCourier courier;
    courier.RunCycle(isStopping);
    const std::string older = folder + "/Upload20240501.json", newer = folder + "/Upload20240502.json";
    // File times follow the system's clock and not the simulated one. An hour between the two
    // files makes their order plain.
    const DateTime now = DateTime::SystemUtcNow();
    files::SetModificationTime(older, now.PlusSeconds(-7200));
    files::SetModificationTime(newer, now.PlusSeconds(-3600));

    // Joining this trace to the older Upload file means writing that file again, which on its own
    // would make it the more recently changed of the two. It must still leave first.
    files::Write(folder + "/20240501235959000.json", lateTrace);
    proxy.Mend();
    EXPECT_THAT(courier.RunCycle(isStopping), ::testing::IsEmpty());
    EXPECT_THAT(files::List(folder, ".json"), ::testing::IsEmpty());
    Sqlite store(ThisDevice().settings.serverFolder + "/server.sqlite");
    // Row ids grow as rows are added, so they show the order of arrival.
    EXPECT_EQ(store.Run("SELECT date FROM traces ORDER BY rowid", {}),
              (std::vector<Sqlite::Row>{{"2024-05-01"}, {"2024-05-02"}}));
}

INSTANTIATE_TEST_SUITE_P(Each, AFailingTraceService, ::testing::ValuesIn(allFaults),
                         [](const auto& each) { return std::string(NameOf(each.param)); });

class AFailingCloudClient : public ::testing::TestWithParam<Fault> {};

TEST_P(AFailingCloudClient, KeepsWhatItHasUntilTheServiceIsWell) {
    Harness app;
    Settings settings = ThisDevice().settings;
    settings.remoteConfigUrl = settings.versionHost + "/config";
    settings.analyticsUrl = settings.versionHost + "/collect";
    // The server has no analytics service: a stand-in takes every batch that reaches it.
    std::set<int> delivered;
    app.http.meddle = [&](const HttpRequest& request, HttpResponse& response) {
        if (!request.url.ends_with("/collect")) return;
        if (response.status == 404) response = {204};
        if (response.status / 100 != 2) return;
        const Json batch = Json::Parse(request.body);
        for (const Json& event : batch["events"].AsArray()) delivered.insert(event["params"]["n"].AsInt());
    };
    constexpr auto key = "zendalo_story_edu_session_limit";
    HttpRemoteConfig config(settings, app.http);
    config.SetDefaults({{key, "default"}});
    HttpAnalytics analytics(settings, app.http, app.clock);
    // Each simulated second polls the HTTP client first, so that the configuration and the
    // analytics see the answers that have just come in.
    const auto run = [&](double seconds) {
        for (int second = 0; second < seconds; ++second) {
            app.clock.Advance(1);
            app.http.Poll();
            config.Poll();
            analytics.Poll();
        }
    };

    // This one prefix covers both "/config" and "/collect".
    app.http.Break("/c", GetParam());
    config.FetchAndActivate();
    for (int i = 0; i < 30; ++i) analytics.LogEvent("tap", {{"n", i}});
    run(2 * HttpAnalytics::retrySeconds);
    // Even a fault that lets the request through must not change the configuration. Events do
    // count as delivered then, except after Drop.
    EXPECT_EQ(config.GetValue(key), "default");
    EXPECT_EQ(delivered.size(), Reaches(GetParam()) && GetParam() != Fault::Drop ? 30u : 0u);

    app.http.Mend();
    // The configuration is asked for again by hand, while the analytics must try again by
    // themselves.
    config.FetchAndActivate();
    run(2 * HttpAnalytics::retrySeconds);
    EXPECT_NE(config.GetValue(key), "default");
    EXPECT_EQ(delivered.size(), 30u);
    const std::size_t requests = app.http.sent.size();
    run(2 * HttpAnalytics::retrySeconds);
    // A new HttpAnalytics sends what it finds on disk, so an unchanged number of requests means
    // that nothing was left there.
    HttpAnalytics(settings, app.http, app.clock).Poll();
    EXPECT_EQ(app.http.sent.size(), requests) << "events were left on disk";
}

// Runs the test once for each fault and puts the fault's name at the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Each, AFailingCloudClient, ::testing::ValuesIn(allFaults),
                         [](const auto& each) { return std::string(NameOf(each.param)); });

}  // namespace
}  // namespace zendalo::testing
