#pragma once

#include "device/analytics.h"
#include "device/clock.h"
#include "device/dialogs.h"
#include "device/http.h"
#include "device/preferences.h"
#include "device/remote_config.h"
#include "device/system.h"

namespace zendalo {

/// Everything outside the app that the app can reach. One exists at a time; what it refers to must outlive it.
class Device {
public:
    /// Opens the preferences in the data folder, and clears away the temporaries that writes cut short by a killed
    /// run left there. Throws when that folder cannot be written.
    Device(Settings settings, Clock& clock, System& system, Http& http, AnalyticsService& analytics,
           RemoteConfig& remoteConfig);
    ~Device();

    const Settings settings;
    Clock& clock;
    System& system;
    Http& http;
    AnalyticsService& analytics;
    RemoteConfig& remoteConfig;
    Preferences preferences;
    Dialogs dialogs;

    /// A random value of this installation, made on first use.
    std::string AdvertisingId();
};

Device& ThisDevice();
inline Preferences& Prefs() { return ThisDevice().preferences; }
inline DateTime UtcNow() { return ThisDevice().clock.UtcNow(); }
inline DateTime LocalNow() { return ThisDevice().clock.LocalNow(); }
/// The app's private data folder.
inline const std::string& DataFolder() { return ThisDevice().settings.dataFolder; }

}  // namespace zendalo
