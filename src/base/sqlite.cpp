/*
 * Wraps one SQLite connection: Run binds parameters to a cached prepared statement, steps through
 * it and copies the rows out. Failing result codes pass through Check, which turns them into
 * exceptions that carry the path and SQLite's message. StopAt and TakeCheckpoints register
 * callbacks that receive this object, so it must stay at one address. Checkpoint stands apart: it
 * is static, opens a second connection and shares no state with an instance.
 */
#include "base/sqlite.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace zendalo {
namespace {

constexpr int busyMilliseconds = 2000;

// SQLite counts parameters from 1 but columns from 0. SQLITE_TRANSIENT makes SQLite take its own
// copy of the text, so the value need not outlive the call.
int Bind(sqlite3_stmt* statement, int index, const Sqlite::Value& value) {
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return sqlite3_bind_int64(statement, index, *whole);
    if (const auto* real = std::get_if<double>(&value)) return sqlite3_bind_double(statement, index, *real);
    if (const auto* text = std::get_if<std::string>(&value)) {
        return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    return sqlite3_bind_null(statement, index);
}

Sqlite::Value Column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return std::int64_t{sqlite3_column_int64(statement, index)};
        case SQLITE_FLOAT: return sqlite3_column_double(statement, index);
        default: {
            // The text is fetched before its byte count, since the fetch may convert the value and
            // change the count. A blob also ends up here and becomes a string.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
            return text ? std::string(text, sqlite3_column_bytes(statement, index)) : std::string();
        }
    }
}

}  // namespace

Sqlite::Sqlite(const std::string& path) : path(path) {
    try {
        Check(sqlite3_open(path.c_str(), &connection));
        sqlite3_busy_timeout(connection, busyMilliseconds);
        Run("PRAGMA journal_mode = WAL");
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the connection is
        // released here. SQLite usually hands out a handle even when opening fails.
        Close();
        throw;
    }
}

// Autocommit is off exactly while a transaction is open.
bool Sqlite::IsInTransaction() const { return sqlite3_get_autocommit(connection) == 0; }

void Sqlite::StopAt(std::chrono::steady_clock::time_point time) {
    constexpr int instructionsBetweenLooks = 1000;
    deadline = time;
    const auto isLate = [](void* self) {
        // A result other than 0 makes SQLite interrupt the running statement, which Run then
        // reports as an error.
        return std::chrono::steady_clock::now() > static_cast<Sqlite*>(self)->deadline ? 1 : 0;
    };
    // An interval of 0 removes the handler, which is how the default time point lifts the
    // deadline.
    sqlite3_progress_handler(connection, time == decltype(time)() ? 0 : instructionsBetweenLooks, isLate, this);
}

void Sqlite::TakeCheckpoints() {
    const auto committed = [](void* self, sqlite3*, const char*, int pages) {
        static_cast<Sqlite*>(self)->logPages = pages;
        return SQLITE_OK;
    };
    // SQLite's automatic checkpoint is itself such a hook, and a connection has room for one, so
    // this registration switches it off.
    sqlite3_wal_hook(connection, committed, this);
}

void Sqlite::Checkpoint(const std::string& path) {
    sqlite3* connection = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error and is not created.
    const int opened = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closeAfterwards(connection, sqlite3_close);
    sqlite3_busy_timeout(connection, busyMilliseconds);
    // A connection finds the log only once it has read the file.
    int logFrames = -1;
    if (opened != SQLITE_OK ||
        sqlite3_exec(connection, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, nullptr) != SQLITE_OK)
        throw std::runtime_error(path + ": " + sqlite3_errmsg(connection));
    // The frame count stays at -1 when the database is not in WAL mode, even though the call
    // succeeds.
    if (logFrames < 0) throw std::runtime_error(path + " has no log");
}

Sqlite::~Sqlite() { Close(); }

void Sqlite::Close() {
    // Statements go first: sqlite3_close refuses a connection that still has unfinalized ones. A
    // null entry left by a failed prepare is harmless to finalize.
    for (const auto& [sql, statement] : statements) sqlite3_finalize(statement);
    sqlite3_close(connection);
}

void Sqlite::Check(int result) const {
    if (result != SQLITE_OK && result != SQLITE_DONE)
        throw std::runtime_error(path + ": " + sqlite3_errmsg(connection));
}

std::vector<Sqlite::Row> Sqlite::Run(const char* sql, std::span<const Value> parameters) {
    // The reference points into the map, so preparing fills the cache entry directly. After a
    // failed prepare the entry stays null and the next call tries again.
    sqlite3_stmt*& statement = statements[sql];
    if (!statement) Check(sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr));
    // The reset happens on return and on a throw, so the statement is ready for reuse and holds no
    // read lock. It keeps the bound values, so every call must pass all parameters.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> resetAfterwards(statement, sqlite3_reset);

    int index = 0;
    for (const Value& parameter : parameters) Check(Bind(statement, ++index, parameter));
    std::vector<Row> rows;
    int result = 0;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            row.push_back(Column(statement, column));
    }
    Check(result);
    return rows;
}

}  // namespace zendalo
