#pragma once

#include <functional>
#include <string>

namespace zendalo {

class Component;

/// Where caught errors go. The default writes a line to standard error; an empty sink restores it.
void SetErrorSink(std::function<void(const std::string&)> sink);
void ReportError(const std::string& message);

namespace detail {
void ReportCurrentException(const Component* source);
}

/// Runs one operation on behalf of a component (or of nobody). An exception ends that operation alone.
void Guard(const Component* source, auto&& operation) {
    try {
        operation();
    } catch (...) {
        detail::ReportCurrentException(source);
    }
}

}  // namespace zendalo
