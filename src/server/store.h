#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "base/sqlite.h"

namespace zendalo::server {

/// The one SQLite file that holds everything the services keep, readable by the server's user alone. Any thread may
/// use it. Writes take turns on one connection; reads have connections of their own, so they never wait for a write.
class Store {
public:
    /// How long one write may hold the store, and how long a write waits for its turn, before it is refused.
    static constexpr double writeSeconds = 0.5, waitSeconds = 1;

    /// Makes the folder, the file and its tables where they are missing.
    explicit Store(const std::string& folder, double writeSeconds = Store::writeSeconds);
    ~Store();

    /// Runs `work` alone. When this returns its changes are on disk; when it throws there are none. Throws a Refusal
    /// with the status 503 when the work would hold the store too long or cannot have its turn soon.
    void Transact(const std::function<void(Sqlite&)>& work);

    /// The rows of one query, as the last write left them.
    std::vector<Sqlite::Row> Select(const char* sql, std::initializer_list<Sqlite::Value> parameters);

private:
    std::string path;
    double writeLimit;
    std::timed_mutex writing;
    Sqlite writer;
    std::mutex readersMutex;
    std::vector<std::unique_ptr<Sqlite>> idleReaders;
};

/// The longest JSON of a database value that is kept beside its path, in the table `leaves`, whose rows are its
/// search tree. A longer one lies in `long_values`, so that no search reads through it.
inline constexpr std::size_t longValueBytes = 200;

inline const std::string& TextOf(const Sqlite::Value& value) { return std::get<std::string>(value); }

}  // namespace zendalo::server
