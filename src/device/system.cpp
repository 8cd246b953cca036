/*
 * Answers the app's questions about a Linux machine from system files, environment variables and
 * libc calls, and leaves links and badges to external programs. The constructor gathers the device
 * facts once, so Facts() only returns a stored struct. IsOnline works from a cached answer that it
 * renews at intervals, unless the services run on this machine.
 */
#include "device/system.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <filesystem>

#include "base/files.h"
#include "base/iso_codes.h"
#include "base/process.h"
#include "base/text.h"

namespace zendalo {
namespace {

constexpr std::int64_t routeCheckInterval = 1000;

// A std::system_error becomes an empty string, which the callers take as the sign to use their own
// fallback.
std::string FirstLineOf(const char* path) {
    try {
        return Split(files::Read(path), '\n').front();
    } catch (const std::system_error&) {
        return {};
    }
}

std::string LanguageCode() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides. "ko_KR.UTF-8" is cut at the dot to
        // "ko_KR", then at the underscore to "ko".
        if (value && *value) return Split(Split(value, '.').front(), '_').front();
    }
    return {};
}

/// The same after a reinstall, without telling the services the machine's own id.
std::string DefaultUniqueId(const std::string& dataFolder) {
    constexpr int length = 32;
    std::string machine = FirstLineOf("/etc/machine-id");
    if (machine.empty()) {
        const std::string kept = dataFolder + "/machine-id";
        // Written only when absent, because a fresh random value at each start would give the
        // device a new id every time.
        if (!files::Exists(kept)) files::Write(kept, RandomSecret(length));
        machine = files::Read(kept);
    }
    return Sha256("zendalo device " + machine).substr(0, length);
}

bool IsLoopback(const std::string& url) {
    // Cut at its slashes, an address gives the scheme, an empty part, then the host with its port.
    // The url must therefore carry its scheme, or at(2) throws.
    const std::string host = Split(url, '/').at(2);
    // Only "localhost" needs the port cut off, as the other two tests look at the beginning alone.
    return host.starts_with("127.") || host.starts_with("[::1]") || Split(host, ':').front() == "localhost";
}

bool HasNetworkInterface() {
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return false;
    bool isFound = false;
    // The loop ends through isFound instead of returning, so that the list is freed on every path
    // after a successful getifaddrs.
    for (const ifaddrs* entry = all; entry && !isFound; entry = entry->ifa_next) {
        // ifa_addr may be null, so it is tested before the family is read.
        const bool hasAddress =
            entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
        isFound = hasAddress && (entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(all);
    return isFound;
}

}  // namespace

LinuxSystem::LinuxSystem(const Settings& settings, float dpi, std::function<void(bool)> setSleepAllowed)
    : dataFolder(settings.dataFolder),
      setSleepAllowed(std::move(setSleepAllowed)),
      areServicesLocal(IsLoopback(settings.versionHost)) {
    // Zeroed first, so the names read as empty strings if uname fails.
    utsname names{};
    uname(&names);
    const std::string product = FirstLineOf("/sys/class/dmi/id/product_name");
    facts = {
        .uniqueId = settings.deviceId.empty() ? DefaultUniqueId(dataFolder) : settings.deviceId,
        .model = product.empty() ? names.machine : product,
        .name = names.nodename,
        .operatingSystem = std::string(names.sysname) + " " + names.release,
        .languageCode = LanguageCode(),
        .languageName = iso_codes::EnglishNameOfLanguage(LanguageCode()),
        .appVersion = std::string(appVersion),
        .dpi = dpi,
    };
}

bool LinuxSystem::IsOnline() {
    if (areServicesLocal) return true;
    const std::int64_t now = DateTime::SystemUtcNow().milliseconds;
    // The absolute difference also renews the answer after the clock was set back; a plain one
    // would keep the old answer until the clock had caught up.
    if (std::abs(now - routeCheckMilliseconds) >= routeCheckInterval) {
        routeCheckMilliseconds = now;
        hasRoute = HasNetworkInterface();
    }
    return hasRoute;
}

std::int64_t LinuxSystem::FreeMegabytes() const {
    // Shifting by 20 bits divides the bytes by 1,048,576. std::filesystem::space throws when the
    // folder cannot be queried.
    return static_cast<std::int64_t>(std::filesystem::space(dataFolder).available >> 20);
}

void LinuxSystem::OpenUrl(const std::string& url) {
    if (url.empty()) return;  // The link is not set up on this installation.
    for (const std::string_view scheme : {"https://", "http://", "mailto:", "market://", "itms-apps://"}) {
        if (url.starts_with(scheme)) return Process::Launch({"xdg-open", url});
    }
    throw std::invalid_argument("only web, store and mail links are opened");
}

void LinuxSystem::SetBadge(int number) {
    // Without a session bus there is nobody to tell, so no process is started.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    Process::Launch({"gdbus", "emit", "--session", "--object-path", "/org/zendalo/App", "--signal",
                     "com.canonical.Unity.LauncherEntry.Update", "application://zendalo.desktop",
                     "{'count': <int64 " + std::to_string(number) + ">, 'count-visible': <" +
                         (number > 0 ? "true" : "false") + ">}"});
}

}  // namespace zendalo
