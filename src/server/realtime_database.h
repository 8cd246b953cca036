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

    explicit RealtimeDatabase(Store& store) : store(store) {}

    /// Null when there is no such node.
    Json Read(const NodePath& path, Priorities priorities) const;
    /// Replaces the node and all below it; null removes it. Returns the value as it is stored.
    Json Write(const NodePath& path, const Json& value);

private:
    Store& store;
};

}  // namespace zendalo::server
