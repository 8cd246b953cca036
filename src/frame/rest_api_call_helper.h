#pragma once

#include "device/device.h"
#include "runtime/component.h"

namespace zendalo {

/// Sends a request and waits for its reply. Stopping the routine cancels the request.
Task<HttpResponse> Fetch(HttpRequest request);

/// The way to the app's own REST services: every request carries the service key.
class RestApiCallHelper final : public Component {
public:
    using Callback = std::function<void()>;

    static constexpr auto apiKeyKey = "X-API-KEY";
    static constexpr auto contentTypeKey = "Content-Type";
    static constexpr auto jsonContentType = "application/json";

    /// For a caller with no component of its own to run a request on.
    static inline Singleton<RestApiCallHelper> Instance;

    /// Stores the reply under its address, for GetResponse. Returns whether this very request was answered: after a
    /// failure an earlier reply is still in the store.
    static Task<bool> GetRequest(std::string url);
    /// The body of the last successful GET of that address in this run, or the empty text.
    static std::string GetResponse(const std::string& url);

    /// These succeed on status 200 alone.
    static Routine PostRequest(std::string url, std::string json, Callback OnRequestSucceeded = {},
                               Callback OnRequestFailed = {});
    static Routine PutRequest(std::string url, std::string json, Callback OnRequestSucceeded = {},
                              Callback OnRequestFailed = {});
    static Routine DeleteRequest(std::string url, Callback OnRequestSucceeded = {}, Callback OnRequestFailed = {});

    /// The form in which the services expect the JSON text of a POST.
    static std::string EscapeBody(std::string_view json);

private:
    static inline Static<std::map<std::string, std::string>> responses;

    void OnCreate() override { Instance = this; }
};

}  // namespace zendalo
