#pragma once

#include "frame/observers.h"

namespace zendalo {

/// Asks the geolocation service in which country the device is, if the settings name such a service.
class CountryCheckManager final : public NetworkReachabilityObserver {
public:
    static constexpr float retrySeconds = 30;

    /// The English name. Empty until a lookup has succeeded.
    static inline Static<std::string> currentCountry;

private:
    RoutineHandle lookup;

    void UpdateObserver() override;
    static Routine LookUp();
};

}  // namespace zendalo
