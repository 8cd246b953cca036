/*
 * Makes and opens the SQLite file and shares it among threads. The constructor secures the file,
 * then creates the tables and updates the layout in one transaction. Transact lends the single
 * writer to one caller at a time under a deadline, and Select borrows a read-only connection from
 * a pool that grows on demand.
 */
#include "server/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "server/requests.h"

namespace zendalo::server {
namespace {

using Clock = std::chrono::steady_clock;

// Run at every start, so each statement must do nothing when its object exists. AddTraces relies
// on the unique digest to drop repeats. A leaf whose json is NULL has its value in long_values,
// and the trigger deletes that along with it.
constexpr const char* tables[] = {
    "CREATE TABLE IF NOT EXISTS reports (device TEXT, content INTEGER, level TEXT, created TEXT, json TEXT,"
    " UNIQUE (device, content, level))",
    "CREATE TABLE IF NOT EXISTS unlocks (device TEXT, content INTEGER, level TEXT,"
    " PRIMARY KEY (device, content, level)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS statistics (content INTEGER, level TEXT, category TEXT, users INTEGER, points REAL,"
    " squares REAL, PRIMARY KEY (content, level, category)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS traces (device TEXT, platform TEXT, date TEXT, digest TEXT UNIQUE, json TEXT)",
    "CREATE TABLE IF NOT EXISTS leaves (path TEXT PRIMARY KEY, json TEXT) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS long_values (path TEXT PRIMARY KEY, json TEXT)",
    "CREATE TRIGGER IF NOT EXISTS long_values_go_with_their_leaves AFTER DELETE ON leaves WHEN old.json IS NULL"
    " BEGIN DELETE FROM long_values WHERE path = old.path; END",
};

/// The last release kept every value beside its path, where each search beside a long one read all of it.
void MoveOutLongValues(Sqlite& sql) {
    // A new file has user_version 0, so it passes through here once too, with nothing to move.
    constexpr std::int64_t layoutWithLongValues = 1;
    if (std::get<std::int64_t>(sql.Run("PRAGMA user_version").at(0).at(0)) >= layoutWithLongValues) return;
    const auto longest = static_cast<std::int64_t>(longValueBytes);
    // Copies before the UPDATE clears the originals. The cast makes length count bytes, not
    // characters: 200 bytes stay, 201 move.
    sql.Run("INSERT INTO long_values SELECT path, json FROM leaves WHERE length(CAST(json AS BLOB)) > ?", {longest});
    sql.Run("UPDATE leaves SET json = NULL WHERE length(CAST(json AS BLOB)) > ?", {longest});
    sql.Run("PRAGMA user_version = 1");
}

/// The file, made or made private before SQLite opens it; SQLite gives its journals the file's mode. A folder that
/// we make is private too, since it holds children's records.
std::string PrivateFileIn(const std::string& folder) {
    if (std::filesystem::create_directories(folder))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    const std::string path = folder + "/server.sqlite";
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // The mode given to open counts only for a file it creates, so one that existed is narrowed
    // here.
    if (file < 0 || fchmod(file, S_IRUSR | S_IWUSR) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot make " + path + " private");
    close(file);
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        const std::string journalPath = path + journal;
        // A journal that does not exist is the normal case; one left from an earlier run is
        // narrowed.
        if (chmod(journalPath.c_str(), S_IRUSR | S_IWUSR) != 0 && errno != ENOENT)
            throw std::system_error(errno, std::generic_category(), "cannot make " + journalPath + " private");
    }
    return path;
}

Clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

// `path` is declared before `writer`, so the file is private by the time SQLite opens it.
Store::Store(const std::string& folder, double writeSeconds)
    : path(PrivateFileIn(folder)), writeLimit(writeSeconds), writer(path) {
    writer.Run("PRAGMA synchronous = FULL");
    writer.Run("BEGIN IMMEDIATE");
    try {
        for (const char* table : tables) writer.Run(table);
        MoveOutLongValues(writer);
        writer.Run("COMMIT");
    } catch (...) {
        // SQLite ends the transaction itself after some errors. A ROLLBACK would then fail and
        // hide the first error.
        if (writer.IsInTransaction()) writer.Run("ROLLBACK");
        throw;
    }
}

Store::~Store() = default;

void Store::Transact(const std::function<void(Sqlite&)>& work) {
    const std::unique_lock lock(writing, Seconds(waitSeconds));
    if (!lock) throw Refusal(503, "the store is busy; try again");
    // Counted from when the lock is held, so waiting for a turn does not use up the work's time.
    const Clock::time_point deadline = Clock::now() + Seconds(writeLimit);
    writer.Run("BEGIN IMMEDIATE");
    try {
        writer.StopAt(deadline);
        work(writer);
        // Lifted before COMMIT, so the deadline cannot interrupt the commit.
        writer.StopAt({});
        // A write stopped within a statement has thrown already; one that took its time between them goes too.
        if (Clock::now() > deadline) throw Refusal(503, "the write takes too long");
        writer.Run("COMMIT");
    } catch (...) {
        // Read before the rollback, whose own time must not count. Whatever error the work threw,
        // once the deadline has passed the caller gets the 503.
        const bool isLate = Clock::now() > deadline;
        writer.StopAt({});
        if (writer.IsInTransaction()) writer.Run("ROLLBACK");
        if (isLate) throw Refusal(503, "the write takes too long");
        throw;
    }
}

std::vector<Sqlite::Row> Store::Select(const char* sql, std::initializer_list<Sqlite::Value> parameters) {
    std::unique_ptr<Sqlite> reader;
    {
        // Held only while the pool changes hands, so queries run side by side.
        const std::lock_guard lock(readersMutex);
        if (!idleReaders.empty()) {
            reader = std::move(idleReaders.back());
            idleReaders.pop_back();
        }
    }
    if (!reader) {
        reader = std::make_unique<Sqlite>(path);
        reader->Run("PRAGMA query_only = ON");
    }
    // If this throws, the connection is closed with `reader` and does not return to the pool.
    std::vector<Sqlite::Row> rows = reader->Run(sql, parameters);
    const std::lock_guard lock(readersMutex);
    idleReaders.push_back(std::move(reader));
    return rows;
}

}  // namespace zendalo::server
