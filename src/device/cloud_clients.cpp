/*
 * Two HTTP clients, one for remote settings and one for usage events, that share small JSON files
 * in the data folder and one installation id. Neither blocks: a request is sent, and a later Poll
 * finds the response and applies it. Remote values replace the active set as a whole and are
 * written to disk. Events are saved as they are logged, sent in batches from the oldest, and
 * removed only once the service has accepted them or refused them for good.
 */
#include "device/cloud_clients.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "base/files.h"
#include "base/text.h"

namespace zendalo {
namespace {

constexpr auto configFile = "/remote_config.json", analyticsFile = "/analytics.json";

/// Null when the file is missing or damaged.
Json Recall(const std::string& path) try { return Json::Parse(files::Read(path)); } catch (const std::runtime_error&) {
    return {};
}

void Keep(const std::string& path, const Json& state) try {
    files::Write(path, state.Dump(), files::Durability::Rebuildable);
} catch (const std::system_error&) {
    return;  // A full disk must not stop a lesson for the sake of these.
}

/// 32 hexadecimal digits that name this installation.
std::string AppInstanceId(const std::string& folder) {
    constexpr int length = 32;
    const std::string path = folder + "/app_instance_id.json";
    // The stored id wins, so both clients send the same one on every run. If it cannot be stored,
    // each call makes a new one.
    if (const Json kept = Recall(path); kept.IsText()) return kept.AsText();
    const std::string id = Sha256(RandomSecret(length)).substr(0, length);
    Keep(path, id);
    return id;
}

HttpRequest JsonPost(const std::string& url, const Json& body) {
    return {"POST", url, {{"Content-Type", "application/json"}}, body.Dump()};
}

// Entries whose value is not text are left out, so GetValue falls back to the default for them.
RemoteConfig::Values TextsOf(const Json& entries) {
    RemoteConfig::Values values;
    if (!entries.IsObject()) return values;
    for (const auto& [key, value] : entries.AsObject()) {
        if (value.IsText()) values[key] = value.AsText();
    }
    return values;
}

}  // namespace

// `active` is read from a path built on `folder`, so `folder` must stay declared before it.
HttpRemoteConfig::HttpRemoteConfig(const Settings& settings, Http& http)
    : http(http),
      url(settings.remoteConfigUrl),
      folder(settings.dataFolder),
      active(TextsOf(Recall(folder + configFile))) {}

std::optional<std::string> HttpRemoteConfig::GetValue(const std::string& key) const {
    // An activated value hides the default of the same key.
    for (const Values* values : {&active, &defaults}) {
        if (values->contains(key)) return values->at(key);
    }
    return std::nullopt;
}

void HttpRemoteConfig::FetchAndActivate() {
    if (url.empty()) return;
    fetch = http.Send(JsonPost(url, Json::Of({{"app_id", "zendalo"}, {"app_instance_id", AppInstanceId(folder)}})));
}

void HttpRemoteConfig::Poll() {
    if (!fetch || !fetch->response) return;
    // Clears `fetch` as it takes the response, so one reply is applied once and later polls return
    // early.
    const HttpResponse response = *std::exchange(fetch, nullptr)->response;
    try {
        if (response.status == 200) Activate(Json::Parse(response.body));
    } catch (const JsonError&) {
        return;  // A failed fetch.
    }
}

void HttpRemoteConfig::Activate(const Json& reply) {
    const std::string& state = reply["state"].AsText();
    // With another state the values in use stay as they are.
    if (state != "UPDATE" && state != "NO_TEMPLATE" && state != "EMPTY_CONFIG") return;
    // Only UPDATE brings entries. The other two states leave this null, which empties the active
    // values and the stored file, so GetValue answers from the defaults alone.
    const Json entries = state == "UPDATE" ? reply["entries"] : Json();
    active = TextsOf(entries);
    Keep(folder + configFile, entries);
}

HttpAnalytics::HttpAnalytics(const Settings& settings, Http& http, const Clock& clock)
    : http(http), clock(clock), url(settings.analyticsUrl), folder(settings.dataFolder) {
    const Json kept = Recall(folder + analyticsFile);
    if (kept["events"].IsArray()) events = kept["events"].AsArray();
    if (kept["properties"].IsObject()) properties = kept["properties"];
}

void HttpAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (url.empty()) return;
    properties.Set(name, Json::Of({{"value", value}}));
    Save();
}

void HttpAnalytics::LogEvent(const std::string& name, const Json::Members& parameters) {
    if (url.empty()) return;
    // Dropping the oldest event may drop one that is being uploaded. With 500 queued and 25 on
    // their way, the count falls to 24, so that a successful upload removes those 24 and not an
    // event that was never sent.
    if (events.size() >= maxQueued) {
        events.erase(events.begin());
        if (uploadingCount > 0) --uploadingCount;
    }
    events.push_back(
        Json::Of({{"name", name}, {"params", parameters}, {"timestamp_micros", clock.UtcNow().milliseconds * 1000}}));
    Save();
}

void HttpAnalytics::Poll() {
    // Must come before the next check: it settles the finished upload, so the next batch can leave
    // in this same call.
    if (upload && upload->response) FinishUpload(std::exchange(upload, nullptr)->response->status);
    if (upload || events.empty() || url.empty()) return;
    // The distance, so that a clock set back does not silence the client.
    if (failureTime && std::abs(clock.UtcNow().SecondsSince(*failureTime)) < retrySeconds) return;

    // Takes at most 25 from the front, so 30 events go as 25 and then 5. They stay in `events`
    // meanwhile, and so on disk, and are sent again if the app is killed before the answer.
    uploadingCount = std::min(events.size(), maxPerRequest);
    Json body = Json::Of({{"app_instance_id", AppInstanceId(folder)}});
    if (!userId.empty()) body.Set("user_id", userId);
    body.Set("user_properties", properties);
    body.Set("events", Json::Array(events.begin(), events.begin() + std::ptrdiff_t(uploadingCount)));
    upload = http.Send(JsonPost(url, body));
}

void HttpAnalytics::FinishUpload(int status) {
    const auto count = std::ptrdiff_t(std::exchange(uploadingCount, 0));
    // Events that the service will never take would hold up all those behind them.
    const bool isRejectedForGood = status == 400 || status == 413;
    // Nothing is removed here: the same events go out again once `retrySeconds` have passed.
    if (status / 100 != 2 && !isRejectedForGood) {
        failureTime = clock.UtcNow();
        return;
    }
    failureTime.reset();
    // Events logged during the upload were added at the back, so the first `count` are still those
    // that were sent.
    events.erase(events.begin(), events.begin() + count);
    Save();
}

void HttpAnalytics::Save() const {
    Keep(folder + analyticsFile, Json::Of({{"properties", properties}, {"events", events}}));
}

}  // namespace zendalo
