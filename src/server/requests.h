#pragma once

#include "base/json.h"

/// Reading what clients send. Whatever is malformed throws a Refusal with the status 400.
namespace zendalo::server {

/// Thrown by a handler to answer with that status and a JSON error.
struct Refusal : std::runtime_error {
    Refusal(int status, const std::string& reason) : std::runtime_error(reason), status(status) {}

    int status;
};

/// Refuses the request unless `isGood`, saying that `what` must be as `rule` says.
void Require(bool isGood, std::string_view what, std::string_view rule);

Json ParseBody(std::string_view body);
/// Undoes the percent escapes in which the app posts its reports.
std::string Unescape(std::string_view body);

bool IsPlatform(std::string_view name);
const std::string& DeviceId(const std::string& text);

/// The members that every upload has beside its "data".
struct Sender {
    explicit Sender(const Json& upload);

    std::string device, platform, date;
};

/// The member of that name, which must be of that kind.
const std::string& TextIn(const Json& object, std::string_view name);
const Json::Array& ArrayIn(const Json& object, std::string_view name);

}  // namespace zendalo::server
