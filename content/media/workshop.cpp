#include "media/workshop.h"

#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>

#include "app/component_types.h"
#include "base/files.h"
#include "base/text.h"

namespace zendalo::content {
namespace {

Workshop workshop;

}  // namespace

void Workshop::Open(std::string sourceFolder, std::string cacheFolder) {
    workshop = {std::move(sourceFolder), std::move(cacheFolder)};
    files::CreateFolder(workshop.cacheFolder);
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
        fmt::format("{}/unfinished-{}-{}.{}", workshop.cacheFolder, gettid(), NameFor(recipe), extension);
    make(unfinished);
    std::filesystem::rename(unfinished, path);
    return path;
}

}  // namespace zendalo::content
