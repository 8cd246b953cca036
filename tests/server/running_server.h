#pragma once

#include <gtest/gtest.h>

#include "base/json.h"
#include "device/http.h"
#include "server/server.h"
#include "support/fake_device.h"

namespace zendalo::server {

/// The real server on a free loopback port, with an empty catalogue, and a client for it.
class RunningServer : public ::testing::Test {
protected:
    using Headers = decltype(HttpRequest::headers);

public:
    /// A service key of the form that the server takes.
    static inline const std::string key = "key" + std::string(37, '0');

protected:
    const Headers withKey{{"X-API-KEY", key}, {"Content-Type", "application/json"}};
    testing::TemporaryFolder folder;
    Settings settings;
    HttpLimits limits;
    /// The store's own tests hold a write to its time; here a write of the largest size must pass on a slow, loaded
    /// machine and under the sanitizers.
    double writeSeconds = 60;
    std::optional<Server> server;
    CurlHttp http;

    RunningServer() {
        settings.apiKey = key;
        settings.databaseToken = "device";
        settings.operatorToken = "operator";
        settings.listen = "127.0.0.1:0";
        settings.serverFolder = folder.path + "/server";
        settings.catalogueFolder = folder.path + "/catalogue";
        Restart();
    }

    void Restart() {
        server.reset();
        server.emplace(settings, [] { return DateTime::Of(2024, 5, 1, 3); }, limits, writeSeconds);
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(server->Port()); }

    HttpResponse Send(std::string method, const std::string& path, std::string body, Headers headers) {
        const auto call = http.Send({std::move(method), Address() + path, std::move(headers), std::move(body)});
        while (!call->response) http.Wait(100);
        return *call->response;
    }

    HttpResponse Send(std::string method, const std::string& path, std::string body = "") {
        return Send(std::move(method), path, std::move(body), withKey);
    }

    /// The JSON of a reply that must be a 200.
    Json Ask(std::string method, const std::string& path, std::string body = "") {
        const HttpResponse response = Send(std::move(method), path, std::move(body));
        EXPECT_EQ(response.status, 200) << path << ": " << response.body << response.error;
        return Json::Parse(response.body);
    }

    static ::testing::AssertionResult IsRefused(const HttpResponse& response, int status) {
        if (response.status == status && Json::Parse(response.body)["error"].IsText())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << response.status << " " << response.body.substr(0, 200) << response.error;
    }
};

}  // namespace zendalo::server
