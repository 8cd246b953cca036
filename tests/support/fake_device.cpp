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
    sent.push_back(request);
    waiting.emplace_back(std::move(request), call);
    return call;
}

void LockstepHttp::Poll() {
    for (const auto& [request, weakCall] : std::exchange(waiting, {})) {
        const auto call = weakCall.lock();
        if (!call) continue;
        call->response = HttpResponse{.error = "offline"};
        if (!system.IsOnline()) continue;
        const auto started = std::chrono::steady_clock::now();
        const auto transfer = real.Send(request);
        while (real.Wait(100)) {
        }
        waitedSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        call->response = std::move(transfer->response);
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
