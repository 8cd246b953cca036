#pragma once

#include <string>

#include "base/record.h"

namespace zendalo {

/// The flat settings file that the app and the server share. docs/settings.md describes every key.
struct Settings {
    std::string dataFolder;
    std::string resourcesFolder;
    std::string platform = "Android";
    std::string deviceId;
    std::string apiKey;
    std::string contentInfoHost = "http://127.0.0.1:8787";
    std::string lessonReportHost = "http://127.0.0.1:8787";
    std::string traceHost = "http://127.0.0.1:8787";
    std::string versionHost = "http://127.0.0.1:8787";
    std::string databaseUrl = "http://127.0.0.1:8787/db";
    std::string databaseToken;
    std::string remoteConfigUrl;
    std::string ipInfoUrl;
    std::string analyticsUrl;
    std::string adminWord;
    std::string recoveryCode = "tamsu";
    std::string storeUrl;
    std::string feedbackEmail, koreanFeedbackUrl, renewalStoreUrl;

    std::string listen = "127.0.0.1:8787";
    std::string serverFolder;
    std::string catalogueFolder;
    std::string operatorToken;
    std::string publicAddress;
    std::string trustForwardedHeaders = "no";

    RECORD_FIELDS(dataFolder, resourcesFolder, platform, deviceId, apiKey, contentInfoHost, lessonReportHost, traceHost,
                  versionHost, databaseUrl, databaseToken, remoteConfigUrl, ipInfoUrl, analyticsUrl, adminWord,
                  recoveryCode, storeUrl, feedbackEmail, koreanFeedbackUrl, renewalStoreUrl, listen, serverFolder,
                  catalogueFolder, operatorToken, publicAddress, trustForwardedHeaders)

    /// Throws a JsonError that names the first key whose value breaks its rule, and never a value.
    void Check() const;

    /// Reads and checks the file, and fills in the default folders. An empty path means the default file, which
    /// may be missing. Throws with a message that names the file and the key, never a value.
    static Settings Load(const std::string& path);

    /// Writes a private settings file with fresh random keys, unless one exists.
    static void CreateIfMissing(const std::string& path);
};

/// The version of this release, as the version service announces it.
inline constexpr std::string_view appVersion = "1.0.0";

}  // namespace zendalo
