#include "server/store.h"

#include <filesystem>

namespace zendalo::server {
namespace {

constexpr const char* tables[] = {
    "CREATE TABLE IF NOT EXISTS reports (device TEXT, content INTEGER, level TEXT, created TEXT, json TEXT,"
    " UNIQUE (device, content, level))",
    "CREATE TABLE IF NOT EXISTS unlocks (device TEXT, content INTEGER, level TEXT,"
    " PRIMARY KEY (device, content, level)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS statistics (content INTEGER, level TEXT, category TEXT, users INTEGER, points REAL,"
    " squares REAL, PRIMARY KEY (content, level, category)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS traces (device TEXT, platform TEXT, date TEXT, digest TEXT UNIQUE, json TEXT)",
    "CREATE TABLE IF NOT EXISTS leaves (path TEXT PRIMARY KEY, json TEXT) WITHOUT ROWID",
};

/// A folder that we make is private, since it holds children's records.
std::string FileIn(const std::string& folder) {
    if (std::filesystem::create_directories(folder))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    return folder + "/server.sqlite";
}

}  // namespace

Store::Store(const std::string& folder) : file(FileIn(folder)) {
    file.Run("PRAGMA synchronous = FULL");
    Transact([](Sqlite& sql) {
        for (const char* table : tables) sql.Run(table);
    });
}

void Store::Transact(const std::function<void(Sqlite&)>& work) {
    const std::lock_guard lock(mutex);
    file.Run("BEGIN IMMEDIATE");
    try {
        work(file);
        file.Run("COMMIT");
    } catch (...) {
        if (file.IsInTransaction()) file.Run("ROLLBACK");
        throw;
    }
}

std::vector<Sqlite::Row> Store::Select(const char* sql, std::initializer_list<Sqlite::Value> parameters) {
    const std::lock_guard lock(mutex);
    return file.Run(sql, parameters);
}

}  // namespace zendalo::server
