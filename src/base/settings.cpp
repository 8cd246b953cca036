#include "base/settings.h"

#include <sys/stat.h>

#include <cstdlib>

#include "base/files.h"
#include "base/text.h"

namespace zendalo {
namespace {

constexpr int secretLength = 40;

std::string UserFolder(const char* variable, const char* belowHome) {
    const char* chosen = std::getenv(variable);
    const char* home = std::getenv("HOME");
    return (chosen && *chosen ? chosen : std::string(home ? home : ".") + belowHome) + "/zendalo";
}

std::string OrDefaultFile(const std::string& path) {
    return path.empty() ? UserFolder("XDG_CONFIG_HOME", "/.config") + "/settings.json" : path;
}

bool IsWebAddress(const std::string& text) { return text.starts_with("http://") || text.starts_with("https://"); }

void Check(const Settings& settings) {
    const auto require = [](bool isGood, std::string_view key, std::string_view rule) {
        if (!isGood) throw JsonError(std::string(key) + ": must be " + std::string(rule));
    };
    require(settings.platform == "Android" || settings.platform == "iOS", "platform", R"("Android" or "iOS")");

    const auto colon = settings.listen.rfind(':');
    const int port = colon == std::string::npos ? -1 : ParseInt(settings.listen.substr(colon + 1)).value_or(-1);
    require(colon > 0 && port >= 0 && port <= 0xffff, "listen", "host:port");

    constexpr auto idCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    require(settings.deviceId.find_first_not_of(idCharacters) == std::string::npos, "deviceId",
            "letters, digits, - or _");
    require(settings.apiKey.find_first_of("\r\n") == std::string::npos, "apiKey", "one line");
    require(settings.publicAddress.empty() || (IsWebAddress(settings.publicAddress) && !settings.publicAddress.ends_with('/')),
            "publicAddress", "empty or an http or https address that does not end in /");
    require(settings.trustForwardedHeaders == "yes" || settings.trustForwardedHeaders == "no", "trustForwardedHeaders",
            R"("yes" or "no")");

    const Json all = ToJson(settings);
    for (const char* key : {"contentInfoHost", "lessonReportHost", "traceHost", "versionHost", "databaseUrl"}) {
        require(IsWebAddress(all[key].AsText()), key, "an http or https address");
    }
    for (const char* key : {"remoteConfigUrl", "ipInfoUrl", "analyticsUrl"}) {
        require(all[key].AsText().empty() || IsWebAddress(all[key].AsText()), key, "empty or an http or https address");
    }
}

}  // namespace

Settings Settings::Load(const std::string& path) {
    const std::string file = OrDefaultFile(path);
    Settings settings;
    try {
        if (!path.empty() || files::Exists(file)) {
            const Json json = Json::Parse(files::Read(file));
            json.AsObject();
            ReadJson(json, settings);
        }
        Check(settings);
    } catch (const JsonError& error) {
        throw std::runtime_error(file + ": " + error.what());
    }

    const std::string data = UserFolder("XDG_DATA_HOME", "/.local/share");
    const std::string programs = files::FolderOf(files::ExecutablePath());
    if (settings.dataFolder.empty()) settings.dataFolder = data + "/app";
    if (settings.serverFolder.empty()) settings.serverFolder = data + "/server";
    if (settings.resourcesFolder.empty()) settings.resourcesFolder = programs + "/resources";
    if (settings.catalogueFolder.empty()) settings.catalogueFolder = programs + "/catalogue";
    return settings;
}

void Settings::CreateIfMissing(const std::string& path) {
    const std::string file = OrDefaultFile(path);
    if (files::Exists(file)) return;
    const Json fresh = Json::Of({
        {"apiKey", RandomSecret(secretLength)},
        {"databaseToken", RandomSecret(secretLength)},
        {"operatorToken", RandomSecret(secretLength)},
        {"remoteConfigUrl", "http://127.0.0.1:8787/config"},
    });
    const mode_t usual = umask(S_IRWXG | S_IRWXO);
    files::Write(file, fresh.Dump(2) + "\n");
    umask(usual);
}

}  // namespace zendalo
