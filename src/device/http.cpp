/*
 * Carries out HTTP requests through libcurl's multi interface without blocking the caller. Send
 * sets up a transfer and returns a call object; Poll moves all transfers on and puts the response
 * into the call when one ends. The caller's hold on the call keeps the transfer alive: letting go
 * of it cancels the request at the next Poll.
 */
#include "device/http.h"

#include <curl/curl.h>

#include <algorithm>

namespace zendalo {
namespace {

// 256 << 20 is 268,435,456 bytes, or 256 MiB.
constexpr std::size_t maxBodyBytes = 256 << 20;
constexpr long maxRedirects = 5;

std::size_t Append(char* bytes, std::size_t size, std::size_t count, void* closure) {
    auto& body = *static_cast<std::string*>(closure);
    // Returning less than was offered makes libcurl abort the transfer, which then ends with an
    // error and no body.
    if (body.size() + size * count > maxBodyBytes) return 0;
    body.append(bytes, size * count);
    return size * count;
}

}  // namespace

// libcurl keeps pointers to the request body, the header list and `received`, so a Transfer must
// stay at one address until its handle is removed. That is why it is held through a unique_ptr.
struct CurlHttp::Transfer {
    CURLM* multi;
    std::weak_ptr<HttpCall> call;
    HttpRequest request;
    std::string received;
    CURL* handle = curl_easy_init();
    curl_slist* headers = nullptr;

    // The order matters: the handle leaves the multi handle before it is freed, and the headers go
    // only when nothing uses them.
    ~Transfer() {
        curl_multi_remove_handle(multi, handle);
        curl_easy_cleanup(handle);
        curl_slist_free_all(headers);
    }
};

CurlHttp::CurlHttp(int stallSeconds) : stallSeconds(stallSeconds) {
    [[maybe_unused]] static const CURLcode initialized = curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    // Each transfer's destructor uses `multi`, so they must all go before it is cleaned up.
    transfers.clear();
    curl_multi_cleanup(multi);
}

std::shared_ptr<HttpCall> CurlHttp::Send(HttpRequest given) {
    auto call = std::make_shared<HttpCall>();
    Transfer& transfer = *transfers.emplace_back(std::make_unique<Transfer>(multi, call, std::move(given)));
    const HttpRequest& request = transfer.request;
    const auto set = [&](CURLoption option, auto value) { curl_easy_setopt(transfer.handle, option, value); };

    // A header name with nothing after the colon removes that header. Otherwise libcurl may
    // announce a large body and wait for the server's consent before sending it.
    transfer.headers = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : request.headers)
        transfer.headers = curl_slist_append(transfer.headers, (name + ": " + value).c_str());
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_HTTPHEADER, transfer.headers);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A redirect would carry the service key to whichever host it names.
    const bool hasKey =
        std::ranges::any_of(request.headers, [](const auto& header) { return header.first == "X-API-KEY"; });
    set(CURLOPT_FOLLOWLOCATION, hasKey ? 0L : 1L);
    set(CURLOPT_MAXREDIRS, maxRedirects);
    set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT, long{stallSeconds});
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, long{stallSeconds});
    set(CURLOPT_WRITEFUNCTION, Append);
    set(CURLOPT_WRITEDATA, &transfer.received);
    if (request.method != "GET") set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // libcurl does not copy the body, so it points into the Transfer's own request. The explicit
    // size lets the body contain zero bytes.
    if (request.method == "POST" || request.method == "PUT") {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        set(CURLOPT_POSTFIELDS, request.body.data());
    }
    curl_multi_add_handle(multi, transfer.handle);
    return call;
}

void CurlHttp::Poll() {
    // Drops abandoned requests first. It also ensures that each call locked below still exists.
    std::erase_if(transfers, [](const auto& transfer) { return transfer->call.expired(); });
    if (transfers.empty()) return;
    int count = 0;
    curl_multi_perform(multi, &count);
    // A completed exchange counts as a response whatever its status, so a 404 arrives with its
    // status and body; `error` is set only when the transfer itself failed.
    while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
        const auto done =
            std::ranges::find(transfers, message->easy_handle, [](const auto& transfer) { return transfer->handle; });
        long status = 0;
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        (*done)->call.lock()->response = message->data.result == CURLE_OK
                                             ? HttpResponse{static_cast<int>(status), std::move((*done)->received)}
                                             : HttpResponse{.error = curl_easy_strerror(message->data.result)};
        // Must come last, since removing the handle also invalidates `message`.
        transfers.erase(done);
    }
}

bool CurlHttp::Wait(int milliseconds) {
    // Sleeps until there is network activity or the time is up, and returns at once when nothing
    // is under way.
    if (!transfers.empty()) curl_multi_poll(multi, nullptr, 0, milliseconds, nullptr);
    Poll();
    return !transfers.empty();
}

}  // namespace zendalo
