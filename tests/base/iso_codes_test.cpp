/*
 * Checks the English names found for two-letter region and language codes, and the empty result
 * for the rest.
 */
#include "base/iso_codes.h"

#include <gtest/gtest.h>

namespace zendalo::testing {
namespace {

TEST(IsoCodes, NameRegionsAndLanguagesByTheirTwoLettersInEitherCase) {
    // "ZZ" has the right length but names no region; "KOR" is a three-letter code, which is not
    // matched.
    const std::pair<const char*, const char*> regions[]{
        {"KR", "South Korea"}, {"kh", "Cambodia"}, {"US", "United States"}, {"ZZ", ""}, {"", ""}, {"KOR", ""}};
    for (const auto& [code, name] : regions) EXPECT_EQ(iso_codes::EnglishNameOfRegion(code), name) << code;
    const std::pair<const char*, const char*> languages[]{{"ko", "Korean"}, {"KM", "Khmer"}, {"en", "English"},
                                                          {"C", ""},        {"", ""},        {"kor", ""}};
    for (const auto& [code, name] : languages) EXPECT_EQ(iso_codes::EnglishNameOfLanguage(code), name) << code;
}

}  // namespace
}  // namespace zendalo::testing
