#include "device/preferences.h"

#include <utility>

#include "base/files.h"
#include "base/text.h"
#include "device/background.h"

namespace zendalo {

namespace {

constexpr int checkpointPages = 1000;  ///< Where SQLite itself would copy the log into the file: some 4 MB.

}  // namespace

Preferences::Preferences(const std::string& path) : path(path), database(path) {
    // In WAL mode this keeps every commit through a crash of the app, without a disk flush inside each frame.
    database.Run("PRAGMA synchronous = NORMAL");
    // The checkpoint, which does flush, is made on the background thread: within a store it took 14 to 30 ms.
    database.TakeCheckpoints();
    database.Run("CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, value)");
    for (Sqlite::Row& row : database.Run("SELECT key, value FROM preferences WHERE typeof(key) = 'text'")) {
        values.emplace(std::get<std::string>(row[0]), std::move(row[1]));
    }
}

std::string Preferences::GetString(std::string_view key, std::string fallback) const {
    const auto found = values.find(key);
    const auto* text = found == values.end() ? nullptr : std::get_if<std::string>(&found->second);
    if (text) return *text;
    return fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const auto found = values.find(key);
    const auto* number = found == values.end() ? nullptr : std::get_if<std::int64_t>(&found->second);
    return number && std::in_range<int>(*number) ? static_cast<int>(*number) : fallback;
}

bool Preferences::GetFlag(std::string_view key, bool fallback) const {
    const std::string text = ToLowerAscii(GetString(key));
    return text == "true" || (text != "false" && fallback);
}

void Preferences::Set(std::string_view key, Sqlite::Value value) {
    if (const auto found = values.find(key); found != values.end() && found->second == value) return;
    files::CheckWrite(path);
    database.Run("INSERT OR REPLACE INTO preferences VALUES(?, ?)", {std::string(key), value});
    values[std::string(key)] = std::move(value);
    CheckpointWhenDue();
}

void Preferences::CheckpointWhenDue() {
    // One that fails leaves the log as it is, and the next write asks again.
    if (database.LogPages() < checkpointPages || std::exchange(*isCheckpointQueued, true)) return;
    background::Queue([path = path] { Sqlite::Checkpoint(path); },
                      [queued = isCheckpointQueued](std::exception_ptr) { *queued = false; });
}

void Preferences::Delete(std::string_view key) {
    files::CheckWrite(path);
    database.Run("DELETE FROM preferences WHERE key = ?", {std::string(key)});
    values.erase(std::string(key));
    CheckpointWhenDue();
}

void Preferences::Rename(std::string_view oldKey, std::string_view key) {
    const auto old = values.find(oldKey);
    if (old == values.end()) return;
    Set(key, old->second);
    Delete(oldKey);
}

}  // namespace zendalo
