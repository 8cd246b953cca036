#pragma once

#include <string_view>

#include "runtime/static.h"

namespace zendalo {

/// Diagnostics. They are switched off for the whole run, unless a debugger or a test turns them on.
struct DebugLogger {
    enum class Color { Red, Yellow, Blue, Green, Black };

    static constexpr std::string_view logIdentifier = "ZENDALO_IDENTIFIER";
    static inline Static<bool> isOutputEnabled;

    /// The colour is not shown.
    static void Log(std::string_view content, Color color = Color::Black);
};

}  // namespace zendalo
