#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zendalo::server {

/// The place of a node in the realtime database. One that breaks the rules for keys, depth or length is refused.
class NodePath {
public:
    /// Keys joined by slashes; the empty text is the root.
    static NodePath Parse(std::string_view text);

    NodePath Child(std::string_view key) const;

    /// A slash before each key, so the root is the empty text.
    const std::string& Text() const { return text; }

    /// Whether this is one device's node or lies below it, so that reading it tells nothing of other devices.
    bool BelongsToOneDevice() const { return DeviceNode().has_value(); }
    /// That device's node, such as "/users/iOS/<id>".
    std::optional<NodePath> DeviceNode() const;
    std::vector<std::string> Keys() const;

private:
    std::string text;
};

}  // namespace zendalo::server
