#include "base/files.h"
#include "base/sqlite.h"
#include "base/text.h"
#include "server/running_server.h"

namespace zendalo::server {
namespace {

using ServerFrame = RunningServer;

TEST_F(ServerFrame, EveryRestServiceWantsTheKey) {
    const std::pair<const char*, const char*> routes[] = {
        {"GET", "/prod/zendaloapp/version/iOS"},
        {"GET", "/prod/contentinfo/ios/korean/StoryEdu/001"},
        {"GET", "/prod/contentinfo/ios/korean/Ending"},
        {"POST", "/prod/lessonreportdata"},
        {"GET", "/prod/lessonreportdata/userid/a"},
        {"PUT", "/prod/lessonreportdata/userid/a"},
        {"DELETE", "/prod/lessonreportdata/userid/a"},
        {"GET", "/prod/lessonreportdata/contentindex/1"},
        {"POST", "/prod/dragdata"},
    };
    for (const auto& [method, path] : routes) {
        EXPECT_TRUE(IsRefused(Send(method, path, "", {}), 401)) << method << path;
        for (const char* wrong : {"ke", "keys", "operator"})
            EXPECT_TRUE(IsRefused(Send(method, path, "", {{"X-API-KEY", wrong}}), 403)) << method << path;
    }
}

TEST_F(ServerFrame, TellsTheVersionAndTheTime) {
    const Json data = Ask("GET", "/prod/zendaloapp/version/Android")["data"];
    EXPECT_EQ(data["version"].AsText(), appVersion);
    EXPECT_EQ(data["dateCurrent"].AsText(), "2024-05-01 03:00:00");
    EXPECT_EQ(data["appType"].AsText(), "Android");
    EXPECT_TRUE(IsRefused(Send("GET", "/prod/zendaloapp/version/Toaster"), 404));
}

TEST_F(ServerFrame, RefusesBodiesThatAreTooLargeOrCouldGrowSo) {
    EXPECT_TRUE(IsRefused(Send("POST", "/prod/dragdata", std::string(17 << 20, ' ')), 413));
    EXPECT_TRUE(IsRefused(Send("POST", "/prod/lessonreportdata", std::string(1 << 20, ' ')), 413));
    EXPECT_TRUE(IsRefused(Send("POST", "/config", "", {{"Content-Encoding", "gzip"}}), 415));
    EXPECT_TRUE(IsRefused(Send("POST", "/config", "", {{"Content-Length", ""}}), 411));
}

TEST_F(ServerFrame, DoesNotStartWithUnsafeSettingsOrOnATakenPort) {
    Settings noKey = settings, oneToken = settings, takenPort = settings;
    noKey.apiKey = "";
    oneToken.operatorToken = settings.databaseToken;
    takenPort.listen = "127.0.0.1:" + std::to_string(server->Port());
    for (const Settings& bad : {noKey, oneToken, takenPort}) EXPECT_THROW(Server{bad}, std::runtime_error);
}

TEST_F(ServerFrame, KeepsEachDistinctTraceUploadOnceAndUnchanged) {
    const std::string first =
        R"({"data":{"_deviceName":"100% a%20b"},"userId":"a","appType":"iOS","date":"2024-04-30"})";
    const std::string second = ReplaceAll(first, "100", "200");
    for (const std::string& body : {first, first, second}) Ask("POST", "/prod/dragdata", body);
    for (const char* spoiled : {"data", "userId", "iOS", "04-30", "}"})
        EXPECT_TRUE(IsRefused(Send("POST", "/prod/dragdata", ReplaceAll(first, spoiled, "x")), 400)) << spoiled;

    const std::vector<Sqlite::Row> expected{{"a", "2024-04-30", first}, {"a", "2024-04-30", second}};
    Sqlite file(settings.serverFolder + "/server.sqlite");
    EXPECT_EQ(file.Run("SELECT device, date, json FROM traces ORDER BY rowid"), expected);
}

}  // namespace
}  // namespace zendalo::server
