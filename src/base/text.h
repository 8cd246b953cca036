#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zendalo {

/// The whole text as a 32-bit decimal integer, or nothing.
std::optional<int> ParseInt(std::string_view text);

/// The length of the well-formed UTF-8 sequence of two to four bytes that `text` starts with, or 0.
std::size_t Utf8Length(std::string_view text);
/// Whether the whole text is well-formed UTF-8: no stray, overlong or surrogate sequences.
bool IsUtf8(std::string_view text);

std::vector<std::string> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
std::string ToLowerAscii(std::string text);

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

/// Puts the values in place of {0}, {1} and so on. Safe on translated texts: other braces stay as they are.
std::string FillIn(std::string pattern, const std::vector<std::string>& values);

/// SHA-256 in lower-case hexadecimal.
std::string Sha256(std::string_view bytes);
/// Letters and digits from the system's secure source.
std::string RandomSecret(int length);
/// Compares in a time that does not depend on where the texts differ. An empty secret matches nothing.
bool MatchesSecret(std::string_view given, std::string_view secret);

}  // namespace zendalo
