#pragma once

#include <functional>
#include <memory>

#include "base/date_time.h"
#include "base/settings.h"
#include "server/http_front.h"
#include "server/store.h"

namespace zendalo::server {

/// Every service that the app calls. It answers on threads of its own from construction until destruction.
class Server {
public:
    /// Throws when the service key is not set, the data file cannot be opened or the address is taken.
    /// `utcNow` is called from those threads. A write may hold the store `writeSeconds`, else it is refused.
    explicit Server(const Settings& settings, std::function<DateTime()> utcNow = DateTime::SystemUtcNow,
                    const HttpLimits& limits = {}, double writeSeconds = Store::writeSeconds);
    /// Lets the requests in progress finish, gives the answers being sent a grace, and drops the connections that are
    /// still sending their request.
    ~Server();

    /// The port it listens on, which the system chose if the settings said 0.
    int Port() const;

private:
    class Services;
    std::unique_ptr<Services> services;
};

}  // namespace zendalo::server
