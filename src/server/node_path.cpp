/*
 * Builds paths key by key from the root, so Parse and DeviceNode pass through the checks in Child.
 * The text carries a slash before each key, which makes its slash count the depth.
 */
#include "server/node_path.h"

#include <algorithm>

#include "base/text.h"
#include "server/requests.h"

namespace zendalo::server {
namespace {

constexpr int maxLevels = 32;
constexpr std::size_t maxBytes = 768;

// Takes an unsigned char so that UTF-8 bytes from 0x80 up do not turn negative and fail as control
// characters.
bool IsAllowedInKey(unsigned char c) {
    return c >= ' ' && c != 0x7f && std::string_view(".$#[]/").find(static_cast<char>(c)) == std::string_view::npos;
}

}  // namespace

NodePath NodePath::Parse(std::string_view text) {
    NodePath path;
    // An empty key is never skipped: "users/Android/" would then name every device.
    for (std::size_t start = 0; !text.empty() && start <= text.size();) {
        const std::size_t end = std::min(text.find('/', start), text.size());
        path = path.Child(text.substr(start, end - start));
        start = end + 1;
    }
    return path;
}

NodePath NodePath::Child(std::string_view key) const {
    Require(!key.empty() && std::ranges::all_of(key, IsAllowedInKey) && IsUtf8(key), "a key",
            "UTF-8 text without . $ # [ ] / or control characters, and not empty");
    // The slash about to be added is not counted, so 768 bounds the path without its leading
    // slash.
    Require(std::ranges::count(text, '/') < maxLevels && text.size() + key.size() <= maxBytes, "a path",
            "at most 32 levels and 768 bytes");
    NodePath child;
    child.text = text + "/" + std::string(key);
    return child;
}

std::vector<std::string> NodePath::Keys() const {
    // The root is handled apart because substr(1) of an empty text throws.
    return text.empty() ? std::vector<std::string>() : Split(text.substr(1), '/');
}

std::optional<NodePath> NodePath::DeviceNode() const {
    const std::vector<std::string> keys = Keys();
    if (keys.empty()) return std::nullopt;
    const bool isByDate = keys[0] == "user_derived_question_data_by_date";
    const std::size_t platform = isByDate ? 2 : 1;
    const bool isOfDevices =
        isByDate || keys[0] == "users" || keys[0] == "report_survey_data" || keys[0] == "recovery_info";
    // For "users/Android/x/y" the platform is key 1 and the result "/users/Android/x"; by date,
    // the platform is key 2 and four keys are kept.
    if (!isOfDevices || keys.size() <= platform + 1 || !IsPlatform(keys[platform])) return std::nullopt;
    NodePath node;
    for (std::size_t i = 0; i <= platform + 1; ++i) node = node.Child(keys[i]);
    return node;
}

}  // namespace zendalo::server
