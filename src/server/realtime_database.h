#pragma once

#include "base/json.h"
#include "server/node_path.h"
#include "server/store.h"

namespace zendalo::server {

/// One JSON tree, stored as a row for each leaf. So nulls and empty containers are not kept, a parent left empty
/// vanishes, members lose their order, and an array is a node with integer keys.
class RealtimeDatabase {
public:
    enum class Priorities { Hidden, Shown };

    /// The most that one write may bring, and one device's node hold; beyond them a write gets 413. The app's largest
    /// record, a whole course played through, is 290 KB of 12,700 values, whose longest text is a date. Twice as many
    /// values are stored within 0.1 s on a busy machine, so that no write holds the others up for longer.
    static constexpr std::size_t maxBodyBytes = 1 << 20, maxLeaves = 50'000, maxTextBytes = 16 << 10;

    explicit RealtimeDatabase(Store& store) : store(store) {}

    /// Null when there is no such node.
    Json Read(const NodePath& path, Priorities priorities) const;
    /// Replaces the node and all below it; null removes it. Returns the value as it is stored. A refused write
    /// changes nothing.
    Json Write(const NodePath& path, const Json& value);

private:
    Store& store;
};

}  // namespace zendalo::server
