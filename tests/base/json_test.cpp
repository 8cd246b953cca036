/*
 * Tests reading and writing of Json trees, and the direct writing of records as text, against
 * nlohmann::json and against each other. The tree tests go both ways: a tree is dumped and
 * compared with what the library dumps, then parsed back, and texts are parsed and compared with
 * trees built by hand. Texts that must be refused go through both Json::Parse and Json::Check, so
 * the two have to agree. The record tests at the end hold ToJsonText to the exact bytes of ToJson
 * followed by Dump.
 */
#include "base/json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "base/record.h"

namespace zendalo {
namespace {

/// What the JSON library writes for the same tree, which stored files were written with before. Numbers under a key
/// "fractions" are written as fractions, all others as whole numbers.
nlohmann::ordered_json Theirs(const Json& json, bool fractions = false) {
    if (json.IsNull()) return nullptr;
    if (json.IsBool()) return json.AsBool();
    if (json.IsText()) return json.AsText();
    // A fraction has to reach the library as a double, so that 1.0 comes out as "1.0"; passed as a
    // whole number it would come out as "1" and the comparison would fail.
    if (json.IsNumber())
        return fractions ? nlohmann::ordered_json(json.AsDouble()) : nlohmann::ordered_json(json.AsInt64());
    auto out = json.IsArray() ? nlohmann::ordered_json::array() : nlohmann::ordered_json::object();
    if (json.IsArray()) {
        // Items take over the flag of their array, for they have no key of their own.
        for (const Json& item : json.AsArray()) out.push_back(Theirs(item, fractions));
    } else {
        // The flag is set afresh for each member from its own key, so it does not reach down
        // through nested objects. Assigning by key would overwrite a repeated one, so a tree
        // compared this way needs distinct keys.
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
    // The bytes ef bf bd are U+FFFD. A sequence cut short gives one of them, while in a sequence
    // that can never be valid each byte gives its own: two for the overlong form, three for the
    // surrogate, four for the code point beyond U+10FFFF.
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
        // Parse refuses broken UTF-8, so this holds only because Dump has already replaced it.
        EXPECT_NO_THROW(Json::Parse(Json(text).Dump())) << text;
    }
}

TEST(Json, ReadsStrictJsonAsTheLibraryRead) {
    const struct {
        std::string text;
        Json read;
    } cases[] = {
        {" \t\r\n[ ]\n", Json::Array{}},
        {"{\"a\":1,\"a\":[true,false,null]}", Json::Of({{"a", 1}, {"a", Json::Array{true, false, Json()}}})},
        {"\xef\xbb\xbf{}", Json::Members{}},
        {"[0, -0, 1.25, -1E+2, 2e-3, 1e-400]", Json::Array{0, 0, 1.25, -100.0, 0.002, 0.0}},
        {"[9223372036854775807, -9223372036854775808]",
         Json::Array{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}},
        {"[9223372036854775808, -9223372036854775809, 18446744073709551616]",
         Json::Array{9223372036854775808.0, -9223372036854775809.0, 18446744073709551616.0}},
        {R"("\"\\\/\b\f\n\r\t\u0041\u00e9\u20AC\uD83D\uDE00")", "\"\\/\b\f\n\r\tA\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"\"\\u0000\xc3\xa9\x7f\"", std::string("\0\xc3\xa9\x7f", 4)},
        {std::string("[1]\0rubbish", 12), Json::Array{1}},  // A zero byte ends the text.
    };
    for (const auto& [text, read] : cases) {
        SCOPED_TRACE(text);
        const Json parsed = Json::Parse(text);
        EXPECT_EQ(parsed, read);
        EXPECT_EQ(parsed.Dump(), read.Dump());  // Whole numbers stay whole, and fractions fractions.
        EXPECT_NO_THROW(Json::Check(text));
    }
    EXPECT_NO_THROW(Json::Parse(std::string(200, '[') + std::string(200, ']')));  // As deep as may be.
    // The plus turns the lambda into a plain function pointer, so that it has the same type as
    // Json::Parse and both fit in one list. Its comma expression returns an empty Json just to
    // match that type.
    for (const auto& read : {Json::Parse, +[](std::string_view text) { return Json::Check(text), Json(); }}) {
        EXPECT_THAT([&] { read(std::string(201, '[') + std::string(201, ']')); },
                    ::testing::ThrowsMessage<JsonError>(::testing::HasSubstr("nested too deeply")));
    }

    // Overflow and underflow differ: 1e999 is refused, while 1e-400 above reads as zero. A byte
    // order mark is taken only whole and only at the start, a form feed is no white space, and a
    // tab inside a string must be escaped.
    for (const std::string text : {"",
                                   " ",
                                   "-",
                                   "01",
                                   "-01",
                                   "1.",
                                   ".5",
                                   "+1",
                                   "1e",
                                   "1e+",
                                   "1e999",
                                   "-1e999",
                                   "tru",
                                   "truex",
                                   "nul",
                                   "[1,]",
                                   "[,1]",
                                   "{\"a\":1,}",
                                   "{\"a\" 1}",
                                   "{1:2}",
                                   "[1 2]",
                                   "[1]x",
                                   "[1] [2]",
                                   "[",
                                   "{\"a\":",
                                   "\"open",
                                   "\"\\x\"",
                                   "\"\\u12g4\"",
                                   "\"\\uD83D\"",
                                   "\"\\uDE00\"",
                                   "\"\\uD83D\\u0041\"",
                                   "\"a\tb\"",
                                   "\"\xc3\"",
                                   "\"\xc0\xaf\"",
                                   "\"\xed\xa0\x80\"",
                                   "\"\xf4\x90\x80\x80\"",
                                   "\xef\xbb[1]",
                                   "[1]\xef\xbb\xbf",
                                   "\f1"}) {
        EXPECT_THROW(Json::Parse(text), JsonError) << text;
        EXPECT_THROW(Json::Check(text), JsonError) << text;
        // The library that our stored files were written for refuses them too.
        EXPECT_FALSE(nlohmann::json::accept(text)) << text;
    }
}

TEST(Json, RefusesNumbersThatAreNotFinite) {
    // The library would write null for these without complaint, so this is a deliberate difference
    // from it.
    for (const double number : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(Json::Of({{"x", Json::Array{number}}}).Dump(), JsonError);
}

enum class Mood { Calm, Glad };

struct Step {
    int index = 0;
    float seconds = 0;
    std::vector<std::string> tags;
    RECORD_FIELDS(index, seconds, tags)
};

// Has one field for each kind of value that the writers must agree on, among them an enum, a raw
// tree, a list of records and lists within a list. The cases below fill it by position, so the
// order of the fields matters.
struct Child {
    std::string name;
    bool isNew = false;
    std::int64_t stamp = 0;
    double ratio = 0;
    Mood mood = Mood::Calm;
    Json extra;
    std::vector<Step> steps;
    std::vector<std::vector<int>> grid;
    RECORD_FIELDS(name, isNew, stamp, ratio, mood, extra, steps, grid)
};

TEST(JsonText, WritesARecordAsItsTreeIsDumped) {
    // The first case leaves every field at its default, which covers empty text and empty lists.
    // The second has escapes, a cut UTF-8 sequence, a negative zero, and floats from 1e-7 to 3e38,
    // near the largest a float can hold.
    const Child cases[] = {
        {},
        {"Kim \"Jiwoo\" \\ 김지우 ជីវ៉ូ\n\x01 cut \xc3",
         true,
         -(std::int64_t{1} << 60),
         -0.0,
         Mood::Glad,
         Json::Of({{"a", Json::Array{1, 0.5, Json(), "x"}}, {"b", Json::Members{}}}),
         {{0, 0.1f, {}}, {7, 5.4444447f, {"Memory", "", "Focus"}}, {-3, 1e-7f, {"\t"}}, {2, 3e38f, {}}},
         {{}, {1, -2, 3}, {}}},
    };
    for (const Child& child : cases) {
        EXPECT_EQ(ToJsonText(child), ToJson(child).Dump());
        EXPECT_EQ(ToJsonText(child.steps), ToJson(child.steps).Dump());
    }
    // Every kind of float, for the tree keeps a float as a double of its shortest digits.
    std::mt19937 random(7);
    // Random bits rather than random values spread the floats over all exponents, both signs and
    // the subnormals. The seed is fixed, so a failure comes back on the next run. About one
    // pattern in 256 is an infinity or a NaN and is skipped.
    for (int i = 0; i < 200'000; ++i) {
        const float number = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(number)) continue;
        JsonText text;
        text.Write(number);
        // An assertion that ends the test, since a fault in the digits could otherwise print many
        // thousands of failures.
        ASSERT_EQ(text.Take(), Json(number).Dump()) << number;
    }
    // A number that JSON cannot hold is refused, as by the tree.
    const Step infinite{1, std::numeric_limits<float>::infinity(), {}};
    EXPECT_THROW(ToJson(infinite).Dump(), JsonError);
    EXPECT_THROW(ToJsonText(infinite), JsonError);
}

}  // namespace
}  // namespace zendalo
