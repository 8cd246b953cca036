#pragma once

#include <atomic>
#include <map>

#include "device/device.h"
#include "support/faults.h"

// The controllable forms of the device layer.

namespace zendalo::testing {

/// A folder that is removed with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;

    const std::string path;
};

class VirtualClock final : public Clock {
public:
    /// A Wednesday, at noon in the clock's zone.
    static inline const DateTime start = DateTime::Of(2024, 5, 1, 3);
    static constexpr double zoneSeconds = 9 * 60 * 60;

    /// How far the device's clock is ahead of the true time, which the server keeps.
    std::atomic<double> errorSeconds = 0;

    void Advance(double seconds) { elapsed = elapsed + seconds; }
    DateTime TrueNow() const { return start.PlusSeconds(elapsed); }

    DateTime UtcNow() const override { return TrueNow().PlusSeconds(errorSeconds); }
    DateTime ToLocal(DateTime utc) const override { return utc.PlusSeconds(zoneSeconds); }
    DateTime ToUtc(DateTime local) const override { return local.PlusSeconds(-zoneSeconds); }

private:
    std::atomic<double> elapsed = 0;
};

class FakeSystem final : public System {
public:
    DeviceFacts facts{.uniqueId = "test-device",
                      .model = "Test Model",
                      .name = "Test Name",
                      .operatingSystem = "Test OS",
                      .languageCode = "en",
                      .languageName = "English",
                      .appVersion = std::string(appVersion),
                      .dpi = 160};
    bool isOnline = true;
    std::int64_t freeMegabytes = 10'000;
    std::vector<std::string> openedUrls;
    int badge = -1;

    const DeviceFacts& Facts() const override { return facts; }
    bool IsOnline() override { return isOnline; }
    std::int64_t FreeMegabytes() const override { return freeMegabytes; }
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
    void SetScreenSleepAllowed(bool) override {}
    void SetBadge(int number) override { badge = number; }
    void CancelPendingNotifications() override {}
};

/// Real HTTP in which every request takes exactly one frame, and which a test can meddle with.
class LockstepHttp final : public Http {
public:
    LockstepHttp(System& system, const VirtualClock& clock) : system(system), clock(clock) {}

    std::vector<HttpRequest> sent;
    /// Sees each reply before the app does, and may change it.
    std::function<void(const HttpRequest&, HttpResponse&)> meddle;
    /// The true answers of services that the server does not have, by address. Faults spoil them as they spoil the
    /// server's.
    std::map<std::string, HttpResponse> standIns;

    /// From now on, each request to an address that holds `part` meets `fault`; with a method, only those of that
    /// method. A stalled request ends as CurlHttp ends it, once the clock has gone on for
    /// CurlHttp::defaultStallSeconds, even if it is mended since.
    void Break(std::string part, Fault fault, std::string method = "") {
        broken = {std::move(part), std::move(method), fault};
    }
    void Mend() { broken.reset(); }

    std::shared_ptr<HttpCall> Send(HttpRequest request) override;
    void Poll() override;
    /// The wall-clock seconds that Poll has waited for the server since this was last called. A real client waits
    /// on a thread of its own, so they are no part of the app's frame.
    double TakeWaitedSeconds() { return std::exchange(waitedSeconds, 0); }

private:
    double waitedSeconds = 0;
    System& system;
    const VirtualClock& clock;
    CurlHttp real;
    std::vector<std::pair<HttpRequest, std::weak_ptr<HttpCall>>> waiting;
    struct Broken {
        std::string part, method;
        Fault fault;
    };
    std::optional<Broken> broken;
    std::vector<std::pair<DateTime, std::weak_ptr<HttpCall>>> stalled;  ///< Since when.

    std::optional<Fault> FaultOf(const HttpRequest& request) const;
};

class RecordedAnalytics final : public AnalyticsService {
public:
    std::vector<std::pair<std::string, Json>> events;
    std::map<std::string, std::string> properties;

    void SetUserProperty(const std::string& name, const std::string& value) override { properties[name] = value; }
    void LogEvent(const std::string& name, const Json::Members& parameters) override {
        events.emplace_back(name, parameters);
    }

    /// The parameters of each event of that name.
    std::vector<Json> Named(std::string_view name) const;
};

class FakeRemoteConfig final : public RemoteConfig {
public:
    std::map<std::string, std::string> values;

    std::optional<std::string> GetValue(const std::string& key) const override {
        return values.contains(key) ? std::optional(values.at(key)) : std::nullopt;
    }
};

}  // namespace zendalo::testing
