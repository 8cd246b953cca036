#pragma once

#include <map>
#include <optional>
#include <string>

namespace zendalo {

/// Values that an operator can change from afar. This base has none.
class RemoteConfig {
public:
    using Values = std::map<std::string, std::string>;

    virtual ~RemoteConfig() = default;

    /// The activated value, or else the default.
    virtual std::optional<std::string> GetValue(const std::string& /*key*/) const { return std::nullopt; }
    virtual void SetDefaults(const Values&) {}
    /// Asks the server, and activates what it answers. A failure leaves the active values as they are.
    virtual void FetchAndActivate() {}
    /// The frame loop calls it.
    virtual void Poll() {}
};

}  // namespace zendalo
