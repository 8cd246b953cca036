/*
 * Turns replies of the content-info service into checked data and builds the service addresses and
 * local paths of a session's videos. Parse gives nothing or a complete ContentInfo, whose dates
 * IsNewerThan compares with local files. Story paths depend on the current asset bundle version
 * and language, so the same arguments lead elsewhere once either changes.
 */
#include "sessions/content_files.h"

#include <fmt/core.h>

#include "base/files.h"
#include "device/device.h"
#include "frame/application_controller.h"
#include "sessions/asset_bundle_manager.h"

namespace zendalo {
namespace {

constexpr int longestSession = 1000;

std::string ServiceAddress(const std::string& what) {
    return fmt::format("{}/prod/contentinfo/{}/{}/{}", ThisDevice().settings.contentInfoHost,
                       ApplicationController::PlatformWord(), ApplicationController::Language(), what);
}

std::string VersionFolder(int version) { return fmt::format("{}/Contents/Version/{:03}", DataFolder(), version); }
std::string EndingFolder() { return DataFolder() + "/Contents/Common/Ending"; }

}  // namespace

// One JsonError anywhere discards the whole reply, so a caller never gets a half-filled
// ContentInfo.
std::optional<ContentInfo> ContentInfo::Parse(const std::string& reply) {
    try {
        const Json json = Json::Parse(reply);
        const Json& data = json["data"];
        ContentInfo info{FromJson<int>(data["minAssetBundleVersion"]), FromJson<int>(data["storyLength"]),
                         FromJson<int>(data["questionLength"])};
        for (const Json& entry : data["url"].AsArray()) {
            for (const auto& [name, address] : entry.AsObject()) info.url[name] = address.AsText();
        }
        // A null dateCreated counts as no dates. A date that cannot be parsed drops just its own
        // entry, and IsNewerThan then answers false for that file.
        for (const auto& [name, text] :
             data["dateCreated"].IsNull() ? Json::Members() : data["dateCreated"].AsObject()) {
            if (const auto date = DateTime::Parse(FromJson<std::string>(text))) info.dateCreated[name] = *date;
        }
        // Lengths of 0 and 1000 pass; -1 or 1001 rejects the reply.
        if (std::min(info.storyLength, info.questionLength) < 0 ||
            std::max(info.storyLength, info.questionLength) > longestSession)
            return std::nullopt;
        return info;
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

std::string ContentInfo::AddressFor(EduSessionType kind, int contentIndex) {
    // Indexed by the numeric value of EduSessionType, so the order must follow that enum; at()
    // throws for a value past the end.
    constexpr std::array kinds{"StoryEdu", "GameEdu", "RuvoStoryEdu"};
    return ServiceAddress(fmt::format("{}/{:03}", kinds.at(static_cast<int>(kind)), contentIndex));
}

std::string ContentInfo::AddressOfEnding() { return ServiceAddress("Ending"); }

bool ContentInfo::IsNewerThan(const std::string& fileName, const std::string& path) const {
    const auto date = dateCreated.find(fileName);
    // A file without a date does not count as newer, nor does one with an equal time.
    return date != dateCreated.end() && date->second > files::CreationTime(path);
}

namespace videos {

std::string FilePrefix(EduSessionType kind) {
    return kind == EduSessionType::RuvoStoryEduSession ? Constants::filePrefixForRuvo : Constants::filePrefixForZendalo;
}

std::string StoryFolder(EduSessionType kind, int contentIndex, const std::string& language) {
    const char* folder =
        kind == EduSessionType::RuvoStoryEduSession ? Constants::dirNameForRuvo : Constants::dirNameForZendalo;
    return fmt::format("{}/Stories/{}/{}/{:03}", VersionFolder(AssetBundleManager::assetBundleVersion), folder,
                       language, contentIndex);
}

std::string StoryPath(EduSessionType kind, int contentIndex, int storyIndex) {
    const std::string language = ApplicationController::Language();
    // Content 7, story 0 ends in "_007_0.mp4": the content index is padded to three digits, the
    // story index is not.
    return fmt::format("{}/{}_story_{}_{:03}_{}.mp4", StoryFolder(kind, contentIndex, language), FilePrefix(kind),
                       language, contentIndex, storyIndex);
}

std::string EndingPath() {
    return fmt::format("{}/{}_ending_v1.mp4", EndingFolder(), ApplicationController::Language());
}

void RemoveObsoleteEndingVideoPath() {
    // The name EndingPath uses, the language followed by "_ending_v1", must stay out of this list,
    // or the current video would go too.
    for (const std::string& name :
         {std::string("ending"), std::string("ending_v1"), ApplicationController::Language() + "_ending"}) {
        files::Remove(EndingFolder() + "/" + name + ".mp4");
    }
}

void RemoveObsoleteVersionDirectories() {
    // With a current version of 3, folders 000, 001 and 002 go and 003 stays.
    for (int version = 0; version < AssetBundleManager::assetBundleVersion; ++version)
        files::Remove(VersionFolder(version));
}

void RemoveObsoleteAnimationDirectory() { files::Remove(DataFolder() + "/Contents/Weekday"); }

}  // namespace videos

}  // namespace zendalo
