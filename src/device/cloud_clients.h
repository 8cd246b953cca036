#pragma once

#include "base/settings.h"
#include "device/analytics.h"
#include "device/clock.h"
#include "device/http.h"
#include "device/remote_config.h"

// Both clients keep their state in the data folder, and send nothing while their address is empty. They carry on
// from memory when that folder cannot be written.

namespace zendalo {

/// Activated values survive a restart.
class HttpRemoteConfig final : public RemoteConfig {
public:
    HttpRemoteConfig(const Settings& settings, Http& http);

    std::optional<std::string> GetValue(const std::string& key) const override;
    void SetDefaults(const Values& values) override { defaults = values; }
    void FetchAndActivate() override;
    void Poll() override;

private:
    Http& http;
    std::string url, folder;
    Values defaults, active;
    std::shared_ptr<HttpCall> fetch;

    void Activate(const Json& reply);
};

/// Events wait on disk until the service has taken them. When the queue is full the oldest gives way.
class HttpAnalytics final : public AnalyticsService {
public:
    static constexpr std::size_t maxQueued = 500, maxPerRequest = 25;
    static constexpr double retrySeconds = 60;

    HttpAnalytics(const Settings& settings, Http& http, const Clock& clock);

    void SetUserId(const std::string& id) override { userId = id; }
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name, const Json::Members& parameters) override;
    void ReportAppActivation() override { LogEvent("app_activation", {}); }
    void Poll() override;

private:
    Http& http;
    const Clock& clock;
    std::string url, folder, userId;
    Json properties = Json::Members();
    Json::Array events;
    std::shared_ptr<HttpCall> upload;
    std::size_t uploadingCount = 0;  ///< How many of the oldest events `upload` carries.
    std::optional<DateTime> failureTime;

    void FinishUpload(int status);
    void Save() const;
};

}  // namespace zendalo
