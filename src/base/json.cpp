#include "base/json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "base/text.h"

namespace zendalo {
namespace {

constexpr std::size_t maxDepth = 200;

/// What a check-only parse keeps of a text: nothing.
struct NoText {
    void append(const char*, const char*) {}
    void append(const char*, std::size_t) {}
    NoText& operator+=(char) { return *this; }
};

/// Reads strict JSON (RFC 8259, with an optional byte order mark) straight into our tree, or without a tree only to
/// check it. Whole numbers that fit in 64 bits stay whole, all others become the nearest double, and one too large
/// for a double is refused.
template <bool keepsTree>
class Parser {
    using Text = std::conditional_t<keepsTree, std::string, NoText>;

public:
    /// A zero byte ends the text, as it did for the reader that wrote our stored files.
    explicit Parser(std::string_view text)
        : begin(text.data()), at(text.data()), end(text.data() + text.substr(0, text.find('\0')).size()) {}

    Json Document() {
        if (end - at >= 1 && static_cast<unsigned char>(*at) == 0xef) {
            if (end - at < 3 || static_cast<unsigned char>(at[1]) != 0xbb || static_cast<unsigned char>(at[2]) != 0xbf)
                Fail();
            at += 3;
        }
        Json root = Value();
        SkipSpace();
        if (at != end) Fail();
        return root;
    }

private:
    const char* begin;
    const char* at;
    const char* end;
    std::size_t depth = 0;

    [[noreturn]] void Fail() const {
        // Only the place: the text around it may hold a key or a child's name.
        throw JsonError("not valid JSON at byte " + std::to_string(at - begin + 1));
    }

    void SkipSpace() {
        while (at != end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t')) ++at;
    }

    bool Takes(char c) {
        SkipSpace();
        if (at == end || *at != c) return false;
        ++at;
        return true;
    }

    void Expect(char c) {
        if (!Takes(c)) Fail();
    }

    Json Value() {
        SkipSpace();
        if (at == end) Fail();
        switch (*at) {
            case '{': return Object();
            case '[': return List();
            case '"': {
                Text text = String();
                if constexpr (keepsTree) return text;
                return {};
            }
            case 't': return Word("true", true);
            case 'f': return Word("false", false);
            case 'n': return Word("null", Json());
            default: return Number();
        }
    }

    Json Word(std::string_view word, Json value) {
        if (std::string_view(at, std::min<std::size_t>(end - at, word.size())) != word) Fail();
        at += word.size();
        return value;
    }

    void Open() {
        if (depth == maxDepth) throw JsonError("JSON is nested too deeply");
        ++depth;
        ++at;
    }

    Json List() {
        Open();
        Json::Array items;
        if (!Takes(']')) {
            do {
                Json item = Value();
                if constexpr (keepsTree) items.push_back(std::move(item));
            } while (Takes(','));
            Expect(']');
        }
        --depth;
        return items;
    }

    Json Object() {
        Open();
        Json::Members members;
        if (!Takes('}')) {
            do {
                SkipSpace();
                if (at == end || *at != '"') Fail();
                Text key = String();
                Expect(':');
                Json member = Value();
                if constexpr (keepsTree) members.emplace_back(std::move(key), std::move(member));
            } while (Takes(','));
            Expect('}');
        }
        --depth;
        return members;
    }

    Text String() {
        ++at;  // The opening quote.
        Text text;
        for (;;) {
            const char* run = at;
            while (at != end && *at != '"' && *at != '\\' && static_cast<unsigned char>(*at) >= 0x20 &&
                   static_cast<unsigned char>(*at) < 0x80)
                ++at;
            text.append(run, at);
            if (at == end) Fail();
            const auto c = static_cast<unsigned char>(*at);
            if (c == '"') {
                ++at;
                return text;
            }
            if (c < 0x20) Fail();
            if (c >= 0x80) {
                const std::size_t length = Utf8Length(std::string_view(at, end));
                if (length == 0) Fail();
                text.append(at, length);
                at += length;
                continue;
            }
            ++at;  // The backslash.
            if (at == end) Fail();
            switch (*at++) {
                case '"': text += '"'; break;
                case '\\': text += '\\'; break;
                case '/': text += '/'; break;
                case 'b': text += '\b'; break;
                case 'f': text += '\f'; break;
                case 'n': text += '\n'; break;
                case 'r': text += '\r'; break;
                case 't': text += '\t'; break;
                case 'u': AppendCodePoint(text); break;
                default: --at, Fail();
            }
        }
    }

    unsigned Hex4() {
        unsigned value = 0;
        for (int i = 0; i < 4; ++i, ++at) {
            if (at == end) Fail();
            const char c = *at;
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) Fail();
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return value;
    }

    void AppendCodePoint(Text& text) {
        unsigned point = Hex4();
        if (point >= 0xdc00 && point <= 0xdfff) Fail();
        if (point >= 0xd800 && point <= 0xdbff) {
            if (end - at < 2 || at[0] != '\\' || at[1] != 'u') Fail();
            at += 2;
            const unsigned low = Hex4();
            if (low < 0xdc00 || low > 0xdfff) Fail();
            point = 0x10000 + ((point - 0xd800) << 10) + (low - 0xdc00);
        }
        const auto byte = [&](unsigned value) { text += static_cast<char>(value); };
        if (point < 0x80) {
            byte(point);
        } else if (point < 0x800) {
            byte(0xc0 | (point >> 6)), byte(0x80 | (point & 0x3f));
        } else if (point < 0x10000) {
            byte(0xe0 | (point >> 12)), byte(0x80 | ((point >> 6) & 0x3f)), byte(0x80 | (point & 0x3f));
        } else {
            byte(0xf0 | (point >> 18)), byte(0x80 | ((point >> 12) & 0x3f)), byte(0x80 | ((point >> 6) & 0x3f));
            byte(0x80 | (point & 0x3f));
        }
    }

    Json Number() {
        const char* start = at;
        const auto digits = [&] {
            const char* first = at;
            while (at != end && *at >= '0' && *at <= '9') ++at;
            return at != first;
        };
        const bool isNegative = at != end && *at == '-';
        if (isNegative) ++at;
        if (at == end || *at < '0' || *at > '9') Fail();
        if (*at == '0') ++at;
        else digits();
        bool isWhole = true;
        if (at != end && *at == '.') {
            ++at;
            if (!digits()) Fail();
            isWhole = false;
        }
        if (at != end && (*at == 'e' || *at == 'E')) {
            ++at;
            if (at != end && (*at == '+' || *at == '-')) ++at;
            if (!digits()) Fail();
            isWhole = false;
        }
        if (isWhole) {
            std::int64_t whole = 0;
            if (std::from_chars(start, at, whole).ec == std::errc()) return whole;
            std::uint64_t large = 0;
            if (!isNegative && std::from_chars(start, at, large).ec == std::errc()) return static_cast<double>(large);
        }
        double number = 0;
        if (std::from_chars(start, at, number).ec != std::errc()) {
            // Beyond the range of a double: the C library gives infinity, or a number too small to tell from zero.
            number = std::strtod(std::string(start, at).c_str(), nullptr);
        }
        if (!std::isfinite(number)) Fail();
        return number;
    }
};

template <class T>
const T& Require(const auto& variant, const char* kind) {
    if (const T* held = std::get_if<T>(&variant)) return *held;
    throw JsonError(std::string("expected ") + kind);
}

}  // namespace

/// Writes text as the JSON library would, but straight from our tree.
struct JsonWriter {
    std::string& out;
    int indent;

    void Write(const Json& json, int depth) {
        std::visit([&](const auto& value) { Write(value, depth); }, json.value);
    }

    void Write(std::monostate, int) { out += "null"; }
    void Write(bool flag, int) { out += flag ? "true" : "false"; }
    void Write(std::int64_t number, int) {
        char digits[24];
        out.append(digits, std::to_chars(digits, std::end(digits), number).ptr);
    }
    void Write(double number, int) {
        if (!std::isfinite(number)) throw JsonError("JSON cannot hold a number that is not finite");
        WriteNumber(number);
    }
    void Write(const std::string& text, int) { WriteText(text); }
    void Write(const Json::Array& items, int depth) {
        WriteList('[', ']', items.size(), depth, [&](std::size_t i) { Write(items[i], depth + 1); });
    }
    void Write(const Json::Members& members, int depth) {
        WriteList('{', '}', members.size(), depth, [&](std::size_t i) {
            WriteText(members[i].first);
            out += indent < 0 ? ":" : ": ";
            Write(members[i].second, depth + 1);
        });
    }

    void WriteList(char open, char close, std::size_t count, int depth, const auto& item) {
        out += open;
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) out += ',';
            if (indent >= 0) out.append(1, '\n').append(static_cast<std::size_t>(indent) * (depth + 1), ' ');
            item(i);
        }
        if (indent >= 0 && count > 0) out.append(1, '\n').append(static_cast<std::size_t>(indent) * depth, ' ');
        out += close;
    }

    /// The shortest digits that read back as the number, with a decimal point or an exponent always, so that it
    /// reads back as a fraction: 1.0, 0.001, 1e+16, 1.5e-05.
    void WriteNumber(double number) {
        char scientific[32];
        const char* end = std::to_chars(scientific, std::end(scientific), number, std::chars_format::scientific).ptr;
        const std::string_view form(scientific, end);
        const std::size_t e = form.find('e');
        char kept[32];
        std::size_t keptCount = 0;
        for (const char c : form.substr(0, e))
            if (c >= '0' && c <= '9') kept[keptCount++] = c;
        const std::string_view digits(kept, keptCount);
        int exponent = 0;
        std::from_chars(form.data() + e + (form[e + 1] == '+' ? 2 : 1), end, exponent);
        if (form[0] == '-') out += '-';
        const int count = static_cast<int>(digits.size()), point = exponent + 1;  // Digits before the point.
        if (count <= point && point <= 15) {
            out.append(digits).append(static_cast<std::size_t>(point - count), '0').append(".0");
        } else if (0 < point && point <= 15) {
            out.append(digits.substr(0, point)).append(1, '.').append(digits.substr(point));
        } else if (-4 < point && point <= 0) {
            out.append("0.").append(static_cast<std::size_t>(-point), '0').append(digits);
        } else {
            out += digits[0];
            if (count > 1) out.append(1, '.').append(digits.substr(1));
            const int shown = point - 1;
            out += shown < 0 ? "e-" : "e+";
            if (std::abs(shown) < 10) out += '0';
            out += std::to_string(std::abs(shown));
        }
    }

    /// Quotes and escapes text; a byte that is not part of valid UTF-8 becomes U+FFFD.
    static bool IsPlain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

    void WriteText(std::string_view text) {
        out += '"';
        for (std::size_t i = 0; i < text.size();) {
            std::size_t plain = i;
            while (plain < text.size() && IsPlain(static_cast<unsigned char>(text[plain]))) ++plain;
            out.append(text.substr(i, plain - i));
            if ((i = plain) == text.size()) break;
            const auto c = static_cast<unsigned char>(text[i]);
            if (c < 0x80) {
                switch (c) {
                    case '"': out += "\\\""; break;
                    case '\\': out += "\\\\"; break;
                    case '\b': out += "\\b"; break;
                    case '\f': out += "\\f"; break;
                    case '\n': out += "\\n"; break;
                    case '\r': out += "\\r"; break;
                    case '\t': out += "\\t"; break;
                    default:
                        if (c < 0x20) {
                            constexpr char hex[] = "0123456789abcdef";
                            out.append("\\u00").append(1, hex[c >> 4]).append(1, hex[c & 15]);
                        } else {
                            out += static_cast<char>(c);
                        }
                }
                ++i;
                continue;
            }
            const std::size_t length = Utf8Length(text.substr(i));
            if (length == 0) {
                out += "\xef\xbf\xbd";
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
        }
        out += '"';
    }
};

namespace {

/// The double whose shortest decimal form is the float's, so that 0.1f is written as 0.1.
double Widened(float number) {
    char digits[32];
    double shortest = number;
    std::from_chars(digits, std::to_chars(digits, std::end(digits), number).ptr, shortest);
    return shortest;
}

}  // namespace

Json::Json(float number) : value(Widened(number)) {}

Json Json::Parse(std::string_view text) { return Parser<true>(text).Document(); }

void Json::Check(std::string_view text) { Parser<false>(text).Document(); }

std::string Json::Dump(int indent) const {
    std::string out;
    JsonWriter{out, indent}.Write(*this, 0);
    return out;
}

bool Json::AsBool() const { return Require<bool>(value, "true or false"); }
const std::string& Json::AsText() const { return Require<std::string>(value, "a text"); }
const Json::Array& Json::AsArray() const { return Require<Array>(value, "an array"); }
const Json::Members& Json::AsObject() const { return Require<Members>(value, "an object"); }

double Json::AsDouble() const {
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<double>(*whole);
    return Require<double>(value, "a number");
}

std::int64_t Json::AsInt64() const {
    constexpr double largestExact = 9e15;
    const auto* real = std::get_if<double>(&value);
    if (real && *real == std::trunc(*real) && std::abs(*real) < largestExact) return static_cast<std::int64_t>(*real);
    return Require<std::int64_t>(value, "a whole number");
}

int Json::AsInt() const {
    const std::int64_t number = AsInt64();
    if (!std::in_range<int>(number)) throw JsonError("expected a whole number of 32 bits");
    return static_cast<int>(number);
}

const Json& Json::operator[](std::string_view key) const {
    static const Json null;
    if (const auto* members = std::get_if<Members>(&value)) {
        for (const auto& [name, member] : *members) {
            if (name == key) return member;
        }
    }
    return null;
}

void Json::Set(std::string_view key, Json member) {
    if (IsNull()) value = Members();
    AsObject();
    auto& members = std::get<Members>(value);
    for (auto& [name, old] : members) {
        if (name == key) {
            old = std::move(member);
            return;
        }
    }
    members.emplace_back(key, std::move(member));
}

bool Json::operator==(const Json& other) const {
    if (IsNumber() && other.IsNumber() && value.index() != other.value.index()) return AsDouble() == other.AsDouble();
    return value == other.value;
}

void JsonText::Write(bool flag) {
    Next();
    JsonWriter{out, -1}.Write(flag, 0);
}

void JsonText::Write(std::int64_t number) {
    Next();
    JsonWriter{out, -1}.Write(number, 0);
}

void JsonText::Write(double number) {
    Next();
    JsonWriter{out, -1}.Write(number, 0);
}

void JsonText::Write(float number) { Write(Widened(number)); }

void JsonText::Write(std::string_view text) {
    Next();
    JsonWriter{out, -1}.WriteText(text);
}

void JsonText::Write(const Json& tree) {
    Next();
    JsonWriter{out, -1}.Write(tree, 0);
}

void JsonText::Key(std::string_view name) {
    Next();
    JsonWriter{out, -1}.WriteText(name);
    out += ':';
    isAfterItem = false;
}

void JsonText::Open(char bracket) {
    Next();
    out += bracket;
    isAfterItem = false;
}

void JsonText::Close(char bracket) {
    out += bracket;
    isAfterItem = true;
}

}  // namespace zendalo
