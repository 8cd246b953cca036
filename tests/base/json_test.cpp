#include "base/json.h"

#include <gtest/gtest.h>

#include <limits>

namespace zendalo {
namespace {

TEST(Json, OneLineIsWrittenByteForByteAsItAlwaysWas) {
    using Members = Json::Members;
    const std::vector<std::pair<Json, std::string>> cases = {
        {Json(), "null"},
        {Json::Of({{"on", true}, {"off", false}, {"none", {}}}), R"({"on":true,"off":false,"none":null})"},
        {Json(Json::Array{Json(Json::Array{}), Json::Of({}), Json(Members{{"", Json::Array{}}})}),
         R"([[],{},{"":[]}])"},
        {Json(Json::Array{std::numeric_limits<std::int64_t>::min(), 0, -7}), "[-9223372036854775808,0,-7]"},
        {Json(Json::Array{0.1f, 4.5, 100.0, -0.0, 1e20, 1e-7, 1.0 / 3}),
         "[0.1,4.5,100.0,-0.0,1e+20,1e-07,0.3333333333333333]"},
        {Json(Json::Array{"a \"quoted\" \\ path/", "line\nand\ttab\x01", "caf\xc3\xa9", "bad \xff byte", "\x7f"}),
         R"(["a \"quoted\" \\ path/","line\nand\ttab\u0001","café","bad )"
         "\xef\xbf\xbd"
         R"( byte",")"
         "\x7f"
         R"("])"},
        {Json::Of({{"key \"with\" quotes", 1}, {"caf\xc3\xa9", 2}}), R"({"key \"with\" quotes":1,"café":2})"},
        // The later of two members with one key wins, in the earlier one's place.
        {Json::Of({{"a", 1}, {"b", Json::Of({{"c", 1}, {"d", 2}, {"c", 3}})}, {"a", 4}}),
         R"({"a":4,"b":{"c":3,"d":2}})"},
    };
    for (const auto& [json, text] : cases) {
        EXPECT_EQ(json.Dump(), text);
        EXPECT_EQ(Json::Parse(json.Dump()).Dump(), text) << "and it reads back the same";
    }
    EXPECT_EQ(Json::Of({{"a", Json::Array{1, "b"}}}).Dump(1), "{\n \"a\": [\n  1,\n  \"b\"\n ]\n}");
    EXPECT_THROW(Json(Json::Array{std::numeric_limits<double>::infinity()}).Dump(), JsonError);
}

}  // namespace
}  // namespace zendalo
