#pragma once

#include <optional>

#include "base/json.h"
#include "frame/constants.h"

namespace zendalo {

/// A reply of the content-info service: what a content consists of, and where its files are.
struct ContentInfo {
    int minAssetBundleVersion = 0;
    int storyLength = 0, questionLength = 0;
    std::map<std::string, std::string> url;  ///< By file name.
    std::map<std::string, DateTime> dateCreated;

    /// Nothing for an empty or malformed reply.
    static std::optional<ContentInfo> Parse(const std::string& reply);
    /// The address of the request, for the current platform and language.
    static std::string AddressFor(EduSessionType kind, int contentIndex);
    static std::string AddressOfEnding();

    /// The service dates that file later than the local copy at `path`, which must exist.
    bool IsNewerThan(const std::string& fileName, const std::string& path) const;
};

/// Where the videos lie in the app's data folder.
namespace videos {

/// "zendalo" or "ruvo".
std::string FilePrefix(EduSessionType kind);
std::string StoryFolder(EduSessionType kind, int contentIndex, const std::string& language);
/// These are for the current language.
std::string StoryPath(EduSessionType kind, int contentIndex, int storyIndex);
std::string EndingPath();

/// Deletes what older releases left behind.
void RemoveObsoleteEndingVideoPath();
void RemoveObsoleteVersionDirectories();
void RemoveObsoleteAnimationDirectory();

}  // namespace videos

}  // namespace zendalo
