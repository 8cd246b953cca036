/*
 * Checks uploaded lesson reports, stores them by device, content index and level, and hands them
 * back. An upload reaches the store only after its checks hold, so a refused one changes nothing.
 * A report that is replaced or removed is first taken out of the statistics, and a new one is
 * added, in the transaction that changes the row. Unlocks are rows of their own, joined to the
 * reports on reading.
 */
#include "server/lesson_reports.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "server/requests.h"
#include "server/statistics.h"

namespace zendalo::server {
namespace {

/// Far beyond any score, and small enough that one report cannot swamp the precision of the sums.
constexpr double maxPoint = 1000;

// A value that is no number becomes -1 and so fails like a negative one. 2.5 is refused because
// trunc gives 2, and NaN because its comparisons are false.
std::int64_t IndexIn(const Json& object, std::string_view name) {
    const double number = object[name].IsNumber() ? object[name].AsDouble() : -1;
    Require(number >= 0 && number <= INT32_MAX && number == std::trunc(number), name, "a whole number from 0");
    return object[name].AsInt64();
}

const std::string& LevelIn(const Json& object, std::string_view name) {
    Require(std::ranges::count(statistics::levels, TextIn(object, name)) == 1, name, "A, B or C");
    return object[name].AsText();
}

// Each category is struck off when met, so an unknown or repeated one erases nothing and is
// refused. Categories still left at the end are accepted.
void CheckPoints(const Json& report) {
    std::set<std::string_view> unused(std::begin(statistics::categories), std::end(statistics::categories));
    for (const Json& entry : ArrayIn(report, "_points")) {
        Require(unused.erase(TextIn(entry, "category")) == 1, "category", "a report category, named once");
        Require(entry["point"].IsNumber() && std::abs(entry["point"].AsDouble()) <= maxPoint, "point", "a score");
    }
}

void ExcludeAll(Sqlite& sql, const std::vector<Sqlite::Row>& reports) {
    for (const Sqlite::Row& row : reports) statistics::Exclude(sql, Json::Parse(TextOf(row[0])));
}

}  // namespace

void LessonReports::Add(const Json& upload) {
    const std::string device = Sender(upload).device;
    Require(ArrayIn(upload, "data").size() == 1, "data", "one report");
    // Written and read again, so that what is checked is what is stored even if a member's name is repeated.
    const std::string text = upload["data"].AsArray().front().Dump();
    const Json report = Json::Parse(text);
    const std::int64_t content = IndexIn(report, "__contentIndex");
    const std::string& level = LevelIn(report, "__level");
    const std::string& created = TextIn(report, "__creationDateTime");
    CheckPoints(report);

    store.Transact([&](Sqlite& sql) {
        // The old report must be read before the insert below overwrites its JSON, since Exclude
        // works from that text.
        ExcludeAll(sql, sql.Run("SELECT json FROM reports WHERE device = ? AND content = ? AND level = ?",
                                {device, content, level}));
        // Updating in place keeps the rowid, by which Of orders reports with equal creation times.
        sql.Run("INSERT INTO reports VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT DO UPDATE SET created = ?4, json = ?5",
                {device, content, level, created, text});
        statistics::Include(sql, report);
    });
}

void LessonReports::Unlock(const std::string& device, const Json& request) {
    const Json& data = request["data"];
    const std::int64_t content = IndexIn(data, "contentIndex");
    const std::string& level = LevelIn(data, "level");
    Require(data["isLocked"] == Json(false), "isLocked", "false");
    store.Transact(
        [&](Sqlite& sql) { sql.Run("INSERT OR IGNORE INTO unlocks VALUES (?, ?, ?)", {device, content, level}); });
}

void LessonReports::RemoveAll(const std::string& device) {
    store.Transact([&](Sqlite& sql) {
        ExcludeAll(sql, sql.Run("DELETE FROM reports WHERE device = ? RETURNING json", {device}));
        sql.Run("DELETE FROM unlocks WHERE device = ?", {device});
    });
}

Json LessonReports::Of(const std::string& device) const {
    Json::Array reports;
    // The left join keeps reports without an unlock; an unlock whose report has not arrived gives
    // no row.
    for (const Sqlite::Row& row :
         store.Select("SELECT json, unlocks.device IS NOT NULL FROM reports LEFT JOIN unlocks"
                      " USING (device, content, level) WHERE reports.device = ? ORDER BY created, reports.rowid",
                      {device})) {
        Json& report = reports.emplace_back(Json::Parse(TextOf(row[0])));
        if (std::get<std::int64_t>(row[1])) report.Set("__isLocked", false);
    }
    return reports.empty() ? Json() : Json(std::move(reports));
}

}  // namespace zendalo::server
