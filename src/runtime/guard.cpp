/*
 * Sends error text to the installed sink or to standard error, and turns the exception Guard has
 * caught into such text, prefixed with the component's class and path.
 */
#include "runtime/guard.h"

#include <cstdio>

#include "runtime/component.h"

namespace zendalo {
namespace {
std::function<void(const std::string&)> errorSink;
}

void SetErrorSink(std::function<void(const std::string&)> sink) { errorSink = std::move(sink); }

void ReportError(const std::string& message) {
    if (errorSink) return errorSink(message);
    std::fprintf(stderr, "error: %s\n", message.c_str());
}

void detail::ReportCurrentException(const Component* source) {
    const std::string where = source ? ClassName(typeid(*source)) + " on " + source->Owner().Path() + ": " : "";
    try {
        // Rethrows the exception in flight to learn its type, so this must be called from inside a
        // catch block.
        throw;
    } catch (const std::exception& error) {
        ReportError(where + error.what());
    } catch (...) {
        ReportError(where + "unknown exception");
    }
}

}  // namespace zendalo
