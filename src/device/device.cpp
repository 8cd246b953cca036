/*
 * Holds the app's single Device and gives the rest of the code access to it through ThisDevice.
 * Construction clears leftover temporaries and opens the preferences before it registers the
 * object; destruction unregisters it.
 */
#include "device/device.h"

#include "base/files.h"
#include "base/text.h"

namespace zendalo {
namespace {

Device* current = nullptr;

/// Nothing else would ever remove a killed run's temporaries, and nothing of this run has written yet.
std::string PreferencesPathIn(const std::string& folder) {
    files::CreateFolder(folder);
    for (const std::string& path : files::Temporaries(folder)) files::Remove(path);
    return folder + "/preferences.db";
}

}  // namespace

// `preferences` is opened in the folder named by `settings`, so `settings` must stay declared
// before it.
Device::Device(Settings given, Clock& clock, System& system, Http& http, AnalyticsService& analytics,
               RemoteConfig& remoteConfig)
    : settings(std::move(given)),
      clock(clock),
      system(system),
      http(http),
      analytics(analytics),
      remoteConfig(remoteConfig),
      preferences(PreferencesPathIn(settings.dataFolder)) {
    // A throw here skips the destructor, so `current` goes on pointing to the first Device.
    if (current) throw std::logic_error("only one Device can exist at a time");
    current = this;
}

Device::~Device() { current = nullptr; }

std::string Device::AdvertisingId() {
    constexpr auto key = "installation_advertising_id";
    constexpr int length = 32;
    // Stored before it is returned, so later calls give the same value.
    if (!preferences.Has(key)) preferences.SetString(key, Sha256(RandomSecret(length)).substr(0, length));
    return preferences.GetString(key);
}

Device& ThisDevice() {
    if (!current) throw std::logic_error("no Device exists");
    return *current;
}

}  // namespace zendalo
