/*
 * Counts up to the first unused key: with 1 and 2 taken, the value moves to 3.
 */
#include "data/stored_record.h"

#include <fmt/core.h>

namespace zendalo {

void detail::KeepAside(std::string_view key) {
    for (int number = 1;; ++number) {
        const std::string aside = fmt::format("{}_unreadable_{}", key, number);
        if (!Prefs().Has(aside)) return Prefs().Rename(key, aside);
    }
}

}  // namespace zendalo
