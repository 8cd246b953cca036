#include "support/fake_device.h"

#include <chrono>
#include <filesystem>
#include <utility>

#include "base/files.h"
#include "base/text.h"

namespace zendalo::testing {

TemporaryFolder::TemporaryFolder() : path(std::filesystem::temp_directory_path() / ("zendalo-" + RandomSecret(12))) {
    files::CreateFolder(path);
}
TemporaryFolder::~TemporaryFolder() { files::Remove(path); }

std::shared_ptr<HttpCall> LockstepHttp::Send(HttpRequest request) {
    auto call = std::make_shared<HttpCall>();
    // Copied before the next line moves the request away.
    sent.push_back(request);
    waiting.emplace_back(std::move(request), call);
    return call;
}

// The address matches by substring, and an empty method matches every method.
std::optional<Fault> LockstepHttp::FaultOf(const HttpRequest& request) const {
    if (broken && Contains(request.url, broken->part) && (broken->method.empty() || broken->method == request.method))
        return broken->fault;
    return std::nullopt;
}

void LockstepHttp::Poll() {
    // Runs before the queue, so a request that stalls in this poll is first checked in a later
    // one. The current fault isn't consulted, so mending frees no stalled call.
    std::erase_if(stalled, [&](const auto& since) {
        const auto call = since.second.lock();
        if (!call) return true;
        if (clock.TrueNow().SecondsSince(since.first) < CurlHttp::defaultStallSeconds) return false;
        call->response = Spoiled(Fault::Stall, {});
        return true;
    });
    // Emptying the queue first means that a request sent during the loop waits for the next poll.
    for (const auto& [request, weakCall] : std::exchange(waiting, {})) {
        const auto call = weakCall.lock();
        if (!call) continue;
        const std::optional<Fault> fault = FaultOf(request);
        if (fault == Fault::Stall && system.IsOnline()) {
            stalled.emplace_back(clock.TrueNow(), call);
            continue;
        }
        call->response = HttpResponse{.error = "offline"};
        if (!system.IsOnline()) continue;
        HttpResponse answer;
        if (const auto standIn = standIns.find(request.url); standIn != standIns.end()) {
            // A ServerError skips the transfer, while a Drop still makes it, so the server keeps
            // the write though the caller sees a failure.
            answer = standIn->second;
        } else if (!fault || Reaches(*fault)) {
            const auto started = std::chrono::steady_clock::now();
            const auto transfer = real.Send(request);
            while (real.Wait(100)) {
            }
            waitedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            answer = std::move(transfer->response.value());
        }
        call->response = fault ? Spoiled(*fault, std::move(answer)) : std::move(answer);
        // Comes after the spoiling, so it has the last word; offline and stalled requests never
        // get here.
        if (meddle) meddle(request, *call->response);
    }
}

std::vector<Json> RecordedAnalytics::Named(std::string_view name) const {
    std::vector<Json> matches;
    for (const auto& [eventName, parameters] : events) {
        if (eventName == name) matches.push_back(parameters);
    }
    return matches;
}

}  // namespace zendalo::testing
