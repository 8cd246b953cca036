/*
 * Checks and decodes what clients send, before other code uses it. Broken rules end in Require,
 * which throws a Refusal with status 400, so callers can use the returned values without testing
 * them again.
 */
#include "server/requests.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/text.h"

namespace zendalo::server {

void Require(bool isGood, std::string_view what, std::string_view rule) {
    if (!isGood) throw Refusal(400, std::string(what) + ": must be " + std::string(rule));
}

Json ParseBody(std::string_view body) try {
    // The parser stops at a zero byte, for the app's old files; a client's body is JSON and nothing after it.
    Require(!Contains(body, std::string_view("\0", 1)), "the body", "JSON text, without zero bytes");
    return Json::Parse(body);
} catch (const JsonError& error) {
    // A parser error becomes a refusal here, so bad JSON is answered as the client's mistake.
    throw Refusal(400, error.what());
}

std::string Unescape(std::string_view body) {
    std::string text;
    for (std::size_t i = 0; i < body.size(); ++i) {
        auto byte = static_cast<unsigned char>(body[i]);
        if (byte == '%') {
            const std::string_view digits = body.substr(i + 1, 2);
            // "%2F" gives byte 47, a slash. "%4" at the end or "%4g" stops after one digit and is
            // refused.
            const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16).ptr;
            Require(end - digits.data() == 2, "an escape", "a percent sign and two hexadecimal digits");
            // The loop's own step passes the third character. Decoded bytes are not looked at
            // again, so "%2541" becomes "%41".
            i += 2;
        }
        text += static_cast<char>(byte);
    }
    return text;
}

bool IsPlatform(std::string_view name) { return name == "Android" || name == "iOS"; }

std::string DeviceId(const std::string& text) {
    constexpr std::size_t maxLength = 256;
    // Takes an unsigned char because isalnum is undefined for negative values.
    const auto isAllowed = [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; };
    Require(!text.empty() && text.size() <= maxLength && std::ranges::all_of(text, isAllowed), "the user id",
            "1 to 256 letters, digits, - or _");
    return text;
}

Sender::Sender(const Json& upload)
    : device(DeviceId(TextIn(upload, "userId"))), platform(TextIn(upload, "appType")), date(TextIn(upload, "date")) {
    Require(IsPlatform(platform), "appType", "Android or iOS");
}

// Returns a reference and not a copy, so the object must outlive its use.
const std::string& TextIn(const Json& object, std::string_view name) {
    Require(object[name].IsText(), name, "a text");
    return object[name].AsText();
}

const Json::Array& ArrayIn(const Json& object, std::string_view name) {
    Require(object[name].IsArray(), name, "an array");
    return object[name].AsArray();
}

}  // namespace zendalo::server
