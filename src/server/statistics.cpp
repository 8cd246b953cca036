/*
 * Keeps sums per lesson, level and category, so that reading them needs no pass over the reports.
 * Include and Exclude share one routine with opposite signs and work in the caller's transaction,
 * while Of reads through the Store.
 */
#include "server/statistics.h"

#include <algorithm>

namespace zendalo::server::statistics {
namespace {

void Count(Sqlite& sql, const Json& report, std::int64_t users) {
    const std::int64_t content = report["__contentIndex"].AsInt64();
    for (const Json& entry : report["_points"].AsArray()) {
        // The sign of `users` carries into all three sums. A point of 3 adds 1, 3 and 9 when
        // included and takes the same away when excluded, so a report must be excluded with the
        // points it was included with.
        sql.Run(
            "INSERT INTO statistics VALUES (?1, ?2, ?3, ?4, ?4 * ?5, ?4 * ?5 * ?5) ON CONFLICT DO UPDATE SET"
            " users = users + excluded.users, points = points + excluded.points, squares = squares + excluded.squares",
            {content, report["__level"].AsText(), entry["category"].AsText(), users, entry["point"].AsDouble()});
    }
    // What rounding has left of the sums goes with the last child.
    sql.Run("DELETE FROM statistics WHERE content = ? AND users = 0", {content});
}

}  // namespace

void Include(Sqlite& sql, const Json& report) { Count(sql, report, 1); }
void Exclude(Sqlite& sql, const Json& report) { Count(sql, report, -1); }

Json Of(Store& store, int content) {
    const std::vector<Sqlite::Row> rows = store.Select(
        "SELECT level, category, points, users, squares FROM statistics WHERE content = ?", {std::int64_t{content}});
    Json::Array all;
    for (const std::string_view level : levels) {
        Json& ofLevel = all.emplace_back(Json::Of({{"level", level}}));
        for (const std::string_view category : categories) {
            // The fixed lists, not the rows, decide the order and the 21 entries of the reply. A
            // missing row yields zeros.
            const auto row = std::ranges::find_if(
                rows, [&](const Sqlite::Row& row) { return TextOf(row[0]) == level && TextOf(row[1]) == category; });
            const bool isPlayed = row != rows.end();
            ofLevel.Set(category, Json::Of({
                                      {"sumOfPoint", isPlayed ? std::get<double>(row->at(2)) : 0},
                                      {"userCount", isPlayed ? std::get<std::int64_t>(row->at(3)) : 0},
                                      {"sumOfPointSquare", isPlayed ? std::get<double>(row->at(4)) : 0},
                                  }));
        }
    }
    return all;
}

}  // namespace zendalo::server::statistics
