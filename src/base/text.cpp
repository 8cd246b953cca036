/*
 * Text helpers that work on bytes and do not depend on the locale, and the secrets built on them.
 * IsUtf8 steps through a text with Utf8Length, FillIn rests on ReplaceAll, and MatchesSecret
 * compares Sha256 digests. The functions share no state and can be called in any order.
 */
#include "base/text.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <charconv>
#include <random>

namespace zendalo {

std::optional<int> ParseInt(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Both tests are needed: "99999999999" overflows and sets the error, while "80x" parses as 80
    // but stops before the end. Empty text, a leading space and a plus sign fail too; a minus sign
    // is accepted.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// The text must not be empty, as its first byte is read at once. An ASCII lead gives 0, so IsUtf8
// handles those bytes itself.
std::size_t Utf8Length(std::string_view text) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    // The second byte has a narrower range after four leads: 0xe0 and 0xf0 exclude overlong forms,
    // 0xed excludes surrogates and 0xf4 excludes code points above U+10FFFF. So E2 82 AC gives 3,
    // but ED A0 80 gives 0 because A0 is above 9F.
    unsigned char low = 0x80, high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
        length = 3, low = lead == 0xe0 ? 0xa0 : 0x80, high = lead == 0xed ? 0x9f : 0xbf;
    else if (lead >= 0xf0 && lead <= 0xf4)
        length = 4, low = lead == 0xf0 ? 0x90 : 0x80, high = lead == 0xf4 ? 0x8f : 0xbf;
    if (length == 0 || text.size() < length || at(1) < low || at(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (at(i) < 0x80 || at(i) > 0xbf) return 0;
    return length;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
        } else if (const std::size_t length = Utf8Length(text.substr(i)); length > 0) {
            i += length;
        } else {
            return false;
        }
    }
    return true;
}

// Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        parts.emplace_back(text.substr(0, end));
    }
    parts.emplace_back(text);
    return parts;
}

// The search resumes behind the inserted text, so replacing "a" by "aa" in "aaa" ends with six
// letters and does not go on forever. `from` must not be empty, since that matches everywhere.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != text.npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string ToLowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string FillIn(std::string pattern, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        pattern = ReplaceAll(std::move(pattern), "{" + std::to_string(i) + "}", values[i]);
    }
    return pattern;
}

std::string Sha256(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    constexpr std::string_view digits = "0123456789abcdef";
    std::string hex;
    // The high half of the byte comes first, so 0x0a becomes "0a" and the digest gives 64 digits.
    for (const unsigned char byte : digest) hex += {digits[byte >> 4], digits[byte & 0xf]};
    return hex;
}

std::string RandomSecret(int length) {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source("/dev/urandom");
    // Both bounds are inclusive, hence the -1. The distribution makes all 62 characters equally
    // likely, which a plain remainder would not.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string secret;
    for (int i = 0; i < length; ++i) secret += alphabet[pick(source)];
    return secret;
}

bool MatchesSecret(std::string_view given, std::string_view secret) {
    // Hashing first gives both sides the same length, which CRYPTO_memcmp needs, and keeps the
    // length of the secret out of the comparison.
    const std::string left = Sha256(given);
    const std::string right = Sha256(secret);
    return !secret.empty() && CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

}  // namespace zendalo
