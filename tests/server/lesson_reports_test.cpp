/*
 * Exercises the lesson report service through a live server: uploads, reading back by device,
 * statistics by content, unlocks and deletion. Post wraps a Report in an Upload and sends it
 * escaped, then ReportsOf and Sums read the outcome back. Helpers built on Ask expect a 200, so
 * refusals are sent with Send.
 */
#include <fmt/core.h>

#include "base/sqlite.h"
#include "base/text.h"
#include "frame/rest_api_call_helper.h"
#include "server/running_server.h"

namespace zendalo::server {
namespace {

const std::string service = "/prod/lessonreportdata";

// The birthday mixes scripts, quotes, a plus and a percent sequence, so text that is unescaped
// once too often or too seldom does not come back equal. The discernment point is fixed at 1,
// which makes its sum equal the number of children.
Json Report(int content, const char* level, double point, const char* created = "2024-05-01 03:00:00") {
    return Json::Of({
        {"__contentIndex", content},
        {"__level", level},
        {"__birthday", "생일 ថ្ងៃ 100%25 a+b \"'"},
        {"__creationDateTime", created},
        {"__isLocked", true},
        {"_points", Json::Array{Json::Of({{"category", "discernment"}, {"point", 1}}),
                                Json::Of({{"category", "reaction"}, {"point", point}})}},
    });
}

std::string Upload(const std::string& device, const Json& report) {
    return Json::Of({{"data", Json::Array{report}}, {"userId", device}, {"appType", "iOS"}, {"date", "2024-05-01"}})
        .Dump();
}

class ServerReports : public RunningServer {
protected:
    void Post(const std::string& device, const Json& report) {
        Ask("POST", service, RestApiCallHelper::EscapeBody(Upload(device, report)));
    }

    Json ReportsOf(const std::string& device) { return Ask("GET", service + "/userid/" + device)["data"]; }

    /// The count, the sum and the sum of squares.
    std::string Sums(int content, const char* level, const char* category = "reaction") {
        const Json levels = Ask("GET", service + "/contentindex/" + std::to_string(content))["data"];
        for (const Json& entry : levels.AsArray()) {
            if (entry["level"].AsText() != level) continue;
            const Json& sums = entry[category];
            return fmt::format("{} {} {}", sums["userCount"].AsInt(), sums["sumOfPoint"].AsDouble(),
                               sums["sumOfPointSquare"].AsDouble());
        }
        return "no such level";
    }
};

TEST_F(ServerReports, ComeBackUnchangedAndOldestFirstAfterARestart) {
    // The newer report is uploaded first and has the lower content index and level, so an order by
    // arrival, index or level would fail the comparison.
    const Json older = Report(2, "B", 3, "2024-04-01 00:00:00"), newer = Report(1, "A", 4.5);
    Post("a", newer);
    Post("a", older);
    Restart();
    EXPECT_EQ(ReportsOf("a").Dump(), Json(Json::Array{older, newer}).Dump());
    EXPECT_TRUE(ReportsOf("b").IsNull());
}

TEST_F(ServerReports, StatisticsCountEachChildOnceAndForgetDeletedReports) {
    for (const char* level : {"A", "B", "C"}) EXPECT_EQ(Sums(1, level, "attentionMemory"), "0 0 0");
    Post("a", Report(1, "A", 9));
    Post("a", Report(1, "A", 3));
    Post("a", Report(1, "C", 5));
    Post("a", Report(2, "A", 6));
    Post("b", Report(1, "A", 4));
    // The second upload for content 1, level A replaces the 9 by 3. With b's 4 that gives 2
    // children, 3 + 4 = 7 and 9 + 16 = 25.
    EXPECT_EQ(Sums(1, "A"), "2 7 25");
    EXPECT_EQ(Sums(1, "A", "discernment"), "2 2 2");
    EXPECT_EQ(Sums(1, "C"), "1 5 25");
    EXPECT_EQ(ReportsOf("a").AsArray().size(), 3);

    for (int i = 0; i < 2; ++i) Ask("DELETE", service + "/userid/a");
    EXPECT_TRUE(ReportsOf("a").IsNull());
    EXPECT_EQ(Sums(1, "A"), "1 4 16");
    EXPECT_EQ(Sums(2, "A"), "0 0 0");

    // In doubles, 4 + 0.1 - 4 - 0.1 leaves about -3.6e-16, so a running total that is merely
    // subtracted from would not return to 0.
    Post("c", Report(1, "A", 0.1));
    for (const std::string device : {"b", "c"}) Ask("DELETE", service + "/userid/" + device);
    EXPECT_EQ(Sums(1, "A"), "0 0 0") << "rounding left something behind";
}

TEST_F(ServerReports, UploadsSideBySideAreAllCounted) {
    std::vector<std::shared_ptr<HttpCall>> calls;
    for (const char* device : {"a", "b", "a", "c"})
        calls.push_back(http.Send(
            {"POST", Address() + service, withKey, RestApiCallHelper::EscapeBody(Upload(device, Report(1, "A", 2)))}));
    while (http.Wait(100)) {
    }
    for (const auto& call : calls) EXPECT_EQ(call->response.value().status, 200);
    // Device a uploads the same report twice and counts once: 3 children, 3 * 2 = 6 and 3 * 4 =
    // 12.
    EXPECT_EQ(Sums(1, "A"), "3 6 12");
}

TEST_F(ServerReports, AnUnlockHoldsWhetherItComesBeforeOrAfterItsReport) {
    const auto unlock = [this](int content) {
        Ask("PUT", service + "/userid/a",
            fmt::format(R"({{"data":{{"contentIndex":{},"level":"A","creationDateTime":"","isLocked":false}}}})",
                        content));
    };
    const auto locks = [this](const std::string& device) {
        const Json reports = ReportsOf(device);
        std::vector<bool> all;
        for (const Json& report : reports.AsArray()) all.push_back(report["__isLocked"].AsBool());
        return all;
    };
    // An unlock without a report is accepted and creates none, yet it applies to the report that
    // arrives later.
    unlock(1);
    EXPECT_TRUE(ReportsOf("a").IsNull());
    for (const int content : {1, 2, 3}) Post("a", Report(content, "A", 1));
    Post("a", Report(1, "B", 1));
    Post("b", Report(1, "A", 1));
    unlock(2);
    EXPECT_TRUE(IsRefused(Send("PUT", service + "/userid/a", R"({"data":{"contentIndex":3,"level":"A"}})"), 400));
    // The creation times are equal and the list follows the uploads: 1A, 2A, 3A, 1B. The refused
    // PUT leaves 3A locked.
    EXPECT_EQ(locks("a"), (std::vector{false, false, true, true}));
    EXPECT_EQ(locks("b"), std::vector{true});

    // Deletion also drops the unlock, so the same report comes back locked.
    Ask("DELETE", service + "/userid/a");
    Post("a", Report(1, "A", 1));
    EXPECT_EQ(locks("a"), std::vector{true});
}

TEST_F(ServerReports, AMalformedUploadChangesNothing) {
    Post("a", Report(1, "A", 3));
    const Json before = ReportsOf("a");
    const std::pair<const char*, const char*> spoilings[] = {
        {"}", ""},
        {"7.5", "1e300"},
        {"7.5", "null"},
        {"reaction", "creativity"},
        {"reaction", "discernment"},
        {R"("A")", R"("D")"},
        {R"(Index":1)", R"(Index":1.5)"},
        {R"(Index":1)", R"(Index":-1)"},
        {R"("data":[)", R"("data":[{},)"},
        {R"("userId":"a")", R"("userId":"")"},
        {"_points", "points"},
    };
    // Each replacement must hit text in this upload, or the body stays valid and is accepted. 7.5
    // occurs just once, as the reaction point, and 1e300 is a number whose square overflows a
    // double.
    const std::string good = Upload("a", Report(1, "A", 7.5));
    for (const auto& [from, to] : spoilings) {
        const std::string body = RestApiCallHelper::EscapeBody(ReplaceAll(good, from, to));
        EXPECT_TRUE(IsRefused(Send("POST", service, body), 400)) << from << " as " << to;
    }
    // The last tail needs its explicit length of 5, as a plain literal would end at the NUL.
    for (const std::string& tail : std::vector<std::string>{"%", "%a", "%ax", "%00", "%00junk", {"\0junk", 5}})
        EXPECT_TRUE(IsRefused(Send("POST", service, RestApiCallHelper::EscapeBody(good) + tail), 400)) << tail;
    EXPECT_TRUE(IsRefused(Send("DELETE", service + "/userid/"), 400));
    EXPECT_EQ(ReportsOf("a"), before);
    EXPECT_EQ(Sums(1, "A"), "1 3 9");
}

TEST_F(ServerReports, AWriteThatFailsHalfWayIsNoSuccessAndLeavesTheOldState) {
    Post("a", Report(1, "A", 3));
    // The trigger blocks updates but not inserts: a's replacement fails with a 500, while b's
    // first report is stored. The sums 3 + 4 and 9 + 16 show that a's 5 left no trace.
    Sqlite(settings.serverFolder + "/server.sqlite")
        .Run("CREATE TRIGGER full BEFORE UPDATE ON reports BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    EXPECT_TRUE(IsRefused(Send("POST", service, RestApiCallHelper::EscapeBody(Upload("a", Report(1, "A", 5)))), 500));
    Post("b", Report(1, "A", 4));
    EXPECT_EQ(Sums(1, "A"), "2 7 25");
}

}  // namespace
}  // namespace zendalo::server
