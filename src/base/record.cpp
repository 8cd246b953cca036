#include "base/record.h"

#include <cmath>
#include <limits>
#include <map>

#include "base/text.h"

namespace zendalo::detail {

std::string_view TakeName(std::string_view& names) {
    names.remove_prefix(names.find_first_not_of(", "));
    const std::string_view name = names.substr(0, names.find(','));
    names.remove_prefix(name.size());
    return name;
}

std::vector<const Json*> ItemsOf(const Json& list) {
    std::vector<const Json*> items;
    const auto keep = [&](const Json& item) {
        if (!item.IsNull()) items.push_back(&item);
    };
    if (!list.IsObject()) {
        for (const Json& item : list.AsArray()) keep(item);
        return items;
    }
    std::map<int, const Json*> byIndex;
    for (const auto& [key, item] : list.AsObject()) {
        const auto index = ParseInt(key);
        if (!index) throw JsonError("expected an array");
        byIndex[*index] = &item;
    }
    for (const auto& [index, item] : byIndex) keep(*item);
    return items;
}

float FiniteFloat(const Json& number) {
    const double value = number.AsDouble();
    if (!(std::abs(value) <= std::numeric_limits<float>::max())) throw JsonError("the number is too large");
    return static_cast<float>(value);
}

void RethrowWithin(std::string_view field, const JsonError& error) {
    throw JsonError(std::string(field) + ": " + error.what());
}

}  // namespace zendalo::detail
