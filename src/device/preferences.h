#pragma once

#include <memory>

#include "base/sqlite.h"

namespace zendalo {

/// Texts and integers by key. Reads come from memory; every write is saved at once, or throws and changes nothing.
class Preferences {
public:
    explicit Preferences(const std::string& path);

    bool Has(std::string_view key) const { return values.contains(key); }
    /// A value of the other kind counts as absent.
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    /// Flags are the texts "True" and "False", in any letter case. Anything else reads as the fallback.
    bool GetFlag(std::string_view key, bool fallback = false) const;

    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void SetInt(std::string_view key, int value) { Set(key, std::int64_t{value}); }
    void SetFlag(std::string_view key, bool value) { SetString(key, value ? "True" : "False"); }
    void Delete(std::string_view key);
    /// Moves a value to another key, if there is one under the old.
    void Rename(std::string_view oldKey, std::string_view key);

private:
    std::string path;
    Sqlite database;
    std::map<std::string, Sqlite::Value, std::less<>> values;
    std::shared_ptr<bool> isCheckpointQueued = std::make_shared<bool>(false);

    void Set(std::string_view key, Sqlite::Value value);
    /// Queues a checkpoint of the log on the background thread once it holds as much as SQLite would have copied.
    void CheckpointWhenDue();
};

}  // namespace zendalo
