#include "base/json.h"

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
    return JsonWriter::Convert(*this).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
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
