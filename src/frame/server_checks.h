#pragma once

#include "base/date_time.h"
#include "frame/observers.h"

namespace zendalo {

/// The record of the version and time service.
struct AppVersionData {
    std::string version;
    std::string dateCurrent;
    std::string appType;
    bool forceUpdate = false;

    RECORD_FIELDS(version, dateCurrent, appType, forceUpdate)
};

/// Compares the device's clock with the server's. Chapters open by date, so progress waits for a confirmed clock.
class TimeCheckManager final : public NetworkReachabilityObserver {
public:
    enum class TimeCheckStatus { None, Checking, RightTime, UpdateRequired, CheckFailed };

    static constexpr int errorRangeMinute = 5;

    static inline Singleton<TimeCheckManager> Instance;
    static inline Static<TimeCheckStatus> status, pastStatus;

    static bool IsRightTime() { return status == TimeCheckStatus::RightTime; }
    static bool IsUpdateRequired() { return status == TimeCheckStatus::UpdateRequired; }
    static bool IsCheckFailed() { return status == TimeCheckStatus::CheckFailed; }
    static void NotificateUpdateRequired();

    /// Start it on this component, so that no caller's end can leave the status at Checking.
    Routine CheckCurrentUtcTimeFromServer();

private:
    bool isUpdateRequiredNotificationSubscribed = false;

    void OnCreate() override { Instance = this; }
    void UpdateObserver() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnCheckPassed();
};

/// Compares the installed version with the newest one. Once an update is required, that holds for the whole run.
class AppVersionCheckManager final : public NetworkReachabilityObserver {
public:
    enum class AppVersionCheckStatus { None, Checking, LatestVerison, UpdateRequired, CheckFailed };

    static inline Singleton<AppVersionCheckManager> Instance;
    static inline Static<AppVersionCheckStatus> status;

    static bool IsLatestVersion() { return status == AppVersionCheckStatus::LatestVerison; }
    static bool IsUpdateRequired() { return status == AppVersionCheckStatus::UpdateRequired; }
    static bool IsCheckFailed() { return status == AppVersionCheckStatus::CheckFailed; }
    /// Offers the store page.
    static void RequireUpdate();

    /// Start it on this component, so that no caller's end can leave the status at Checking.
    Routine CheckLatestAppVersion();

private:
    void OnCreate() override { Instance = this; }
    void UpdateObserver() override;
    void OnApplicationFocus(bool hasFocus) override;
};

/// The gate before a chapter or a report. A check that stops it has shown its own notice.
struct ContentGate {
    /// Whether an update or a clock correction is already known to be due; if so, shows that notice.
    static bool RefuseIfUpdateRequired();
    /// The above and then, when online, a version check and a clock check. Returns whether to go on.
    static Task<bool> Pass();
};

}  // namespace zendalo
