#include "server/realtime_database.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "base/text.h"
#include "server/requests.h"

namespace zendalo::server {
namespace {

using Priorities = RealtimeDatabase::Priorities;

/// A row is a leaf's path, with a slash after it, and its JSON, which the store keeps in one of two tables by its
/// length. Ordered by path, each node's leaves are together:
/// from "<node>/" up to "<node>0", since '0' follows '/'.
using Leaves = std::vector<Sqlite::Row>;

constexpr std::string_view priorityKey = ".priority";

std::string PriorityPathOf(const std::string& node) { return node + "/" + std::string(priorityKey) + "/"; }

std::string LeafText(const Json& value) {
    constexpr double largestExact = 9e15;
    if (value.IsText() && value.AsText().size() > RealtimeDatabase::maxTextBytes)
        throw Refusal(413, "a text in the value is too long");
    const bool isWhole = value.IsNumber() && value.AsDouble() == std::trunc(value.AsDouble()) &&
                         std::abs(value.AsDouble()) < largestExact;
    return isWhole ? std::to_string(value.AsInt64()) : value.Dump();
}

void Flatten(const NodePath& path, const Json& value, Leaves& leaves) {
    if (value.IsArray()) {
        int index = 0;
        for (const Json& item : value.AsArray()) Flatten(path.Child(std::to_string(index++)), item, leaves);
    } else if (value.IsObject()) {
        std::map<std::string_view, const Json*> children;  // Of a repeated name, the last counts.
        for (const auto& [key, child] : value.AsObject()) children[key] = &child;
        children.erase(priorityKey);
        const std::size_t before = leaves.size();
        for (const auto& [key, child] : children) Flatten(path.Child(key), *child, leaves);

        const Json& priority = value[priorityKey];
        Require(priority.IsNull() || priority.IsText() || priority.IsNumber(), priorityKey, "a text or a number");
        if (!priority.IsNull() && leaves.size() > before)
            leaves.push_back({PriorityPathOf(path.Text()), LeafText(priority)});
    } else if (!value.IsNull()) {
        if (leaves.size() >= RealtimeDatabase::maxLeaves) throw Refusal(413, "too many values in one write");
        leaves.push_back({path.Text() + "/", LeafText(value)});
    }
}

/// Many rows to a statement, since a large write spends much of its time on the steps of single ones. A long value
/// goes to a table of its own.
void Insert(Sqlite& sql, const Leaves& leaves) {
    constexpr std::size_t rowsAtOnce = 100;
    static const std::string manyRows = [] {
        std::string text = "INSERT INTO leaves VALUES (?, ?)";
        for (std::size_t i = 1; i < rowsAtOnce; ++i) text += ", (?, ?)";
        return text;
    }();
    std::vector<Sqlite::Value> values;
    values.reserve(2 * rowsAtOnce);
    const auto add = [&](const Sqlite::Row& leaf) {
        const bool isLong = TextOf(leaf[1]).size() > longValueBytes;
        if (isLong) sql.Run("INSERT INTO long_values VALUES (?, ?)", {leaf[0], leaf[1]});
        values.insert(values.end(), {leaf[0], isLong ? Sqlite::Value() : leaf[1]});
    };
    std::size_t done = 0;
    for (; leaves.size() - done >= rowsAtOnce; done += rowsAtOnce) {
        values.clear();
        for (std::size_t i = done; i < done + rowsAtOnce; ++i) add(leaves[i]);
        sql.Run(manyRows.c_str(), values);
    }
    for (; done < leaves.size(); ++done) {
        values.clear();
        add(leaves[done]);
        sql.Run("INSERT INTO leaves VALUES (?, ?)", values);
    }
}

/// An array when every key is an index and more than half of the places are filled.
Json ArrayOrObject(Json::Members children) {
    Json::Array items;
    std::vector<std::size_t> indices;
    for (const auto& [key, child] : children) {
        const int index = ParseInt(key).value_or(-1);
        if (index < 0 || std::to_string(index) != key || std::cmp_greater_equal(index + 1LL, 2 * children.size()))
            return children;
        indices.push_back(index);
    }
    items.resize(std::ranges::max(indices) + 1);
    for (std::size_t i = 0; i < indices.size(); ++i) items[indices[i]] = std::move(children[i].second);
    return items;
}

/// The node made of these ordered leaves, whose paths share their first `shared` bytes, up to a slash.
Json Assemble(std::span<const Sqlite::Row> leaves, std::size_t shared, Priorities priorities) {
    if (leaves.empty()) return {};
    if (TextOf(leaves[0][0]).size() == shared) return Json::Parse(TextOf(leaves[0][1]));
    Json::Members children;
    for (auto first = leaves.begin(); first != leaves.end();) {
        const std::string_view path = TextOf(first->at(0));
        const std::string_view child = path.substr(0, path.find('/', shared) + 1);
        const std::string_view key = child.substr(shared, child.size() - shared - 1);
        const auto end = std::find_if(first, leaves.end(),
                                      [&](const Sqlite::Row& row) { return !TextOf(row[0]).starts_with(child); });
        if (key != priorityKey || priorities == Priorities::Shown)
            children.emplace_back(key, Assemble({first, end}, child.size(), priorities));
        first = end;
    }
    return children.empty() ? Json() : ArrayOrObject(std::move(children));
}

}  // namespace

Json RealtimeDatabase::Read(const NodePath& path, Priorities priorities) const {
    const Leaves leaves = store.Select(
        "SELECT path, coalesce(json, (SELECT json FROM long_values WHERE long_values.path = leaves.path)) FROM leaves"
        " WHERE path >= ?1 || '/' AND path < ?1 || '0' ORDER BY path",
        {path.Text()});
    return Assemble(leaves, path.Text().size() + 1, priorities);
}

Json RealtimeDatabase::Write(const NodePath& path, const Json& value) {
    Leaves leaves;
    Flatten(path, value, leaves);
    std::ranges::sort(leaves);
    const std::optional<NodePath> device = path.DeviceNode();

    store.Transact([&](Sqlite& sql) {
        sql.Run("DELETE FROM leaves WHERE path >= ?1 || '/' AND path < ?1 || '0'", {path.Text()});
        Insert(sql, leaves);
        for (std::string above = path.Text(); !above.empty();) {
            above.erase(above.rfind('/'));
            if (leaves.empty()) {  // A parent left empty vanishes with its priority.
                sql.Run(
                    "DELETE FROM leaves WHERE path = ?2 AND NOT EXISTS"
                    " (SELECT 1 FROM leaves WHERE path >= ?1 || '/' AND path < ?1 || '0' AND path != ?2)",
                    {above, PriorityPathOf(above)});
            } else {  // A leaf that gets a child loses its value.
                sql.Run("DELETE FROM leaves WHERE path = ? || '/'", {above});
            }
        }
        // So that no write of the device's own can come to remove more than one write may bring.
        if (device && !leaves.empty()) {
            const std::vector<Sqlite::Row> count = sql.Run(
                "SELECT count(*) FROM (SELECT 1 FROM leaves WHERE path >= ?1 || '/' AND path < ?1 || '0' LIMIT ?2)",
                {device->Text(), static_cast<std::int64_t>(maxLeaves + 1)});
            if (std::get<std::int64_t>(count.at(0).at(0)) > static_cast<std::int64_t>(maxLeaves))
                throw Refusal(413, "too many values in the device's node");
        }
    });
    return Assemble(leaves, path.Text().size() + 1, Priorities::Hidden);
}

}  // namespace zendalo::server
