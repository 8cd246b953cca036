/*
 * Supplies the message of AbsentError and shortens a type's demangled name to the bare class name.
 */
#include "runtime/ref.h"

#include <cxxabi.h>

namespace zendalo {

AbsentError::AbsentError()
    : std::logic_error("used a handle that is unset or destroyed; set it in the recipe or test it first") {}

std::string ClassName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    const std::string name = full ? full.get() : type.name();
    // Without a colon, npos + 1 wraps to 0 and keeps the whole name.
    return name.substr(name.rfind(':') + 1);
}

}  // namespace zendalo
