#pragma once

#include <string>

namespace zendalo {

/// For an ISO 3166-1 alpha-2 code in either letter case. Empty when no region has that code.
std::string EnglishNameOfRegion(const std::string& code);

}  // namespace zendalo
