#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "support/faults.h"

namespace httplib {
class Server;
}

namespace zendalo::testing {

/// An HTTP proxy on loopback in front of the real server, for clients that run on real time on threads of their
/// own. A request to an address that holds the broken part meets its fault on the wire: a stalled one is held until
/// the proxy is mended or ends, a dropped one is cut off after the headers of the answer.
class FaultyProxy {
public:
    FaultyProxy();
    ~FaultyProxy();

    std::string Address() const;
    /// Where the requests go on to, such as http://127.0.0.1:8787.
    void ForwardTo(std::string address) { target = std::move(address); }

    void Break(std::string part, Fault fault);
    void Mend();
    /// Waits until a stalled request is held.
    void WaitForStall();

private:
    std::unique_ptr<httplib::Server> http;
    std::thread listener;
    int port = 0;
    std::string target;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::pair<std::string, Fault>> broken;
    int held = 0;
    bool isReleased = false;
};

}  // namespace zendalo::testing
