#pragma once

#include <tuple>
#include <type_traits>

#include "base/json.h"

/// Lists a record's JSON fields once, in the order in which they are written.
#define RECORD_FIELDS(...)                                       \
    static constexpr std::string_view fieldNames = #__VA_ARGS__; \
    auto TieFields() { return std::tie(__VA_ARGS__); }           \
    auto TieFields() const { return std::tie(__VA_ARGS__); }

namespace zendalo {

/// Resolves object references and assets while a template is saved or loaded. Plain records need none.
class Linker;

/// How a type becomes JSON and comes back. Specialise it to make a new type usable as a field.
template <class T>
struct Codec;

template <class T>
Json ToJson(const T& value, Linker* linker = nullptr) {
    return Codec<T>::Write(value, linker);
}

/// The text of ToJson(value).Dump(), written without the tree: a large record's tree costs more than its text.
template <class T>
void WriteJson(JsonText& text, const T& value);

template <class T>
std::string ToJsonText(const T& value) {
    JsonText text;
    WriteJson(text, value);
    return text.Take();
}

/// Null and missing members leave their defaults; a member of the wrong kind throws a JsonError that names it.
template <class T>
void ReadJson(const Json& json, T& value, Linker* linker = nullptr) {
    if (!json.IsNull()) Codec<T>::Read(json, value, linker);
}

template <class T>
T FromJson(const Json& json) {
    T value{};
    ReadJson(json, value);
    return value;
}

namespace detail {
/// Takes the first name off a comma-separated list.
std::string_view TakeName(std::string_view& names);
/// The items of a list without its holes. The cloud database returns a sparse array as an object.
std::vector<const Json*> ItemsOf(const Json& list);
float FiniteFloat(const Json& number);
[[noreturn]] void RethrowWithin(std::string_view field, const JsonError& error);
}  // namespace detail

template <class T>
    requires std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Json>
struct Codec<T> {
    static Json Write(const T& value, Linker*) { return value; }
    static void Read(const Json& json, T& value, Linker*) {
        if constexpr (std::is_same_v<T, bool>) value = json.AsBool();
        else if constexpr (std::is_same_v<T, int>) value = json.AsInt();
        else if constexpr (std::is_same_v<T, std::int64_t>) value = json.AsInt64();
        else if constexpr (std::is_same_v<T, float>) value = detail::FiniteFloat(json);
        else if constexpr (std::is_same_v<T, double>) value = json.AsDouble();
        else if constexpr (std::is_same_v<T, std::string>) value = json.AsText();
        else value = json;
    }
};

template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    static Json Write(T value, Linker*) { return static_cast<int>(value); }
    static void Read(const Json& json, T& value, Linker*) { value = static_cast<T>(json.AsInt()); }
};

template <class T>
struct Codec<std::vector<T>> {
    static Json Write(const std::vector<T>& values, Linker* linker) {
        Json::Array items;
        items.reserve(values.size());
        for (const T& value : values) items.push_back(ToJson(value, linker));
        return items;
    }
    static void Read(const Json& json, std::vector<T>& values, Linker* linker) {
        values.clear();
        for (const Json* item : detail::ItemsOf(json)) {
            T value{};
            ReadJson(*item, value, linker);
            values.push_back(std::move(value));
        }
    }
};

template <class T>
    requires requires { T::fieldNames; }
struct Codec<T> {
    static Json Write(const T& record, Linker* linker) {
        Json::Members members;
        std::string_view names = T::fieldNames;
        const auto write = [&](const auto& field) {
            members.emplace_back(detail::TakeName(names), ToJson(field, linker));
        };
        std::apply([&](const auto&... fields) { (write(fields), ...); }, record.TieFields());
        return members;
    }
    static void Read(const Json& json, T& record, Linker* linker) {
        json.AsObject();
        std::string_view names = T::fieldNames;
        const auto read = [&](auto& field) {
            const std::string_view name = detail::TakeName(names);
            try {
                ReadJson(json[name], field, linker);
            } catch (const JsonError& error) {
                detail::RethrowWithin(name, error);
            }
        };
        std::apply([&](auto&... fields) { (read(fields), ...); }, record.TieFields());
    }
};

template <class T>
void WriteJson(JsonText& text, const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T> || std::is_same_v<T, Json>) {
        text.Write(value);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        text.Write(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        text.Write(std::string_view(value));
    } else if constexpr (requires { T::fieldNames; }) {
        text.BeginObject();
        std::string_view names = T::fieldNames;
        const auto write = [&](const auto& field) {
            text.Key(detail::TakeName(names));
            WriteJson(text, field);
        };
        std::apply([&](const auto&... fields) { (write(fields), ...); }, value.TieFields());
        text.EndObject();
    } else if constexpr (requires { typename T::value_type; } &&
                         std::is_same_v<T, std::vector<typename T::value_type>>) {
        text.BeginArray();
        for (const typename T::value_type& item : value) WriteJson(text, item);
        text.EndArray();
    } else {
        text.Write(ToJson(value));  // A codec of its own.
    }
}

}  // namespace zendalo
