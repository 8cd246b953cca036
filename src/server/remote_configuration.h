#pragma once

#include <mutex>

#include "server/catalogue.h"

namespace zendalo::server {

/// The answer to a fetch: how many lessons the catalogue holds, of each kind and in each language. They are counted
/// once, and again only after something changed in the catalogue's folders. Any thread may ask.
class RemoteConfiguration {
public:
    explicit RemoteConfiguration(const Catalogue& catalogue);
    ~RemoteConfiguration();
    RemoteConfiguration(const RemoteConfiguration&) = delete;
    RemoteConfiguration& operator=(const RemoteConfiguration&) = delete;

    Json Answer(const Json& request);

private:
    const Catalogue& catalogue;
    std::mutex mutex;
    std::optional<Json> entries;
    int changes;  ///< Tells of changes in the watched folders.
    std::vector<int> watched;
    bool isWatching = false;

    /// Watches the catalogue's folder and those in it, two levels down. Returns false if any cannot be watched.
    bool Watch();
    bool HasChanged();
};

}  // namespace zendalo::server
