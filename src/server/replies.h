#pragma once

#include <httplib.h>

#include "base/json.h"

namespace zendalo::server {

/// Thrown by a handler to answer with that status and a JSON error.
struct Refusal : std::runtime_error {
    Refusal(int status, const std::string& reason) : std::runtime_error(reason), status(status) {}

    int status;
};

inline void Reply(httplib::Response& response, const Json& body, int status = 200) {
    response.status = status;
    response.set_content(body.Dump(), "application/json");
}

/// The REST services put their answer under "data".
inline void ReplyWithData(httplib::Response& response, Json data) {
    Reply(response, Json::Of({{"data", std::move(data)}}));
}

}  // namespace zendalo::server
