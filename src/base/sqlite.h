#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zendalo {

/// One SQLite connection, for one thread at a time. Values only ever travel as bound parameters.
class Sqlite {
public:
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;
    using Row = std::vector<Value>;

    /// Opens or creates the file, in WAL mode. Like every other call it throws std::runtime_error on failure.
    explicit Sqlite(const std::string& path);
    ~Sqlite();
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    /// Runs one statement, prepared once and kept, and returns its rows.
    std::vector<Row> Run(const char* sql, std::initializer_list<Value> parameters = {}) {
        return Run(sql, std::span(parameters.begin(), parameters.size()));
    }
    std::vector<Row> Run(const char* sql, std::span<const Value> parameters);
    /// Whether a transaction is open; after some errors, such as a full disk, SQLite has rolled it back by itself.
    bool IsInTransaction() const;

    /// From now on a statement still running at `deadline` stops and throws; SQLite then rolls back the transaction.
    /// The default time point sets no deadline.
    void StopAt(std::chrono::steady_clock::time_point deadline);

    /// From now on SQLite makes no checkpoint of its own, which copies the write-ahead log into the file within the
    /// commit that fills it and waits for the disk: the caller makes them with Checkpoint, guided by LogPages.
    void TakeCheckpoints();
    /// The pages in the write-ahead log after the last commit, once TakeCheckpoints was called.
    int LogPages() const { return logPages; }
    /// Copies as much of the log of an existing file into it as no reader still needs, on a connection of its own,
    /// beside the writes of the others: for another thread.
    static void Checkpoint(const std::string& path);

private:
    std::string path;
    sqlite3* connection = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements;
    int logPages = 0;
    std::chrono::steady_clock::time_point deadline;

    void Check(int result) const;
    void Close();
};

}  // namespace zendalo
