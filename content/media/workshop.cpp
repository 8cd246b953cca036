#include "media/workshop.h"

#include <fmt/core.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string_view>

#include "app/component_types.h"
#include "base/files.h"
#include "base/text.h"

namespace zendalo::content {
namespace {

Workshop workshop;

constexpr std::string_view unfinishedPrefix = "unfinished-";

/// A builder that was stopped, as `scripts/run` stops the one behind the app, leaves its half-made files. One is
/// dropped once the thread that made it is gone and nothing has written it for a minute, so that a builder running
/// beside this one, even where its threads cannot be seen, keeps its own.
void DropUnfinished(const std::string& folder) {
    namespace fs = std::filesystem;
    const auto idleSince = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(unfinishedPrefix)) continue;
        const std::size_t start = unfinishedPrefix.size();
        const std::optional<int> maker = ParseInt(std::string_view(name).substr(start, name.find('-', start) - start));
        if (!maker || *maker <= 0) continue;
        const bool makerIsGone = !fs::exists(fmt::format("/proc/{}", *maker), error) && !error;
        if (makerIsGone && entry.last_write_time(error) < idleSince && !error) fs::remove(entry.path(), error);
    }
}

}  // namespace

void Workshop::Open(std::string sourceFolder, std::string cacheFolder) {
    workshop = {std::move(sourceFolder), std::move(cacheFolder)};
    files::CreateFolder(workshop.cacheFolder);
    DropUnfinished(workshop.cacheFolder);
    RegisterComponentTypes();
}

std::string SourcePath(const std::string& relative) { return workshop.sourceFolder + "/" + relative; }

std::string NameFor(const std::string& recipe) {
    constexpr int digits = 20;
    return Sha256(recipe).substr(0, digits);
}

std::string Cached(const std::string& recipe, const std::string& extension,
                   const std::function<void(const std::string&)>& make) {
    std::string path = fmt::format("{}/{}.{}", workshop.cacheFolder, NameFor(recipe), extension);
    if (files::Exists(path)) return path;
    const std::string unfinished =
        fmt::format("{}/{}{}-{}.{}", workshop.cacheFolder, unfinishedPrefix, gettid(), NameFor(recipe), extension);
    make(unfinished);
    std::filesystem::rename(unfinished, path);
    return path;
}

}  // namespace zendalo::content
