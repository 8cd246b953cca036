#pragma once

#include <string>

/// English names of regions and languages, from the tables that the iso-codes package installs. The tables are read
/// at the first question and kept for the process; a table that is missing or broken names nothing.
namespace zendalo::iso_codes {

/// For an ISO 3166-1 alpha-2 code in either letter case: the common name where the table gives one ("South Korea"),
/// else its name. Empty when no region has that code.
std::string EnglishNameOfRegion(const std::string& code);

/// For an ISO 639-1 code in either letter case, such as "km": "Khmer". Empty when no language has that code.
std::string EnglishNameOfLanguage(const std::string& code);

}  // namespace zendalo::iso_codes
