#include "base/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace zendalo {
namespace {

constexpr std::size_t maxDepth = 200;

/// Builds our tree straight from the parser's events.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Json root;

    bool null() override { return Add({}); }
    bool boolean(bool flag) override { return Add(flag); }
    bool number_integer(number_integer_t number) override { return Add(std::int64_t{number}); }
    bool number_unsigned(number_unsigned_t number) override {
        return std::in_range<std::int64_t>(number) ? Add(static_cast<std::int64_t>(number))
                                                   : Add(static_cast<double>(number));
    }
    bool number_float(number_float_t number, const string_t&) override { return Add(number); }
    bool string(string_t& text) override { return Add(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        open.back().members.emplace_back(std::move(name), Json());
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) override {
        // The parser's own message quotes the text, which may hold a key or a child's name.
        throw JsonError("not valid JSON at byte " + std::to_string(position));
    }

private:
    struct Container {
        bool isObject;
        Json::Members members;
        Json::Array items;
    };
    std::vector<Container> open;

    bool Add(Json value) {
        if (open.empty()) {
            root = std::move(value);
        } else if (open.back().isObject) {
            open.back().members.back().second = std::move(value);
        } else {
            open.back().items.push_back(std::move(value));
        }
        return true;
    }

    bool Open(bool isObject) {
        if (open.size() == maxDepth) throw JsonError("JSON is nested too deeply");
        open.push_back({isObject});
        return true;
    }

    bool Close() {
        Container done = std::move(open.back());
        open.pop_back();
        return done.isObject ? Add(std::move(done.members)) : Add(std::move(done.items));
    }
};

template <class T>
const T& Require(const auto& variant, const char* kind) {
    if (const T* held = std::get_if<T>(&variant)) return *held;
    throw JsonError(std::string("expected ") + kind);
}

}  // namespace

struct JsonWriter {
    using Out = nlohmann::ordered_json;

    static Out Convert(const Json& json) { return std::visit(JsonWriter{}, json.value); }

    static void AppendLibraryDump(const Out& json, std::string& out) {
        out += json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    static void WriteText(const std::string& text, std::string& out) {
        if (!std::ranges::all_of(text, [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; }))
            return AppendLibraryDump(text, out);
        out += '"';
        out += text;
        out += '"';
    }

    static bool HasRepeatedKey(const Json::Members& members) {
        for (std::size_t i = 1; i < members.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (members[i].first == members[j].first) return true;
            }
        }
        return false;
    }

    /// Writes one line straight from our tree, as the JSON library would write it, without building the library's
    /// tree first: storing the progress record after each step spends most of its time here. Plain texts, whole
    /// numbers and the structure are written here; a text with anything to escape, every fraction, and an object
    /// that repeats a key go through the library, so the output stays the same byte for byte.
    static void WriteCompact(const Json& json, std::string& out) {
        if (json.IsNull()) {
            out += "null";
        } else if (const auto* flag = std::get_if<bool>(&json.value)) {
            out += *flag ? "true" : "false";
        } else if (const auto* number = std::get_if<std::int64_t>(&json.value)) {
            char digits[24];
            out.append(digits, std::to_chars(digits, std::end(digits), *number).ptr);
        } else if (const auto* text = std::get_if<std::string>(&json.value)) {
            WriteText(*text, out);
        } else if (const auto* items = std::get_if<Json::Array>(&json.value)) {
            out += '[';
            for (std::size_t i = 0; i < items->size(); ++i) {
                if (i > 0) out += ',';
                WriteCompact((*items)[i], out);
            }
            out += ']';
        } else if (const auto* members = std::get_if<Json::Members>(&json.value);
                   members && !HasRepeatedKey(*members)) {
            out += '{';
            for (std::size_t i = 0; i < members->size(); ++i) {
                if (i > 0) out += ',';
                WriteText((*members)[i].first, out);
                out += ':';
                WriteCompact((*members)[i].second, out);
            }
            out += '}';
        } else {
            AppendLibraryDump(Convert(json), out);
        }
    }

    Out operator()(std::monostate) const { return nullptr; }
    Out operator()(bool flag) const { return flag; }
    Out operator()(std::int64_t number) const { return number; }
    Out operator()(const std::string& text) const { return text; }
    Out operator()(double number) const {
        if (!std::isfinite(number)) throw JsonError("JSON cannot hold a number that is not finite");
        return number;
    }
    Out operator()(const Json::Array& items) const {
        Out out = Out::array();
        for (const Json& item : items) out.push_back(Convert(item));
        return out;
    }
    Out operator()(const Json::Members& members) const {
        Out out = Out::object();
        for (const auto& [key, member] : members) out[key] = Convert(member);
        return out;
    }
};

Json::Json(float number) {
    char digits[32];
    double shortest = number;
    std::from_chars(digits, std::to_chars(digits, std::end(digits), number).ptr, shortest);
    value = shortest;
}

Json Json::Parse(std::string_view text) {
    TreeBuilder builder;
    nlohmann::json::sax_parse(text, &builder);
    return std::move(builder.root);
}

std::string Json::Dump(int indent) const {
    if (indent >= 0)
        return JsonWriter::Convert(*this).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string out;
    JsonWriter::WriteCompact(*this, out);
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

}  // namespace zendalo
