/*
 * Builds the JSON replies that tell the app which files to download for a lesson or an ending, and
 * resolves requested paths inside the content folder. A Listing gathers each file's address and
 * creation time under the app's name for it, and Finish adds the lengths and the minimum bundle
 * version. A lesson's counts come from its lesson.json. If a required file is absent the whole
 * reply is withheld, so the app gets no partial lesson.
 */
#include "server/catalogue.h"

#include <fmt/core.h>

#include <filesystem>

#include "base/files.h"
#include "base/text.h"

namespace zendalo::server {
namespace {

/// The "url" and "dateCreated" members of a reply.
class Listing {
public:
    // Keeps references to both strings, so they must outlive the listing.
    Listing(const std::string& folder, const std::string& fileAddress) : folder(folder), fileAddress(fileAddress) {}

    /// Lists a file under the name by which the app knows it. Returns whether it exists.
    bool Add(const std::string& name, const std::string& relativePath) {
        const std::string path = folder + "/" + relativePath;
        if (!files::Exists(path)) return false;
        // Each address becomes an object of its own in an array, while the dates are gathered as
        // members of a single object.
        urls.push_back(Json::Of({{name, fileAddress + "/" + relativePath}}));
        dates.emplace_back(name, files::CreationTime(path).Format("yyyy-MM-dd HH:mm:ss"));
        return true;
    }

    Json Finish(int storyLength, int questionLength) const {
        return Json::Of({
            {"minAssetBundleVersion", Catalogue::minAssetBundleVersion},
            {"storyLength", storyLength},
            {"questionLength", questionLength},
            {"url", urls},
            {"dateCreated", dates},
        });
    }

private:
    const std::string& folder;
    const std::string& fileAddress;
    Json::Array urls;
    Json::Members dates;
};

std::string BundleWordOf(const std::string& kind) {
    // "RuvoMath" gives "ruvomath" and "Math" gives "zendalomath".
    return (kind.starts_with("Ruvo") ? "" : "zendalo") + ToLowerAscii(kind);
}

}  // namespace

std::optional<Json> Catalogue::DescribeLesson(const Query& query, const std::string& kind,
                                              const std::string& number) const {
    const std::string lesson = kind + "/" + number;
    // No manifest means no such lesson, so the reply ends here before any other file is looked up.
    const std::optional<std::string> manifestText = ReadFile(lesson + "/lesson.json");
    if (!manifestText) return std::nullopt;
    const Json manifest = Json::Parse(*manifestText);
    const int storyLength = manifest["storyLength"].AsInt();

    Listing listing(folder, query.fileAddress);
    // For platform "ios", kind "Math" and number "3", Math/3/questions.zip is listed as
    // "ios_zendalomath_3".
    if (!listing.Add(fmt::format("{}_{}_{}", query.platform, BundleWordOf(kind), number), lesson + "/questions.zip"))
        return std::nullopt;
    for (int i = 0; i < storyLength; ++i) {
        // In the same lesson, story 0 in language "en" is the file Math/3/en_0.mp4, listed as
        // "zendalo_story_en_3_0.mp4". Indexes run from 0 to storyLength - 1.
        const std::string name = fmt::format("{}_story_{}_{}_{}.mp4", kind.starts_with("Ruvo") ? "ruvo" : "zendalo",
                                             query.language, number, i);
        if (!listing.Add(name, fmt::format("{}/{}_{}.mp4", lesson, query.language, i))) return std::nullopt;
    }
    // The app finds every gift bundle through whichever reply it got last, so each reply lists them all.
    for (const std::string& path : files::List(folder + "/Gifts", ".zip")) {
        const std::string name = std::filesystem::path(path).stem();
        // The result is ignored, so a gift that has just disappeared is left out without losing
        // the lesson.
        listing.Add(query.platform + "_" + name, "Gifts/" + name + ".zip");
    }
    return listing.Finish(storyLength, manifest["questionLength"].AsInt());
}

std::optional<Json> Catalogue::DescribeEnding(const Query& query) const {
    Listing listing(folder, query.fileAddress);
    // An ending has the same name on disk and in the app, and no stories or questions, hence the
    // two zeros.
    const std::string name = query.language + "_ending_v1.mp4";
    return listing.Add(name, "Ending/" + name) ? std::optional(listing.Finish(0, 0)) : std::nullopt;
}

std::optional<std::string> Catalogue::FindFile(const std::string& relativePath) const {
    std::error_code error;
    // The closing slash makes the prefix test below stop at a folder boundary: without it,
    // "/data/files2/a" would pass for "/data/files". On failure the path is empty and root would
    // be just "/", so the error is checked before root is used.
    const std::string root = std::filesystem::canonical(folder, error).string() + "/";
    if (error) return std::nullopt;
    // Resolves ".." and symbolic links before the prefix is compared, and fails for a path that
    // does not exist.
    std::string path = std::filesystem::canonical(root + relativePath, error);
    if (error || !path.starts_with(root) || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return path;
}

std::optional<std::string> Catalogue::ReadFile(const std::string& relativePath) const {
    const std::optional<std::string> path = FindFile(relativePath);
    return path ? std::optional(files::Read(*path)) : std::nullopt;
}

}  // namespace zendalo::server
