#pragma once

#include <optional>
#include <string>

namespace zendalo {

/// Values that an operator can change from afar. This base has none.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    virtual std::optional<std::string> GetValue(const std::string& /*key*/) const { return std::nullopt; }
};

}  // namespace zendalo
