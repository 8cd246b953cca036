/*
 * Finds, reads, checks and creates the JSON settings file. Load reads the file over the built-in
 * values, refuses unknown keys, runs Check and only then fills in the folders that are still
 * empty. CreateIfMissing writes a first file with fresh secrets. A broken rule travels as a
 * JsonError from Require up to Load, which puts the file's path in front of it.
 */
#include "base/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "base/files.h"
#include "base/text.h"

namespace zendalo {
namespace {

constexpr int secretLength = 40;

// An unset or empty variable falls back to HOME, and a missing HOME to the current folder. With
// HOME=/home/u and no XDG_CONFIG_HOME the settings folder is /home/u/.config/zendalo.
std::string UserFolder(const char* variable, const char* belowHome) {
    const char* chosen = std::getenv(variable);
    const char* home = std::getenv("HOME");
    return (chosen && *chosen ? chosen : std::string(home ? home : ".") + belowHome) + "/zendalo";
}

std::string OrDefaultFile(const std::string& path) {
    return path.empty() ? UserFolder("XDG_CONFIG_HOME", "/.config") + "/settings.json" : path;
}

bool IsWebAddress(const std::string& text) { return text.starts_with("http://") || text.starts_with("https://"); }

// The message is built from the key and the rule alone, so a secret value cannot end up in an
// error text.
void Require(bool isGood, std::string_view key, std::string_view rule) {
    if (!isGood) throw JsonError(std::string(key) + ": must be " + std::string(rule));
}

/// A misspelt key would otherwise leave its setting at the default without a word.
void RefuseUnknownKeys(const Json& file) {
    for (const auto& [key, value] : file.AsObject()) {
        bool isKnown = false;
        for (std::string_view names = Settings::fieldNames; !names.empty() && !isKnown;)
            isKnown = detail::TakeName(names) == key;
        Require(isKnown, key, "one of the keys in docs/settings.md");
    }
}

bool IsSecret(const std::string& text) {
    // The lambda takes unsigned char because std::isalnum is undefined for negative values, which
    // a plain char above 0x7f may be.
    return text.size() == secretLength && std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c); });
}

}  // namespace

void Settings::Check() const {
    const Settings& settings = *this;
    Require(settings.platform == "Android" || settings.platform == "iOS", "platform", R"("Android" or "iOS")");

    // The last colon separates host and port. "box:80" gives colon 3 and port 80. ":80" fails on
    // its empty host, while "box" and "box:x" leave the port at -1 and fail on that. Port 0
    // passes.
    const auto colon = settings.listen.rfind(':');
    const int port = colon == std::string::npos ? -1 : ParseInt(settings.listen.substr(colon + 1)).value_or(-1);
    Require(colon > 0 && port >= 0 && port <= 0xffff, "listen", "host:port");

    constexpr auto idCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    Require(settings.deviceId.find_first_not_of(idCharacters) == std::string::npos, "deviceId",
            "letters, digits, - or _");
    Require(settings.publicAddress.empty() || (IsWebAddress(settings.publicAddress) && !settings.publicAddress.ends_with('/')),
            "publicAddress", "empty or an http or https address that does not end in /");
    Require(settings.trustForwardedHeaders == "yes" || settings.trustForwardedHeaders == "no", "trustForwardedHeaders",
            R"("yes" or "no")");
    Require(settings.apiKey.empty() || IsSecret(settings.apiKey), "apiKey",
            "40 letters and digits, as --create-settings writes it");
    // Each device holds the other two, and this one reaches the whole database.
    Require(settings.operatorToken.empty() ||
                (settings.operatorToken != settings.apiKey && settings.operatorToken != settings.databaseToken),
            "operatorToken", "different from apiKey and databaseToken, which every device holds");

    // As JSON the fields can be looked up by key, so one loop applies a rule to several of them
    // and reports the right name.
    const Json all = ToJson(settings);
    for (const char* key : {"contentInfoHost", "lessonReportHost", "traceHost", "versionHost", "databaseUrl"}) {
        Require(IsWebAddress(all[key].AsText()), key, "an http or https address");
    }
    for (const char* key : {"remoteConfigUrl", "ipInfoUrl", "analyticsUrl"}) {
        Require(all[key].AsText().empty() || IsWebAddress(all[key].AsText()), key, "empty or an http or https address");
    }
}

Settings Settings::Load(const std::string& path) {
    const std::string file = OrDefaultFile(path);
    Settings settings;
    try {
        // A path that was given is read without looking first. Only the default file may be
        // absent, and then the built-in values stand and still go through Check.
        if (!path.empty() || files::Exists(file)) {
            const Json json = Json::Parse(files::Read(file));
            RefuseUnknownKeys(json);
            ReadJson(json, settings);
        }
        settings.Check();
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
    // Each secret is a separate draw, which keeps operatorToken different from the other two, as
    // Check demands.
    const Json fresh = Json::Of({
        {"apiKey", RandomSecret(secretLength)},
        {"databaseToken", RandomSecret(secretLength)},
        {"operatorToken", RandomSecret(secretLength)},
        {"remoteConfigUrl", "http://127.0.0.1:8787/config"},
    });
    // Group and others lose their access bits before the file is created, not after it. The mask
    // belongs to the whole process, so the usual one is put back.
    const mode_t usual = umask(S_IRWXG | S_IRWXO);
    files::Write(file, fresh.Dump(2) + "\n");
    umask(usual);
}

}  // namespace zendalo
