#pragma once

#include <functional>
#include <string>

namespace zendalo::content {

/// Where the builder reads its sources and keeps what it has made.
struct Workshop {
    std::string sourceFolder;  ///< The project's root.
    std::string cacheFolder;

    /// Call it before any recipe runs.
    static void Open(std::string sourceFolder, std::string cacheFolder);
};

/// A path below the project's root.
std::string SourcePath(const std::string& relative);

/// The path of a file that `make` writes, made only if the cache has none. `recipe` must say everything on which
/// the file's bytes depend. Safe from any thread.
std::string Cached(const std::string& recipe, const std::string& extension,
                   const std::function<void(const std::string& path)>& make);

/// A name for an asset that follows from its content, so that equal ones are stored once.
std::string NameFor(const std::string& recipe);

}  // namespace zendalo::content
