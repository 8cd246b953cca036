#pragma once

#include <httplib.h>

#include "base/json.h"

namespace zendalo::server {

inline void Reply(httplib::Response& response, const Json& body, int status = 200) {
    response.status = status;
    response.set_content(body.Dump(), "application/json");
}

/// The REST services put their answer under "data".
inline void ReplyWithData(httplib::Response& response, Json data) {
    Reply(response, Json::Of({{"data", std::move(data)}}));
}

}  // namespace zendalo::server
