#include <gmock/gmock.h>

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
        for (const std::string& wrong : {key.substr(1), key + "0", std::string("operator")})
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

TEST_F(ServerFrame, DoesNotStartWithUnsafeSettingsOrOnATakenPortAndSaysWhichKey) {
    const auto with = [this](const std::function<void(Settings&)>& change) {
        Settings changed = settings;
        change(changed);
        return changed;
    };
    const std::pair<Settings, const char*> cases[] = {
        {with([](Settings& bad) { bad.apiKey = ""; }), "apiKey"},
        {with([](Settings& bad) { bad.apiKey = "k"; }), "apiKey"},
        {with([](Settings& bad) { bad.apiKey += "0"; }), "apiKey"},
        {with([](Settings& bad) { bad.operatorToken = bad.databaseToken; }), "operatorToken"},
        {with([](Settings& bad) { bad.operatorToken = bad.apiKey; }), "operatorToken"},
        {with([this](Settings& bad) { bad.listen = "127.0.0.1:" + std::to_string(server->Port()); }), "listen"},
    };
    for (const auto& [bad, key] : cases)
        EXPECT_THAT([&] { Server{bad}; }, ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr(key)))
            << key;
}

TEST_F(ServerFrame, KeepsEachDistinctTraceUploadOnceAndUnchanged) {
    const std::string first =
        R"({"data":{"_deviceName":"100% a%20b"},"userId":"a","appType":"iOS","date":"2024-04-30"})";
    const std::string second = ReplaceAll(first, "100", "200");
    for (const std::string& body : {first, first, second}) Ask("POST", "/prod/dragdata", body);
    for (const char* spoiled : {"data", "userId", "iOS", "04-30", "}"})
        EXPECT_TRUE(IsRefused(Send("POST", "/prod/dragdata", ReplaceAll(first, spoiled, "x")), 400)) << spoiled;
    // What follows a zero byte would escape every check and still make an upload of its own.
    for (const char* tail : {"", "junk", "other junk"})
        EXPECT_TRUE(IsRefused(Send("POST", "/prod/dragdata", first + '\0' + tail), 400)) << tail;

    const std::vector<Sqlite::Row> expected{{"a", "2024-04-30", first}, {"a", "2024-04-30", second}};
    Sqlite file(settings.serverFolder + "/server.sqlite");
    EXPECT_EQ(file.Run("SELECT device, date, json FROM traces ORDER BY rowid"), expected);
}

}  // namespace
}  // namespace zendalo::server
