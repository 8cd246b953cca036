#include "base/json.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

namespace zendalo {
namespace {

/// What the JSON library writes for the same tree, which stored files were written with before. Numbers under a key
/// "fractions" are written as fractions, all others as whole numbers.
nlohmann::ordered_json Theirs(const Json& json, bool fractions = false) {
    if (json.IsNull()) return nullptr;
    if (json.IsBool()) return json.AsBool();
    if (json.IsText()) return json.AsText();
    if (json.IsNumber())
        return fractions ? nlohmann::ordered_json(json.AsDouble()) : nlohmann::ordered_json(json.AsInt64());
    auto out = json.IsArray() ? nlohmann::ordered_json::array() : nlohmann::ordered_json::object();
    if (json.IsArray()) {
        for (const Json& item : json.AsArray()) out.push_back(Theirs(item, fractions));
    } else {
        for (const auto& [key, member] : json.AsObject()) out[key] = Theirs(member, key == "fractions");
    }
    return out;
}

TEST(Json, WritesWhatTheLibraryWrote) {
    const Json record = Json::Of({
        {"name", "Kim \"Jiwoo\" \\ 김지우 ជីវ៉ូ"},
        {"controls", "line\nbreak\ttab\x01\x1f\b\f\r/"},
        {"whole", 42},
        {"big", std::int64_t{1} << 53},
        {"negative", -7},
        {"fractions", Json::Array{0.1f, 0.5, -2.25, 1.0, 100.0, 123456789012345.0, 1e15, 1e16, 1e21, 0.001, 1e-4,
                                  1.5e-5, 3.14159, -0.0, 1e300, std::numeric_limits<double>::min(), 2.0f / 3}},
        {"flags", Json::Array{true, false, Json()}},
        {"empty", Json::Array{}},
        {"nothing", Json::Members{}},
        {"nested", Json::Of({{"a", Json::Of({{"b", Json::Array{Json::Of({{"c", 1}})}}})}})},
    });
    for (const int indent : {-1, 0, 2, 4}) {
        SCOPED_TRACE(indent);
        EXPECT_EQ(record.Dump(indent), Theirs(record).dump(indent, ' ', false));
        EXPECT_EQ(Json::Parse(record.Dump(indent)), record);
    }
}

TEST(Json, WritesBrokenTextAsReplacementCharacters) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"ok \xc3\xa9", "\"ok \xc3\xa9\""},
        {"cut \xc3", "\"cut \xef\xbf\xbd\""},
        {"lone \x80 byte", "\"lone \xef\xbf\xbd byte\""},
        {"overlong \xc0\xaf", "\"overlong \xef\xbf\xbd\xef\xbf\xbd\""},
        {"surrogate \xed\xa0\x80", "\"surrogate \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
        {"beyond \xf4\x90\x80\x80", "\"beyond \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
        {"emoji \xf0\x9f\x90\xa3", "\"emoji \xf0\x9f\x90\xa3\""},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(Json(text).Dump(), written) << text;
        EXPECT_NO_THROW(Json::Parse(Json(text).Dump())) << text;
    }
}

TEST(Json, RefusesNumbersThatAreNotFinite) {
    for (const double number : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(Json::Of({{"x", Json::Array{number}}}).Dump(), JsonError);
}

}  // namespace
}  // namespace zendalo
