#pragma once

#include <functional>
#include <mutex>

#include "base/sqlite.h"

namespace zendalo::server {

/// The one SQLite file that holds everything the services keep. Any thread may use it.
class Store {
public:
    /// Makes the folder, the file and its tables where they are missing.
    explicit Store(const std::string& folder);

    /// Runs `work` alone. When this returns its changes are on disk; when it throws there are none.
    void Transact(const std::function<void(Sqlite&)>& work);

    /// The rows of one query.
    std::vector<Sqlite::Row> Select(const char* sql, std::initializer_list<Sqlite::Value> parameters);

private:
    std::mutex mutex;
    Sqlite file;
};

inline const std::string& TextOf(const Sqlite::Value& value) { return std::get<std::string>(value); }

}  // namespace zendalo::server
