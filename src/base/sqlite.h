#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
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
    std::vector<Row> Run(const char* sql, std::initializer_list<Value> parameters = {});
    /// Whether a transaction is open; after some errors, such as a full disk, SQLite has rolled it back by itself.
    bool IsInTransaction() const;

    /// Calls `committed` after each commit with the pages in the write-ahead log, in place of SQLite's own
    /// checkpoint at 1000 pages, which copies the log into the file within the commit that fills it and waits for the
    /// disk.
    void OnCommit(std::function<void(int logPages)> committed);
    /// Copies as much of the log of an existing file into it as no reader still needs, on a connection of its own,
    /// beside the writes of the others: for another thread.
    static void Checkpoint(const std::string& path);

private:
    std::string path;
    sqlite3* connection = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements;
    std::function<void(int)> onCommit;

    void Check(int result) const;
    void Close();
};

}  // namespace zendalo
