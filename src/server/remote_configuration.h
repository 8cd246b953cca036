#pragma once

#include "server/catalogue.h"

namespace zendalo::server {

/// The answer to a fetch: how many lessons the catalogue holds, of each kind and in each language.
Json RemoteConfiguration(const Catalogue& catalogue, const Json& request);

}  // namespace zendalo::server
