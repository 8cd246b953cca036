/*
 * Writes diagnostics to stderr behind a fixed prefix, while output is enabled.
 */
#include "frame/debug_logger.h"

#include <fmt/core.h>

namespace zendalo {

void DebugLogger::Log(std::string_view content, Color) {
    if (isOutputEnabled) fmt::print(stderr, "{0}:: {1}\n", logIdentifier, content);
}

}  // namespace zendalo
