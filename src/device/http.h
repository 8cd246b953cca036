#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zendalo {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct HttpResponse {
    int status = 0;  ///< 0 after a network error.
    std::string body;
    std::string error;  ///< What went wrong on the network. It never holds the address, which may carry a token.

    bool IsAnswered() const { return status > 0 && status < 400; }
};

/// A request on its way. Dropping the last pointer to it cancels it.
struct HttpCall {
    std::optional<HttpResponse> response;
};

/// An HTTP client for one thread. Only http and https addresses are fetched, through redirects too, and a
/// connection that stalls ends as a network error.
class Http {
public:
    virtual ~Http() = default;

    /// Returns at once.
    virtual std::shared_ptr<HttpCall> Send(HttpRequest request) = 0;
    /// Moves the transfers on without waiting; the frame loop calls it.
    virtual void Poll() = 0;
};

class CurlHttp final : public Http {
public:
    static constexpr int defaultStallSeconds = 15;

    explicit CurlHttp(int stallSeconds = defaultStallSeconds);
    ~CurlHttp() override;

    std::shared_ptr<HttpCall> Send(HttpRequest request) override;
    void Poll() override;
    /// Sleeps until a transfer can move on, or that long, and polls. Returns whether any is left. For worker threads.
    bool Wait(int milliseconds);

private:
    struct Transfer;

    int stallSeconds;
    void* multi;
    std::vector<std::unique_ptr<Transfer>> transfers;
};

}  // namespace zendalo
