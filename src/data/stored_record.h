#pragma once

#include "base/record.h"
#include "device/device.h"

namespace zendalo {

namespace detail {
void KeepAside(std::string_view key);
}

/// The record stored as JSON under a preference, or nothing when that is absent or empty. A value that does not
/// parse is moved to a key of its own, "<key>_unreadable_<n>", where nothing will overwrite it.
template <class Record>
std::optional<Record> LoadRecord(std::string_view key) {
    const std::string text = Prefs().GetString(key);
    if (text.empty()) return std::nullopt;
    try {
        const Json json = Json::Parse(text);
        json.AsObject();
        return FromJson<Record>(json);
    } catch (const JsonError&) {
        detail::KeepAside(key);
        return std::nullopt;
    }
}

template <class Record>
void StoreRecord(std::string_view key, const Record& record) {
    Prefs().SetString(key, ToJsonText(record));
}

/// The first item whose `key` member equals `value`; when there is none, what `make` returns is appended.
template <class Item, class Key>
Item& FindOrAppend(std::vector<Item>& items, Key Item::* key, const std::type_identity_t<Key>& value, auto&& make) {
    for (Item& item : items) {
        if (item.*key == value) return item;
    }
    return items.emplace_back(make());
}

}  // namespace zendalo
