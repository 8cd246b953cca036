/*
 * Forwards loopback HTTP requests to a target server and spoils those whose path contains a chosen
 * text. Server threads run the handler while a test sets or clears the fault, so the fault, the
 * count of held requests and the release flag are shared under one mutex. One condition variable
 * carries news both ways: that a request is held, and that it may go on.
 */
#include "support/faulty_proxy.h"

#include <httplib.h>

#include "base/text.h"

namespace zendalo::testing {

FaultyProxy::FaultyProxy() : http(std::make_unique<httplib::Server>()) {
    http->set_keep_alive_max_count(1);
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        std::optional<Fault> fault;
        {
            std::unique_lock lock(mutex);
            if (broken && Contains(request.path, broken->first)) fault = broken->second;
            if (fault == Fault::Stall) {
                ++held;
                changed.notify_all();
                // The wait gives up the mutex, so Mend and WaitForStall can take it meanwhile. The
                // local fault stays Stall after mending, and such an answer goes out unspoiled.
                changed.wait(lock, [&] { return isReleased || !broken; });
                --held;
            }
        }
        HttpResponse answer;
        if (!fault || Reaches(*fault)) {
            httplib::Client client(target);
            httplib::Headers headers = request.headers;
            headers.erase("Host");
            headers.erase("Content-Length");
            httplib::Request forwarded{
                .method = request.method, .path = request.target, .headers = headers, .body = request.body};
            if (const auto result = client.send(forwarded)) answer = {result->status, result->body};
        }
        // One byte more than the body keeps the promised length above zero even for an empty
        // answer, so the failing provider leaves the client short.
        if (fault == Fault::Drop) {
            // The headers go out, and then the connection ends.
            response.set_content_provider(answer.body.size() + 1, "application/json",
                                          [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (fault && fault != Fault::Stall) answer = Spoiled(*fault, std::move(answer));
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
    };
    http->Get(".*", handle);
    http->Post(".*", handle);
    http->Put(".*", handle);
    http->Delete(".*", handle);
    port = http->bind_to_any_port("127.0.0.1");
    listener = std::thread([this] { http->listen_after_bind(); });
    while (!http->is_running()) std::this_thread::yield();
}

FaultyProxy::~FaultyProxy() {
    {
        // Held handlers must be let go before the stop, or the listener would wait for their
        // threads and the join would never return.
        const std::lock_guard lock(mutex);
        isReleased = true;
    }
    changed.notify_all();
    http->stop();
    listener.join();
}

std::string FaultyProxy::Address() const { return "http://127.0.0.1:" + std::to_string(port); }

void FaultyProxy::Break(std::string part, Fault fault) {
    const std::lock_guard lock(mutex);
    broken = {{std::move(part), fault}};
}

void FaultyProxy::Mend() {
    {
        const std::lock_guard lock(mutex);
        broken.reset();
    }
    changed.notify_all();
}

void FaultyProxy::WaitForStall() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return held > 0; });
}

}  // namespace zendalo::testing
