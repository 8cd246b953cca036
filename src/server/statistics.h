#pragma once

#include "base/json.h"
#include "server/store.h"

/// How the children did in each lesson, as running sums by level and report category.
namespace zendalo::server::statistics {

inline constexpr std::string_view levels[] = {"A", "B", "C"};
inline constexpr std::string_view categories[] = {
    "discernment",     "mathematicalThinking", "spatialPerception", "constructionalAbility",
    "attentionMemory", "logicalReasoning",     "reaction",
};

/// Both take a checked report, inside the transaction that stores or removes it.
void Include(Sqlite& sql, const Json& report);
void Exclude(Sqlite& sql, const Json& report);

/// Every level and category, with zeros where nobody has played: the app cannot open a report without them.
Json Of(Store& store, int content);

}  // namespace zendalo::server::statistics
