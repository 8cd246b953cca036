#pragma once

#include "base/json.h"
#include "server/http_front.h"

namespace zendalo::server {

inline void Reply(Response& response, const Json& body, int status = 200) {
    response.status = status;
    response.SetContent(body.Dump(), "application/json");
}

/// The REST services put their answer under "data".
inline void ReplyWithData(Response& response, Json data) {
    Reply(response, Json::Of({{"data", std::move(data)}}));
}

}  // namespace zendalo::server
