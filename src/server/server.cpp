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

using httplib::Request;
using httplib::Response;

constexpr std::size_t maxBodyBytes = 16 << 20;
constexpr std::size_t maxSmallBodyBytes = 256 << 10;

/// Where the client reached us, which behind a proxy is not where we listen.
std::string OwnAddress(const Request& request) {
    return (request.get_header_value("X-Forwarded-Proto") == "https" ? "https://" : "http://") +
           request.get_header_value("Host");
}

template <class T>
T Found(std::optional<T> thing) {
    if (!thing) throw Refusal(404, "not found");
    return std::move(*thing);
}

/// The body of a request, if it is no longer than that.
const std::string& BodyOf(const Request& request, std::size_t maxBytes) {
    if (request.body.size() > maxBytes) throw Refusal(413, "the body is too large");
    return request.body;
}

/// The body of a request that holds one report at the most.
const std::string& SmallBody(const Request& request) { return BodyOf(request, maxSmallBodyBytes); }

/// A device may send a recovery request and mark it completed. The answer is the operators' alone, or whoever knew
/// another device's id could answer for it.
bool IsForDevicesToWrite(const NodePath& path, const Json& value) {
    const std::vector<std::string> keys = path.Keys();
    if (keys.at(0) != "recovery_info") return true;
    constexpr std::size_t ofRequest = 3;
    if (keys.size() == ofRequest + 1 && keys.back() == "state")
        return value == Json("requested") || value == Json("completed");
    const auto isAsRequested = [&](std::string_view name, const Json& inRequest) {
        return value[name].IsNull() || value[name] == inRequest;
    };
    return keys.size() == ofRequest && value["state"] == Json("requested") &&
           isAsRequested("weekdayContentsCount", 0) && isAsRequested("weekendContentsCount", 0) &&
           isAsRequested("availableSessionCount", 0) && isAsRequested("areAllCleared", true);
}

/// The library holds a body to the size limit only if it is sent plain, with its length.
httplib::Server::HandlerResponse RefuseUnboundedBody(const Request& request, Response&) {
    const bool needsLength = request.method != "GET" && request.method != "HEAD" && request.method != "DELETE";
    if (request.has_header("Transfer-Encoding") || (needsLength && !request.has_header("Content-Length")))
        throw Refusal(411, "the Content-Length header is missing");
    if (request.has_header("Content-Encoding")) throw Refusal(415, "the body must not be compressed");
    return httplib::Server::HandlerResponse::Unhandled;
}

/// Settings that a server may start with: checked before anything is made or opened.
const Settings& Checked(const Settings& settings) {
    settings.Check();
    if (settings.apiKey.empty())
        throw std::runtime_error("apiKey: must be set; --create-settings writes a settings file with fresh keys");
    return settings;
}

void ReplyToFailure(const Request&, Response& response, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Refusal& refusal) {
        Reply(response, Json::Of({{"error", refusal.what()}}), refusal.status);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zendalo-server: %s\n", error.what());
        Reply(response, Json::Of({{"error", "internal error"}}), 500);
    }
}

}  // namespace

class Server::Services {
public:
    int port = 0;

    Services(const Settings& settings, std::function<DateTime()> utcNow)
        : apiKey(settings.apiKey),
          databaseToken(settings.databaseToken),
          operatorToken(settings.operatorToken),
          utcNow(std::move(utcNow)),
          catalogue(settings.catalogueFolder),
          store(settings.serverFolder) {
        http.set_pre_routing_handler(RefuseUnboundedBody);
        http.set_payload_max_length(maxBodyBytes);
        http.set_keep_alive_max_count(1);  // An idle connection would hold one of the few worker threads.
        http.set_tcp_nodelay(true);
        http.set_exception_handler(ReplyToFailure);
        http.set_error_handler([](const Request&, Response& response) {
            if (response.body.empty())
                Reply(response, Json::Of({{"error", "the request cannot be served"}}), response.status);
        });
        ServeVersion();
        ServeCatalogue();
        ServeReports();
        ServeTraces();
        ServeDatabase();
        ServeConfiguration();
        Listen(settings.listen);
    }

    ~Services() {
        http.stop();
        listener.join();
    }

private:
    std::string apiKey, databaseToken, operatorToken;
    std::function<DateTime()> utcNow;
    Catalogue catalogue;
    Store store;
    LessonReports reports{store};
    RealtimeDatabase database{store};
    httplib::Server http;
    std::thread listener;

    httplib::Server::Handler WithKey(httplib::Server::Handler handler) const {
        return [this, handler = std::move(handler)](const Request& request, Response& response) {
            if (!request.has_header("X-API-KEY")) throw Refusal(401, "the X-API-KEY header is missing");
            if (!MatchesSecret(request.get_header_value("X-API-KEY"), apiKey)) throw Refusal(403, "the key is wrong");
            handler(request, response);
        };
    }

    void ServeVersion() {
        http.Get("/prod/zendaloapp/version/(Android|iOS)", WithKey([this](const Request& request, Response& response) {
                     ReplyWithData(response, Json::Of({
                                                 {"version", appVersion},
                                                 {"dateCurrent", utcNow().Format("yyyy-MM-dd HH:mm:ss")},
                                                 {"appType", request.matches.str(1)},
                                                 {"forceUpdate", false},
                                             }));
                 }));
    }

    void ServeCatalogue() {
        const std::string prefix = "/prod/contentinfo/(android|ios)/(korean|english|khmer)/";
        const auto queryOf = [](const Request& request) {
            return Catalogue::Query{request.matches.str(1), request.matches.str(2), OwnAddress(request) + "/files"};
        };
        http.Get(prefix + R"((StoryEdu|GameEdu|RuvoStoryEdu)/(\d{3}))",
                 WithKey([=, this](const Request& request, Response& response) {
                     ReplyWithData(response, Found(catalogue.DescribeLesson(queryOf(request), request.matches.str(3),
                                                                            request.matches.str(4))));
                 }));
        http.Get(prefix + "Ending", WithKey([=, this](const Request& request, Response& response) {
                     ReplyWithData(response, Found(catalogue.DescribeEnding(queryOf(request))));
                 }));
        http.Get(R"(/files/([\w./]{1,200}))", [this](const Request& request, Response& response) {
            response.set_content(Found(catalogue.ReadFile(request.matches.str(1))), "application/octet-stream");
        });
    }

    void ServeReports() {
        const std::string service = "/prod/lessonreportdata", ofDevice = service + "/userid/([^/]*)";
        http.Post(service, WithKey([this](const Request& request, Response& response) {
                      reports.Add(ParseBody(Unescape(SmallBody(request))));
                      ReplyWithData(response, {});
                  }));
        http.Get(ofDevice, WithKey([this](const Request& request, Response& response) {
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
        http.Get(service + R"(/contentindex/(\d{1,9}))", WithKey([this](const Request& request, Response& response) {
                     ReplyWithData(response, statistics::Of(store, ParseInt(request.matches.str(1)).value()));
                 }));
    }

    void ServeTraces() {
        http.Post("/prod/dragdata", WithKey([this](const Request& request, Response& response) {
                      AddTraces(store, request.body);
                      ReplyWithData(response, {});
                  }));
    }

    /// The node that a request names, if its token reaches it, and whether it is the operators' token.
    std::pair<NodePath, bool> PermittedNode(const Request& request) const {
        const std::string token = request.get_param_value("auth");
        const bool isOperator = MatchesSecret(token, operatorToken), isDevice = MatchesSecret(token, databaseToken);
        if (!isOperator && !isDevice) throw Refusal(401, "the token is missing or wrong");
        NodePath path = NodePath::Parse(request.matches.str(1));
        if (!isOperator && !path.BelongsToOneDevice()) throw Refusal(401, "the token does not reach this path");
        return {std::move(path), isOperator};
    }

    Json Write(const Request& request, const Json& value) {
        const auto [path, isOperator] = PermittedNode(request);
        if (!isOperator && !IsForDevicesToWrite(path, value))
            throw Refusal(401, "the token cannot write this value here");
        return database.Write(path, value);
    }

    void ServeDatabase() {
        using enum RealtimeDatabase::Priorities;
        const std::string node = R"(/db/([\s\S]*)\.json)";
        http.Get(node, [this](const Request& request, Response& response) {
            const bool isExport = request.get_param_value("format") == "export";
            Reply(response, database.Read(PermittedNode(request).first, isExport ? Shown : Hidden));
        });
        http.Put(node, [this](const Request& request, Response& response) {
            PermittedNode(request);  // A wrong token or path is refused before the body is looked at.
            Reply(response, Write(request, ParseBody(BodyOf(request, RealtimeDatabase::maxBodyBytes))));
        });
        http.Delete(node, [this](const Request& request, Response& response) { Reply(response, Write(request, {})); });
    }

    void ServeConfiguration() {
        http.Post("/config", [this](const Request& request, Response& response) {
            Reply(response, RemoteConfiguration(catalogue, ParseBody(SmallBody(request))));
        });
    }

    void Listen(const std::string& address) {
        const std::string host = address.substr(0, address.rfind(':'));
        port = ParseInt(address.substr(host.size() + 1)).value();
        // The library's default would let a second server share the port, and with it half the requests.
        http.set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        const bool isBound = port == 0 ? (port = http.bind_to_any_port(host)) > 0 : http.bind_to_port(host, port);
        if (!isBound) throw std::runtime_error("listen: cannot listen on " + address);
        listener = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::yield();  // A stop before this would be lost.
    }
};

Server::Server(const Settings& settings, std::function<DateTime()> utcNow)
    : services(std::make_unique<Services>(Checked(settings), std::move(utcNow))) {}
Server::~Server() = default;

int Server::Port() const { return services->port; }

}  // namespace zendalo::server
