#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zendalo {

/// Text that is not JSON, or a value of another kind than the reader asked for.
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A JSON tree whose members keep their order. It is cheap to include: the parser stays behind json.cpp.
/// Every As... call throws JsonError on a value of another kind.
class Json {
public:
    using Array = std::vector<Json>;
    using Members = std::vector<std::pair<std::string, Json>>;

    Json() = default;
    Json(bool flag) : value(flag) {}
    Json(int number) : value(std::int64_t{number}) {}
    Json(std::int64_t number) : value(number) {}
    Json(double number) : value(number) {}
    Json(float number);  ///< Keeps the shortest decimal form, so that 0.1f is written as 0.1.
    Json(const char* text) : value(std::string(text)) {}
    Json(std::string_view text) : value(std::string(text)) {}
    Json(std::string text) : value(std::move(text)) {}
    Json(Array items) : value(std::move(items)) {}
    Json(Members members) : value(std::move(members)) {}

    static Json Of(Members members) { return {std::move(members)}; }

    /// Throws JsonError on bad syntax and on nesting deep enough to endanger the stack.
    static Json Parse(std::string_view text);
    /// Throws where Parse would, without building the tree.
    static void Check(std::string_view text);
    /// Throws JsonError on a number that is not finite. A negative indent gives one line.
    std::string Dump(int indent = -1) const;

    bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
    bool IsBool() const { return std::holds_alternative<bool>(value); }
    bool IsNumber() const {
        return std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value);
    }
    bool IsText() const { return std::holds_alternative<std::string>(value); }
    bool IsArray() const { return std::holds_alternative<Array>(value); }
    bool IsObject() const { return std::holds_alternative<Members>(value); }

    bool AsBool() const;
    int AsInt() const;
    std::int64_t AsInt64() const;
    double AsDouble() const;
    const std::string& AsText() const;
    const Array& AsArray() const;
    const Members& AsObject() const;

    /// The member of that name; null when there is none or this is not an object.
    const Json& operator[](std::string_view key) const;
    /// Replaces or appends a member. A null value becomes an object first.
    void Set(std::string_view key, Json member);

    bool operator==(const Json& other) const;

private:
    friend struct JsonWriter;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Members> value;
};

/// Writes the one-line text that Dump gives, straight from values and without a tree, for records so large that
/// building the tree would cost more than writing the text. Members and items are written in the order given.
class JsonText {
public:
    void Write(bool flag);
    void Write(std::int64_t number);
    /// Throws JsonError on a number that is not finite, as Dump does.
    void Write(double number);
    /// The shortest decimal form, as Json keeps a float.
    void Write(float number);
    void Write(std::string_view text);
    void Write(const Json& tree);

    void BeginObject() { Open('{'); }
    /// The name of the next member.
    void Key(std::string_view name);
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    std::string Take() { return std::move(out); }

private:
    std::string out;
    bool isAfterItem = false;  ///< Whatever comes next is a further item or member, after a comma.

    void Next() {
        if (std::exchange(isAfterItem, true)) out += ',';
    }
    void Open(char bracket);
    void Close(char bracket);
};

}  // namespace zendalo
