/*
 * Maps HTTP routes onto the services and turns their results and exceptions into JSON replies. A
 * handler reads path groups, headers and body from the Request, calls the catalogue, reports,
 * traces, database or configuration, and fills the Response; a Refusal thrown on the way becomes
 * the error reply. Reports, statistics, traces and the database share one Store. Construction
 * registers the routes, then binds, then starts serving, and destruction stops the serving first.
 */
#include "server/server.h"

#include "base/text.h"
#include "server/catalogue.h"
#include "server/lesson_reports.h"
#include "server/realtime_database.h"
#include "server/remote_configuration.h"
#include "server/replies.h"
#include "server/requests.h"
#include "server/statistics.h"
#include "server/traces.h"

namespace zendalo::server {
namespace {

// 262144 bytes. A body of exactly that size still passes, because BodyOf refuses only longer ones.
constexpr std::size_t maxSmallBodyBytes = 256 << 10;

/// Whether a Host header names a host, and maybe a port, and nothing else.
bool IsHostName(const std::string& host) {
    // Colons and brackets admit a port and IPv6 hosts. Slashes, spaces and "@" are left out, so a
    // header cannot add a path or a user name to the address that FileAddress builds.
    constexpr auto allowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:[]";
    return !host.empty() && host.size() <= 255 && host.find_first_not_of(allowed) == std::string::npos;
}

// Turns an empty optional into a 404, so the catalogue's lookups can report absence without
// knowing about HTTP. The optional is taken by value, hence the move out of it.
template <class T>
T Found(std::optional<T> thing) {
    if (!thing) throw Refusal(404, "not found");
    return std::move(*thing);
}

/// The body of a request, if it is no longer than that.
const std::string& BodyOf(const Request& request, std::size_t maxBytes) {
    // The reference returned points into the request and is good only as long as the request is.
    if (request.body.size() > maxBytes) throw Refusal(413, "the body is too large");
    return request.body;
}

/// The body of a request that holds one report at the most.
const std::string& SmallBody(const Request& request) { return BodyOf(request, maxSmallBodyBytes); }

/// A device may send a recovery request and mark it completed. The answer is the operators' alone, or whoever knew
/// another device's id could answer for it.
bool IsForDevicesToWrite(const NodePath& path, const Json& value) {
    // A path without keys would make at(0) throw. Write asks this only after PermittedNode has
    // confined a device's path to one device.
    const std::vector<std::string> keys = path.Keys();
    if (keys.at(0) != "recovery_info") return true;
    // Below "recovery_info", three keys name a whole request and a fourth, "state", names its
    // state alone. Other depths there are refused to devices.
    constexpr std::size_t ofRequest = 3;
    if (keys.size() == ofRequest + 1 && keys.back() == "state")
        return value == Json("requested") || value == Json("completed");
    // A null member passes too, so a device may leave out what it has nothing to say about.
    const auto isAsRequested = [&](std::string_view name, const Json& inRequest) {
        return value[name].IsNull() || value[name] == inRequest;
    };
    // The whole request may only be opened, not completed, in this form. For example, state
    // "requested" with weekdayContentsCount 0 passes, but with 5 it is refused, since a count
    // other than 0 belongs to the answer.
    return keys.size() == ofRequest && value["state"] == Json("requested") &&
           isAsRequested("weekdayContentsCount", 0) && isAsRequested("weekendContentsCount", 0) &&
           isAsRequested("availableSessionCount", 0) && isAsRequested("areAllCleared", true);
}

/// Settings that a server may start with: checked before anything is made or opened.
const Settings& Checked(const Settings& settings) {
    settings.Check();
    if (settings.apiKey.empty())
        throw std::runtime_error("apiKey: must be set; --create-settings writes a settings file with fresh keys");
    return settings;
}

// Rethrows the stored exception to sort it by type. Refusal derives from std::exception, so its
// handler must come first, or each refusal would be answered with a 500.
void ReplyToFailure(Response& response, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Refusal& refusal) {
        Reply(response, Json::Of({{"error", refusal.what()}}), refusal.status);
    } catch (const std::exception& error) {
        // The text may hold file paths, as the store's errors do, so it goes to the log and the
        // client gets a fixed message.
        std::fprintf(stderr, "zendalo-server: %s\n", error.what());
        Reply(response, Json::Of({{"error", "internal error"}}), 500);
    }
}

}  // namespace

class Server::Services {
public:
    // Set by Bind during construction and not changed afterwards, so Server::Port reads it without
    // a lock.
    int port = 0;

    Services(const Settings& settings, std::function<DateTime()> utcNow, const HttpLimits& limits, double writeSeconds)
        : apiKey(settings.apiKey),
          databaseToken(settings.databaseToken),
          operatorToken(settings.operatorToken),
          utcNow(std::move(utcNow)),
          catalogue(settings.catalogueFolder),
          store(settings.serverFolder, writeSeconds),
          http(limits, ReplyToFailure, [](Response& response, int status, const std::string& reason) {
              // Failures that arrive as a status and a reason, not as an exception, get the same
              // JSON form as a Refusal.
              Reply(response, Json::Of({{"error", reason}}), status);
          }) {
        ServeVersion();
        ServeCatalogue();
        ServeReports();
        ServeTraces();
        ServeDatabase();
        ServeConfiguration();
        // Bind has to come before the public address is put together, which uses the port really
        // bound. With port 0 in the settings and 40123 chosen by the system, clients are told
        // 40123.
        const std::string host = Bind(settings.listen);
        publicAddress =
            settings.publicAddress.empty() ? "http://" + host + ":" + std::to_string(port) : settings.publicAddress;
        // Only the exact word "yes" turns this on; any other text leaves the headers unused.
        trustsForwardedHeaders = settings.trustForwardedHeaders == "yes";
        // Comes last: the serving threads read the routes, publicAddress and
        // trustsForwardedHeaders without a lock, so all of them must be final by now.
        http.Start();
    }

    // The handlers hold `this`, so serving has to end while the members they use still exist.
    ~Services() { http.Stop(); }

private:
    // Members are constructed in the order of these declarations, whatever the initializer list
    // says. The store must stay above reports and database, and the catalogue above configuration,
    // because those are built from them.
    std::string apiKey, databaseToken, operatorToken;
    std::function<DateTime()> utcNow;
    Catalogue catalogue;
    Store store;
    LessonReports reports{store};
    RealtimeDatabase database{store};
    RemoteConfiguration configuration{catalogue};
    std::string publicAddress;
    bool trustsForwardedHeaders = false;
    HttpFront http;

    // Wraps a handler so that it runs only after the key has matched. A missing header gives 401
    // and a wrong key 403. The result holds `this` and must not outlive the Services.
    HttpFront::Handler WithKey(HttpFront::Handler handler) const {
        return [this, handler = std::move(handler)](const Request& request, Response& response) {
            // An empty key is a key, and a wrong one.
            if (!request.HasHeader("X-API-KEY")) throw Refusal(401, "the X-API-KEY header is missing");
            if (!MatchesSecret(request.Header("X-API-KEY"), apiKey)) throw Refusal(403, "the key is wrong");
            handler(request, response);
        };
    }

    void ServeVersion() {
        // Group 1 is the platform as the path spells it and goes back unchanged as appType. The
        // time is UTC, from the clock given to the constructor.
        http.Get("/prod/zendaloapp/version/(Android|iOS)", WithKey([this](const Request& request, Response& response) {
                     ReplyWithData(response, Json::Of({
                                                 {"version", appVersion},
                                                 {"dateCurrent", utcNow().Format("yyyy-MM-dd HH:mm:ss")},
                                                 {"appType", request.matches.str(1)},
                                                 {"forceUpdate", false},
                                             }));
                 }));
    }

    /// Where clients find the files: the public address, or behind a trusted proxy where the client reached it.
    std::string FileAddress(const Request& request) const {
        // A Host that is empty, too long or has other characters falls back to the public address,
        // even when forwarded headers are trusted.
        const std::string host = request.Header("Host");
        if (!trustsForwardedHeaders || !IsHostName(host)) return publicAddress + "/files";
        // Any other value of the header, or none, gives plain http.
        return (request.Header("X-Forwarded-Proto") == "https" ? "https://" : "http://") + host + "/files";
    }

    void ServeCatalogue() {
        // The prefix holds groups 1 and 2, platform and language, so the groups that a route
        // appends start at 3. Adding a group here would shift them all.
        const std::string prefix = "/prod/contentinfo/(android|ios)/(korean|english|khmer)/";
        // The handlers below copy this lambda, since they outlive the function.
        const auto queryOf = [this](const Request& request) {
            return Catalogue::Query{request.matches.str(1), request.matches.str(2), FileAddress(request)};
        };
        // The number has exactly three digits: lesson 7 is asked for as 007.
        http.Get(prefix + R"((StoryEdu|GameEdu|RuvoStoryEdu)/(\d{3}))",
                 WithKey([=, this](const Request& request, Response& response) {
                     ReplyWithData(response, Found(catalogue.DescribeLesson(queryOf(request), request.matches.str(3),
                                                                            request.matches.str(4))));
                 }));
        http.Get(prefix + "Ending", WithKey([=, this](const Request& request, Response& response) {
                     ReplyWithData(response, Found(catalogue.DescribeEnding(queryOf(request))));
                 }));
        // Not wrapped in WithKey: the app's DownloadFile passes only an address to its fetch. A
        // name that the catalogue does not know and a file that cannot be sent get the same 404.
        http.Get(R"(/files/([\w./]{1,200}))", [this](const Request& request, Response& response) {
            if (!ReplyWithFile(request, response, Found(catalogue.FindFile(request.matches.str(1)))))
                throw Refusal(404, "not found");
        });
    }

    void ServeReports() {
        const std::string service = "/prod/lessonreportdata", ofDevice = service + "/userid/([^/]*)";
        http.Post(service, WithKey([this](const Request& request, Response& response) {
                      // The size limit applies to the body as sent, before the escapes are undone.
                      // Unlike this one, the PUT below takes plain JSON.
                      reports.Add(ParseBody(Unescape(SmallBody(request))));
                      ReplyWithData(response, {});
                  }));
        http.Get(ofDevice, WithKey([this](const Request& request, Response& response) {
                     // DeviceId takes and returns a reference, and str(1) is a temporary that ends
                     // with this statement. Copy the result if it must live longer.
                     ReplyWithData(response, reports.Of(DeviceId(request.matches.str(1))));
                 }));
        http.Put(ofDevice, WithKey([this](const Request& request, Response& response) {
                     reports.Unlock(DeviceId(request.matches.str(1)), ParseBody(SmallBody(request)));
                     ReplyWithData(response, {});
                 }));
        http.Delete(ofDevice, WithKey([this](const Request& request, Response& response) {
                        reports.RemoveAll(DeviceId(request.matches.str(1)));
                        ReplyWithData(response, {});
                    }));
        // Nine digits make 999999999 at the most, which fits an int, so value() finds a number.
        http.Get(service + R"(/contentindex/(\d{1,9}))", WithKey([this](const Request& request, Response& response) {
                     ReplyWithData(response, statistics::Of(store, ParseInt(request.matches.str(1)).value()));
                 }));
    }

    void ServeTraces() {
        http.Post("/prod/dragdata", WithKey([this](const Request& request, Response& response) {
                      // Passes the body on untouched, because AddTraces takes its digest from the
                      // exact bytes.
                      AddTraces(store, request.body);
                      ReplyWithData(response, {});
                  }));
    }

    /// The node that a request names, if its token reaches it, and whether it is the operators' token.
    std::pair<NodePath, bool> PermittedNode(const Request& request) const {
        const std::string token = request.Param("auth");
        // The operators' token reaches every path, the devices' token only paths within one
        // device. The token is judged before the path is parsed.
        const bool isOperator = MatchesSecret(token, operatorToken), isDevice = MatchesSecret(token, databaseToken);
        if (!isOperator && !isDevice) throw Refusal(401, "the token is missing or wrong");
        NodePath path = NodePath::Parse(request.matches.str(1));
        if (!isOperator && !path.BelongsToOneDevice()) throw Refusal(401, "the token does not reach this path");
        return {std::move(path), isOperator};
    }

    // PUT and DELETE both end here, so the rule on what devices may write has one place.
    Json Write(const Request& request, const Json& value) {
        const auto [path, isOperator] = PermittedNode(request);
        if (!isOperator && !IsForDevicesToWrite(path, value))
            throw Refusal(401, "the token cannot write this value here");
        return database.Write(path, value);
    }

    void ServeDatabase() {
        using enum RealtimeDatabase::Priorities;
        // [\s\S] also matches line breaks, which a dot would not, and the star admits an empty
        // path.
        const std::string node = R"(/db/([\s\S]*)\.json)";
        http.Get(node, [this](const Request& request, Response& response) {
            const bool isExport = request.Param("format") == "export";
            // PermittedNode is evaluated as an argument, so a refusal is thrown before anything is
            // read.
            Reply(response, database.Read(PermittedNode(request).first, isExport ? Shown : Hidden));
        });
        http.Put(node, [this](const Request& request, Response& response) {
            PermittedNode(request);  // A wrong token or path is refused before the body is looked at.
            Reply(response, Write(request, ParseBody(BodyOf(request, RealtimeDatabase::maxBodyBytes))));
        });
        // A delete is a write of an empty Json. It is neither "requested" nor "completed", so
        // under "recovery_info" only the operators' token can delete.
        http.Delete(node, [this](const Request& request, Response& response) { Reply(response, Write(request, {})); });
    }

    void ServeConfiguration() {
        http.Post("/config", [this](const Request& request, Response& response) {
            Reply(response, configuration.Answer(ParseBody(SmallBody(request))));
        });
    }

    /// Returns the host of the address.
    std::string Bind(const std::string& address) try {
        // Splits at the last colon, since an IPv6 host has colons of its own: "[::1]:8080" gives
        // "[::1]" and 8080.
        std::string host = address.substr(0, address.rfind(':'));
        port = http.Bind(host, ParseInt(address.substr(host.size() + 1)).value());
        return host;
    } catch (const std::runtime_error& error) {
        // Names the setting at fault. The handler of a function try block sees the parameter but
        // not the local `host`.
        throw std::runtime_error("listen: cannot listen on " + address + ": " + error.what());
    }
};

// Checked runs while the arguments are evaluated, so bad settings throw before Services opens the
// store or binds.
Server::Server(const Settings& settings, std::function<DateTime()> utcNow, const HttpLimits& limits,
               double writeSeconds)
    : services(std::make_unique<Services>(Checked(settings), std::move(utcNow), limits, writeSeconds)) {}
// Defaulted here and not in the header, because unique_ptr needs the complete Services to destroy
// it.
Server::~Server() = default;

int Server::Port() const { return services->port; }

}  // namespace zendalo::server
