#pragma once

#include "server/store.h"

namespace zendalo::server {

/// Keeps a day's touch traces as they were sent. The same upload again is kept once; another for that day is added.
void AddTraces(Store& store, const std::string& body);

}  // namespace zendalo::server
