/*
 * Sends HTTP requests and waits for their replies inside routines. GET stores its reply body by
 * address for a later GetResponse, while POST, PUT and DELETE only report success or failure
 * through callbacks. All of these build their request with WithKey and pass it to Fetch, which by
 * itself adds no key and so also serves other addresses.
 */
#include "frame/rest_api_call_helper.h"

#include <fmt/core.h>

#include "frame/debug_logger.h"

namespace zendalo {
namespace {

HttpRequest WithKey(std::string method, std::string url, std::optional<std::string> body = {}) {
    HttpRequest request{std::move(method),
                        std::move(url),
                        {{RestApiCallHelper::apiKeyKey, ThisDevice().settings.apiKey}},
                        body.value_or("")};
    // Depends on whether a body was given, not on its length: GET and DELETE pass none and get no
    // content type, while an empty PUT body still gets one.
    if (body) request.headers.emplace_back(RestApiCallHelper::contentTypeKey, RestApiCallHelper::jsonContentType);
    return request;
}

Routine Report(HttpRequest request, RestApiCallHelper::Callback onSucceeded, RestApiCallHelper::Callback onFailed) {
    const HttpResponse response = co_await Fetch(std::move(request));
    // Any other status, 201 and 204 included, counts as a failure. An empty callback is skipped.
    if (const auto& callback = response.status == 200 ? onSucceeded : onFailed) callback();
}

}  // namespace

Task<HttpResponse> Fetch(HttpRequest request) {
    const std::shared_ptr<HttpCall> call = ThisDevice().http.Send(std::move(request));
    co_await Until([&] { return call->response.has_value(); });
    co_return std::move(*call->response);
}

Task<bool> RestApiCallHelper::GetRequest(std::string url) {
    // The address is copied into the request because it is needed again below as the key of the
    // store.
    HttpResponse response = co_await Fetch(WithKey("GET", url));
    if (!response.IsAnswered()) {
        DebugLogger::Log("The web request is failed.", DebugLogger::Color::Red);
        co_return false;
    }
    responses[url] = std::move(response.body);
    co_return true;
}

std::string RestApiCallHelper::GetResponse(const std::string& url) {
    if (const auto found = responses.find(url); found != responses.end()) return found->second;
    DebugLogger::Log("The given key is not found.", DebugLogger::Color::Red);
    return {};
}

Routine RestApiCallHelper::PostRequest(std::string url, std::string json, Callback OnRequestSucceeded,
                                       Callback OnRequestFailed) {
    // Only POST escapes its body; PUT sends the JSON text as it is.
    return Report(WithKey("POST", std::move(url), EscapeBody(json)), std::move(OnRequestSucceeded),
                  std::move(OnRequestFailed));
}

Routine RestApiCallHelper::PutRequest(std::string url, std::string json, Callback OnRequestSucceeded,
                                      Callback OnRequestFailed) {
    return Report(WithKey("PUT", std::move(url), std::move(json)), std::move(OnRequestSucceeded),
                  std::move(OnRequestFailed));
}

Routine RestApiCallHelper::DeleteRequest(std::string url, Callback OnRequestSucceeded, Callback OnRequestFailed) {
    return Report(WithKey("DELETE", std::move(url)), std::move(OnRequestSucceeded), std::move(OnRequestFailed));
}

std::string RestApiCallHelper::EscapeBody(std::string_view json) {
    // The percent sign is in the list as well, so a "%" already in the text becomes "%25" and
    // decoding gives back the original.
    constexpr std::string_view reserved = R"(@&;:<>=?"'/\!#%+$,{}|^[]`)";
    std::string body;
    for (const char c : json) {
        // Where char is signed, bytes above 127 would be negative and would not format as two hex
        // digits.
        const auto byte = static_cast<unsigned char>(c);
        // {"a":1} becomes %7b%22a%22%3a1%7d. A space becomes %20, and a UTF-8 character is escaped
        // byte by byte, so é gives %c3%a9.
        if (byte <= ' ' || byte > '~' || reserved.find(c) != reserved.npos) body += fmt::format("%{:02x}", byte);
        else body += c;
    }
    return body;
}

}  // namespace zendalo
