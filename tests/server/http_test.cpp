/*
 * Drives a live server over loopback and checks how it bounds headers, lengths, connections, time
 * and body memory, and how it stops. RawConnection sends malformed or unfinished requests, while
 * the fixture's Send plays an ordinary client that must still be served. The server takes its
 * limits when it is built, so a test that changes them has to call Restart before it connects.
 */
#include <future>
#include <thread>

#include "base/files.h"
#include "server/raw_connection.h"
#include "server/running_server.h"

namespace zendalo::server {
namespace {

using namespace std::chrono_literals;
using ServerHttp = RunningServer;

// Ends after its last header line, without the blank line that closes the headers, so a test can
// append more headers, finish the request or leave it hanging.
const std::string versionRequest = "GET /prod/zendaloapp/version/iOS HTTP/1.1\r\nHost: a\r\nX-API-KEY: " + RunningServer::key + "\r\n";
const std::string configBody = R"({"app_id":"zendalo","app_instance_id":"1"})";

std::string ConfigRequest(const std::string& headers) {
    return "POST /config HTTP/1.1\r\nHost: a\r\n" + headers + "\r\n" + configBody;
}

TEST_F(ServerHttp, BoundsTheHeadersAndRefusesAmbiguousLengths) {
    std::string many;
    // Comes to about 113 kB in lines of at most 57 bytes, so the total is what trips the limit;
    // the case with one 100 KiB header gets there through a single line.
    for (int i = 0; i < 2000; ++i) many += "X-Filler-" + std::to_string(i) + ": " + std::string(40, 'a') + "\r\n";
    const std::string length = "Content-Length: " + std::to_string(configBody.size()) + "\r\n";
    // A repeated length passes when both copies agree. Conflicting ones are tried in both orders,
    // so a parser that keeps just the first or the last value fails one of them. configBody is 42
    // bytes long, so in "+42" the sign alone is wrong.
    const std::pair<std::string, int> cases[] = {
        {versionRequest + "\r\n", 200},
        {versionRequest + many + "\r\n", 431},
        {versionRequest + "X-Filler: " + std::string(100 << 10, 'a') + "\r\n\r\n", 431},
        {ConfigRequest(length), 200},
        {ConfigRequest(length + length), 200},
        {ConfigRequest(length + "Content-Length: 7\r\n"), 400},
        {ConfigRequest("Content-Length: 7\r\n" + length), 400},
        {ConfigRequest("Content-Length: +42\r\n"), 400},
        {ConfigRequest(length + " folded\r\n"), 400},
        {ConfigRequest(length + "no colon\r\n"), 400},
    };
    for (const auto& [request, status] : cases) {
        const std::string reply = Exchange(server->Port(), request);
        EXPECT_EQ(StatusOf(reply), status) << request.substr(0, 300) << "\n" << reply.substr(0, 300);
    }
}

TEST_F(ServerHttp, AnswersOptionsAndWrongMethodsAndAnEmptyKey) {
    const std::string node = "/db/users/Android/a.json?auth=device";
    for (const std::string target : {node, std::string("*")}) {
        const std::string reply = Exchange(server->Port(), "OPTIONS " + target + " HTTP/1.1\r\nHost: a\r\n\r\n");
        EXPECT_EQ(StatusOf(reply), 204) << target << "\n" << reply;
        EXPECT_NE(HeaderOf(reply, "Allow").find("PUT"), std::string::npos) << reply;
    }
    for (const char* method : {"POST", "PATCH"}) {
        const std::string reply = Exchange(server->Port(), std::string(method) + " " + node +
                                                               " HTTP/1.1\r\nHost: a\r\nContent-Length: 1\r\n\r\n1");
        EXPECT_EQ(StatusOf(reply), 405) << reply;
        EXPECT_EQ(HeaderOf(reply, "Allow"), "GET, HEAD, PUT, DELETE, OPTIONS") << reply;
    }
    EXPECT_EQ(StatusOf(Exchange(server->Port(), versionRequest + "\r\n")), 200);
    const std::string emptyKey = "GET /prod/zendaloapp/version/iOS HTTP/1.1\r\nHost: a\r\nX-API-KEY:\r\n\r\n";
    EXPECT_EQ(StatusOf(Exchange(server->Port(), emptyKey)), 403);
}

TEST_F(ServerHttp, SlowAndIdleClientsDoNotHoldUpOthers) {
    std::vector<std::unique_ptr<RawConnection>> idle, trickling;
    for (int i = 0; i < 300; ++i) idle.push_back(std::make_unique<RawConnection>(server->Port()));
    for (int i = 0; i < 14; ++i) trickling.push_back(std::make_unique<RawConnection>(server->Port()));
    // Twenty bytes do not even finish the request line, so the 14 connections stay in the middle
    // of a request while an ordinary client gets a full answer after each byte.
    for (const char byte : versionRequest.substr(0, 20)) {
        for (const auto& connection : trickling) connection->Send(std::string(1, byte));
        const HttpResponse response = Send("GET", "/prod/zendaloapp/version/iOS");
        ASSERT_EQ(response.status, 200) << response.error;
    }
}

TEST_F(ServerHttp, BeyondItsConnectionsTheOldestThatIsStillSendingIsDropped) {
    limits.connections = 5;
    Restart();
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server->Port()));
        idle.back()->Send("G");
    }
    // This ninth connection meets a limit of 5, so four have to go: idle[0] to idle[3], the
    // oldest. The newest, idle[7], must survive.
    const HttpResponse response = Send("GET", "/prod/zendaloapp/version/iOS");
    EXPECT_EQ(response.status, 200) << response.error;
    for (int i = 0; i < 4; ++i) {
        idle[i]->Receive();
        EXPECT_TRUE(idle[i]->isClosed) << i;
    }
    idle.back()->Receive(200ms);
    EXPECT_FALSE(idle.back()->isClosed);
}

TEST_F(ServerHttp, ARequestMustArriveWholeBeforeItsDeadline) {
    limits.requestDeadline = 300ms;
    Restart();
    RawConnection trickling(server->Port());
    const std::string endless = versionRequest + "X-Filler: " + std::string(10000, 'a');
    const auto start = std::chrono::steady_clock::now();
    // A byte every 5 ms never leaves the connection silent for long, so the deadline has to cover
    // the whole request. The text would last some 50 s; the 10 s bound ends the loop if no reply
    // comes.
    for (std::size_t i = 0; !trickling.HasReply() && i < endless.size() && std::chrono::steady_clock::now() - start < 10s;
         ++i) {
        trickling.Send(endless.substr(i, 1));
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(StatusOf(trickling.Receive()), 408);
    EXPECT_EQ(StatusOf(Exchange(server->Port(), versionRequest + "\r\n")), 200);
}

TEST_F(ServerHttp, BodiesBeingReadShareABudget) {
    // Leaves room for 52 bytes. The first request has sent 5 but declared 42, and 5 + 42 would fit
    // where 42 + 42 = 84 does not, so the 503 shows that the declared length is what counts.
    limits.bodiesBytes = configBody.size() + 10;
    Restart();
    const std::string head = "POST /config HTTP/1.1\r\nContent-Length: " + std::to_string(configBody.size()) + "\r\n\r\n";
    RawConnection first(server->Port());
    first.Send(head + configBody.substr(0, 5));
    const std::string refused = Exchange(server->Port(), head + configBody);
    EXPECT_EQ(StatusOf(refused), 503) << refused;
    EXPECT_EQ(HeaderOf(refused, "Retry-After"), "10");
    first.Send(configBody.substr(5));
    EXPECT_EQ(StatusOf(first.Receive()), 200);
    EXPECT_EQ(StatusOf(Exchange(server->Port(), head + configBody)), 200);
}

TEST_F(ServerHttp, AStopDoesNotWaitForClientsThatAreStillSending) {
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 100; ++i) slow.push_back(std::make_unique<RawConnection>(server->Port()));
    std::atomic<bool> isDone = false;
    std::thread trickle([&] {
        for (std::size_t i = 0; !isDone && i < 2000; ++i) {
            for (std::size_t c = 0; c < 3; ++c) slow[c]->Send(versionRequest.substr(i % 20, 1));
            std::this_thread::sleep_for(10ms);
        }
    });
    std::this_thread::sleep_for(50ms);
    // The stop runs on another thread so that the wait can be bounded. The future's destructor
    // still blocks until the stop is over, which keeps the fixture alive for it.
    auto stopping = std::async(std::launch::async, [this] { server.reset(); });
    const bool isPrompt = stopping.wait_for(10s) == std::future_status::ready;
    isDone = true;
    trickle.join();
    EXPECT_TRUE(isPrompt);
    for (const auto& connection : slow) {
        connection->Receive(1s);
        EXPECT_TRUE(connection->isClosed);
    }
}

TEST_F(ServerHttp, AStopGivesTheAnswersBeingSentAGraceAndNoMore) {
    limits.stopGrace = 100ms;
    Restart();
    files::Write(settings.catalogueFolder + "/large.zip", std::string(64 << 20, 'z'), files::Durability::Rebuildable);
    RawConnection stalled(server->Port());
    // The reply is never read, so 64 MiB fill the socket buffers and the server's sending stalls.
    // HasReply just polls and leaves the bytes where they are.
    stalled.Send("GET /files/large.zip HTTP/1.1\r\n\r\n");
    for (int i = 0; i < 1000 && !stalled.HasReply(); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(stalled.HasReply());
    auto stopping = std::async(std::launch::async, [this] { server.reset(); });
    EXPECT_EQ(stopping.wait_for(10s), std::future_status::ready);
}

}  // namespace
}  // namespace zendalo::server
