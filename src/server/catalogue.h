#pragma once

#include <optional>

#include "base/json.h"

namespace zendalo::server {

/// The built lessons: static files in <folder>/<kind>/<number>/, each with a lesson.json, and <folder>/Ending/.
/// The folder is read anew for each request, so lessons can be added while the server runs.
class Catalogue {
public:
    /// The oldest bundle version of an app that can play these lessons.
    static constexpr int minAssetBundleVersion = 33;

    explicit Catalogue(std::string folder) : folder(std::move(folder)) {}

    struct Query {
        std::string platform, language;
        std::string fileAddress;  ///< Below which the files are served.
    };

    /// What the content-info service answers. Nothing when there is no such lesson in that language.
    std::optional<Json> DescribeLesson(const Query& query, const std::string& kind, const std::string& number) const;
    std::optional<Json> DescribeEnding(const Query& query) const;

    /// Where the file is, or nothing for a path that is not a file inside the folder, whatever dots or links it is
    /// made of.
    std::optional<std::string> FindFile(const std::string& relativePath) const;
    std::optional<std::string> ReadFile(const std::string& relativePath) const;

    const std::string& Folder() const { return folder; }

private:
    std::string folder;
};

}  // namespace zendalo::server
