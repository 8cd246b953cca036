// The server killed under load. Many clients write to the real zendalo-server at once: report uploads, unlocks and
// removals, traces, and database writes and removals. At a random moment the server is killed with SIGKILL and
// started again on the same folder and port. Then every write that it had answered with 200 must be there, whole;
// a write still on its way may or may not be; and the statistics must be those of the reports that are there.

#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <thread>

#include "base/files.h"
#include "base/sqlite.h"
#include "device/http.h"
#include "frame/rest_api_call_helper.h"
#include "server/statistics.h"

// Handed to posix_spawn, so that the server gets this program's environment. POSIX leaves the
// declaration to the program.
extern char** environ;

namespace zendalo::testing {
namespace {

// Small enough that writes soon meet parts already written: 40 contents at three levels make 120
// possible reports for each client, beside 12 nodes.
constexpr int clientCount = 16, contentCount = 40, nodeCount = 12;
const std::string apiKey(40, 'k'), deviceToken = "kills-device-token", operatorToken = "kills-operator-token";

/// What a part of the store may hold: the value of the last write that was answered, or that of a later one that
/// was cut short by the kill. Nothing stands for a part that is not there.
using Allowed = std::vector<std::optional<std::string>>;

// Keeps the list of values that may be found. After A is answered it is {A}; if B is then cut
// short, {A, B}; once C is answered, {C} again. If the first write of all is cut short, the list
// is {nothing, that value}.
void Wrote(Allowed& allowed, std::optional<std::string> value, bool isAnswered) {
    if (allowed.empty()) allowed.emplace_back();  // Never written: not there.
    if (isAnswered) allowed.clear();
    allowed.push_back(std::move(value));
}

std::string Shown(const std::optional<std::string>& value) { return value ? *value : "nothing"; }

/// The server as a process of its own, which prints its port once it listens.
class ServerProcess {
public:
    // Returns once the server has printed its port, which it does through a pipe that stands in
    // for its standard output. Throws if the server cannot be started or ends without that line.
    ServerProcess(const std::string& program, const std::string& settingsFile) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const char* arguments[] = {program.c_str(), "--settings", settingsFile.c_str(), nullptr};
        const int failure =
            posix_spawn(&id, program.c_str(), &actions, nullptr, const_cast<char**>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the writing end must go before the read below. While it is open the
        // pipe has a writer, and a server that died at once would leave the read waiting for ever
        // instead of at the end of the file.
        close(pipeEnds[1]);
        if (failure != 0) throw std::runtime_error("cannot start " + program);
        FILE* output = fdopen(pipeEnds[0], "r");
        const bool isListening = std::fscanf(output, "listening on port %d", &port) == 1;
        std::fclose(output);
        if (!isListening) {
            // The destructor does not run for an object whose constructor throws, so the process
            // is ended and reaped by hand.
            Stop(SIGKILL);
            throw std::runtime_error("the server did not start");
        }
    }
    // The ordinary end. After a kill the id is already 0, and this does nothing.
    ~ServerProcess() { Stop(SIGTERM); }
    // Two copies would hold the same process id, and both would signal it and wait for it.
    ServerProcess(const ServerProcess&) = delete;

    // Returns only when the process is gone, so that a successor can take over the port and the
    // folder. The guard is needed beyond saving work: `kill` with the id 0 would signal this
    // program's own process group.
    void Stop(int signal) {
        if (id <= 0) return;
        kill(id, signal);
        waitpid(id, nullptr, 0);
        id = 0;
    }

    int port = 0;

private:
    pid_t id = 0;
};

/// One sender, who writes one request at a time and keeps what the server must hold.
class Client {
public:
    // Each client writes as a device of its own, so no other client can change what it expects to
    // find. The seeds differ as well: with the seed 2, client 3 starts from 2003.
    Client(int number, std::uint64_t seed) : device(fmt::format("kills-{}", number)), random(seed * 1000 + number) {}

    /// Writes until `isStopping`. Returns how many writes were answered with 200.
    long Run(const std::string& address, const std::atomic<bool>& isStopping) {
        // The flag is looked at between writes, so the last write has had its outcome noted before
        // this returns. Writes sent after the kill fail and are noted as unanswered.
        long answered = 0;
        while (!isStopping) answered += WriteOne(address);
        return answered;
    }

    /// Compares what a server started afresh holds with what it must hold, and takes it as the truth from then on.
    /// Adds this client's reports to `reports`.
    void Check(const std::string& address, Sqlite& file, std::vector<Json>& reports) {
        // What the server holds, gathered by content and level. Looking up a report that is not
        // there gives an empty value, which stands for nothing.
        std::map<Key, std::optional<std::string>> storedReports;
        std::map<Key, bool> storedUnlocks;
        const Json found = Read(address + "/prod/lessonreportdata/userid/" + device)["data"];
        for (Json report : found.IsNull() ? Json::Array() : found.AsArray()) {
            const Key key{report["__contentIndex"].AsInt(), report["__level"].AsText()};
            // Reports are uploaded as locked, and an unlock is a write of its own. The lock is
            // therefore noted apart and set back to true, so that the text of the report can be
            // compared with what was uploaded.
            storedUnlocks[key] = report["__isLocked"] == Json(false);
            report.Set("__isLocked", true);
            storedReports[key] = report.Dump();
            reports.push_back(std::move(report));
        }
        // `this->` is needed, since the parameter of the same name is the list for the statistics.
        for (auto& [key, allowed] : this->reports) {
            Expect(allowed, storedReports[key], fmt::format("report {} {}", key.first, key.second));
            if (!storedReports[key]) continue;  // An unlock shows only on a report.
            Expect(unlocks[key], storedUnlocks[key] ? std::optional<std::string>("unlocked") : std::nullopt,
                   fmt::format("the unlock of report {} {}", key.first, key.second));
        }
        // Each trace is looked for once, after the first restart that follows it, and the list
        // starts empty again. A body holds the device and a running number, so no two are alike:
        // an answered one must be there exactly once, one cut short at most once.
        for (auto& [body, isAnswered] : std::exchange(traces, {})) {
            const auto rows = file.Run("SELECT count(*) FROM traces WHERE json = ?", {body});
            const auto count = std::get<std::int64_t>(rows.at(0).at(0));
            if (count > 1 || (isAnswered && count == 0))
                throw std::runtime_error(fmt::format("a trace of {} is there {} times", device, count));
        }
        const Json node = Read(fmt::format("{}/db/users/Android/{}.json?auth={}", address, device, deviceToken));
        for (auto& [name, allowed] : nodes) {
            // A node that was removed or never written reads as null, which is taken as nothing.
            const Json& value = node[name];
            Expect(allowed, value.IsNull() ? std::nullopt : std::optional(value.Dump()), "node " + name);
        }
    }

private:
    using Key = std::pair<int, std::string>;

    std::string device;
    std::mt19937_64 random;
    CurlHttp http{10};
    // Runs on over all the kills, which keeps the bodies of the traces distinct from one round to
    // the next.
    long written = 0;
    std::map<Key, Allowed> reports, unlocks;
    std::map<std::string, Allowed> nodes;
    std::vector<std::pair<std::string, bool>> traces;

    int Pick(int count) { return std::uniform_int_distribution(0, count - 1)(random); }

    // Sends and waits until there is a response. A request cut off by the kill also has to end in
    // one, with a status other than 200, or the client would not get to see that it should stop.
    HttpResponse Send(std::string method, std::string url, std::string body) {
        const auto call = http.Send({std::move(method), std::move(url), {{"X-API-KEY", apiKey}}, std::move(body)});
        while (!call->response) http.Wait(100);
        return *call->response;
    }

    // Used after a restart, when the server has to answer; anything but 200 is a failure here,
    // unlike in the writes under load.
    Json Read(const std::string& url) {
        const HttpResponse reply = Send("GET", url, "");
        if (reply.status != 200) throw std::runtime_error(fmt::format("GET answered {} {}", reply.status, reply.error));
        return Json::Parse(reply.body);
    }

    // Checks one part and then narrows it to what was found. If {A, B} was allowed and B is there,
    // only B is allowed from then on, so a value that survived one restart must not turn back at
    // the next. An empty list means never written, and nothing may be there.
    static void Expect(Allowed& allowed, const std::optional<std::string>& stored, const std::string& what) {
        if (allowed.empty()) allowed.emplace_back();
        if (std::ranges::find(allowed, stored) == allowed.end()) {
            throw std::runtime_error(
                fmt::format("{} holds {} where {} was answered", what, Shown(stored), Shown(allowed.back())));
        }
        allowed = {stored};
    }

    // Each category is in the report or not with an even chance, with a point from 0 to 10, so a
    // report may also have no points. The time comes from the running number: write 125 gives
    // 03:02:05.
    Json Report(int content, const std::string& level) {
        Json::Array points;
        for (const std::string_view category : server::statistics::categories) {
            if (Pick(2)) points.push_back(Json::Of({{"category", category}, {"point", Pick(11)}}));
        }
        return Json::Of(
            {{"__contentIndex", content},
             {"__level", level},
             {"__creationDateTime", fmt::format("2024-05-01 03:{:02}:{:02}", written / 60 % 60, written % 60)},
             {"__isLocked", true},
             {"_points", std::move(points)}});
    }

    /// Returns whether it was answered with 200.
    bool WriteOne(const std::string& address) {
        // Makes one write of a random kind and notes its outcome whether it was answered or not.
        // Out of a hundred, about 40 are uploads, 10 unlocks, 3 removals of all the device's
        // reports, 22 traces, 18 node writes and 7 node removals.
        ++written;
        const std::string reportService = address + "/prod/lessonreportdata",
                          ofDevice = reportService + "/userid/" + device;
        const Key key{Pick(contentCount), std::string(server::statistics::levels[Pick(3)])};
        const std::string node = fmt::format("n{}", Pick(nodeCount));
        const std::string nodeUrl =
            fmt::format("{}/db/users/Android/{}/{}.json?auth={}", address, device, node, deviceToken);
        const int kind = Pick(100);
        if (kind < 40) {
            const Json report = Report(key.first, key.second);
            const Json upload = Json::Of(
                {{"data", Json::Array{report}}, {"userId", device}, {"appType", "Android"}, {"date", "2024-05-01"}});
            const bool isAnswered =
                Send("POST", reportService, RestApiCallHelper::EscapeBody(upload.Dump())).status == 200;
            // Only the report is noted, not its lock. An unlock that was answered earlier must
            // still show after this upload, although the report itself says locked.
            Wrote(reports[key], report.Dump(), isAnswered);
            return isAnswered;
        }
        if (kind < 50) {
            const Json unlock = Json::Of({{"data", Json::Of({{"contentIndex", key.first},
                                                             {"level", key.second},
                                                             {"creationDateTime", "2024-05-01 03:00:00"},
                                                             {"isLocked", false}})}});
            const bool isAnswered = Send("PUT", ofDevice, unlock.Dump()).status == 200;
            // Noted even if there is no such report yet. Check then looks for the unlock once a
            // report with this key is there.
            Wrote(unlocks[key], "unlocked", isAnswered);
            return isAnswered;
        }
        if (kind < 53) {
            const bool isAnswered = Send("DELETE", ofDevice, "").status == 200;
            // One request removes every report of the device, so each part written so far gets the
            // same outcome: gone if it was answered, there or gone if it was cut short.
            for (auto* parts : {&reports, &unlocks}) {
                for (auto& [each, allowed] : *parts) Wrote(allowed, std::nullopt, isAnswered);
            }
            return isAnswered;
        }
        if (kind < 75) {
            const std::string body = Json::Of({{"data", Json::Of({{"sample", written}})},
                                               {"userId", device},
                                               {"appType", "Android"},
                                               {"date", "2024-05-01"}})
                                         .Dump();
            const bool isAnswered = Send("POST", address + "/prod/dragdata", body).status == 200;
            // Traces are added and not replaced, so a flag for each is enough and no list of
            // allowed values is kept.
            traces.emplace_back(body, isAnswered);
            return isAnswered;
        }
        if (kind < 93) {
            // The Korean text in the value checks that characters beyond ASCII come back whole as
            // well.
            const std::string value = Json::Of({{"count", written}, {"name", "이름 " + device}}).Dump();
            const bool isAnswered = Send("PUT", nodeUrl, value).status == 200;
            Wrote(nodes[node], value, isAnswered);
            return isAnswered;
        }
        const bool isAnswered = Send("DELETE", nodeUrl, "").status == 200;
        Wrote(nodes[node], std::nullopt, isAnswered);
        return isAnswered;
    }
};

/// The statistics of each lesson must be the sums over the reports that are there.
void CheckStatistics(const std::string& address, const std::vector<Json>& reports) {
    // Holds the count, the sum and the sum of the squares for each content, level and category.
    // The points 3 and 7 give 2, 10 and 58.
    std::map<std::string, std::array<double, 3>> expected;
    for (const Json& report : reports) {
        for (const Json& point : report["_points"].AsArray()) {
            auto& sums = expected[fmt::format("{} {} {}", report["__contentIndex"].AsInt(), report["__level"].AsText(),
                                              point["category"].AsText())];
            const double value = point["point"].AsDouble();
            sums[0] += 1;
            sums[1] += value;
            sums[2] += value * value;
        }
    }
    CurlHttp http;
    for (int content = 0; content < contentCount; ++content) {
        const auto call = http.Send({"GET",
                                     fmt::format("{}/prod/lessonreportdata/contentindex/{}", address, content),
                                     {{"X-API-KEY", apiKey}}});
        while (!call->response) http.Wait(100);
        const Json reply = Json::Parse(call->response->body);
        for (const Json& level : reply["data"].AsArray()) {
            for (const std::string_view category : server::statistics::categories) {
                const Json& sums = level[category];
                const std::string name = fmt::format("{} {} {}", content, level["level"].AsText(), category);
                const std::array<double, 3> found{sums["userCount"].AsDouble(), sums["sumOfPoint"].AsDouble(),
                                                  sums["sumOfPointSquare"].AsDouble()};
                // Comparing doubles for equality is sound here, since the points are small whole
                // numbers and their sums are exact. A category without points is not in the map
                // yet, and the lookup gives it zeros, which the server must then report too.
                if (found != expected[name]) {
                    throw std::runtime_error(fmt::format("the statistics of {} count {} children, of {} reports", name,
                                                         found[0], expected[name][0]));
                }
            }
        }
    }
}

struct Options {
    std::string server;
    int kills = 3;
    std::uint64_t seed = 1;
};

int Run(const Options& options) {
    char folderName[] = "/tmp/zendalo-server-kills-XXXXXX";
    if (!mkdtemp(folderName)) throw std::runtime_error("cannot make a folder");
    // Declared before the server, and so destroyed after it: the folder is removed only when the
    // process that writes into it has ended, on an early return as well.
    const struct Folder {
        std::string path;
        ~Folder() { files::Remove(path); }
    } folder{folderName};
    const std::string settingsFile = folder.path + "/server.json";
    const auto writeSettings = [&](int port) {
        files::Write(settingsFile,
                     Json::Of({{"apiKey", apiKey},
                               {"databaseToken", deviceToken},
                               {"operatorToken", operatorToken},
                               {"listen", fmt::format("127.0.0.1:{}", port)},
                               {"serverFolder", folder.path + "/server"},
                               {"catalogueFolder", folder.path + "/catalogue"}})
                         .Dump(),
                     files::Durability::Rebuildable);
    };
    // With port 0 the system picks a free one. The settings are then written again with the port
    // that the server printed, so that the restarted server listens on it and the clients' address
    // stays valid.
    writeSettings(0);
    std::deque<Client> clients;  // Which stay in place.
    for (int i = 0; i < clientCount; ++i) clients.emplace_back(i, options.seed);
    std::mt19937_64 random(options.seed);
    auto server = std::make_unique<ServerProcess>(options.server, settingsFile);
    const int port = server->port;
    const std::string address = fmt::format("http://127.0.0.1:{}", port);
    writeSettings(port);

    long checked = 0;
    for (int kill = 1; kill <= options.kills; ++kill) {
        // Half of the kills come in the first tenth of a second, the others in the first second and a half.
        const int milliseconds = std::uniform_int_distribution(0, random() % 2 ? 100 : 1500)(random);
        std::atomic<bool> isStopping = false;
        // One slot for each thread, read after the join, so no lock is needed.
        std::vector<long> answered(clientCount);
        std::vector<std::thread> threads;
        for (int i = 0; i < clientCount; ++i)
            threads.emplace_back([&, i] { answered[i] = clients[i].Run(address, isStopping); });
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        // The server is killed before the clients are told to stop. The other way round, they
        // would finish their writes first, and the kill would hit a server at rest.
        server->Stop(SIGKILL);
        isStopping = true;
        // The clients' notes have no lock, so all threads must have ended before Check reads them.
        for (std::thread& thread : threads) thread.join();

        try {
            // Starting at all is part of the check: the server has to open the store as the kill
            // left it and print its port again.
            server = std::make_unique<ServerProcess>(options.server, settingsFile);
            Sqlite file(folder.path + "/server/server.sqlite");
            const auto integrity = file.Run("PRAGMA integrity_check");
            if (std::get<std::string>(integrity.at(0).at(0)) != "ok") throw std::runtime_error("the store is damaged");
            // Filled anew after each kill by all the clients together, because the statistics run
            // over the reports of all devices.
            std::vector<Json> reports;
            for (Client& client : clients) client.Check(address, file, reports);
            CheckStatistics(address, reports);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "kill %d of %d, after %d ms: %s\n", kill, options.kills, milliseconds, error.what());
            return 1;
        }
        // Added only after the checks have passed, so the total in the last message covers writes
        // that were really looked for.
        for (const long count : answered) checked += count;
    }
    std::printf("%d kills under the load of %d clients; all %ld writes answered with 200 were there after them\n",
                options.kills, clientCount, checked);
    return 0;
}

}  // namespace
}  // namespace zendalo::testing

// A lost write gives exit code 1 through Run; a failure to set up, such as a server that does not
// start the first time, gives the same through the handler below.
int main(int argc, char** argv) try {
    zendalo::testing::Options options;
    CLI::App command("Kills the server under load, and checks that it kept every write that it answered.");
    command.add_option("--server", options.server, "The zendalo-server program")->required();
    command.add_option("--kills", options.kills);
    command.add_option("--seed", options.seed);
    CLI11_PARSE(command, argc, argv);
    return zendalo::testing::Run(options);
} catch (const std::exception& error) {
    std::fprintf(stderr, "zendalo-server-kills: %s\n", error.what());
    return 1;
}
