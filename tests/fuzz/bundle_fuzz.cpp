// A bundle off the network: the loader may refuse it, and nothing else.

#include <cstdint>

#include "app/component_types.h"
#include "runtime/bundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zendalo;
    static const bool registered = (RegisterComponentTypes(), true);
    (void)registered;
    try {
        Bundle(std::string(reinterpret_cast<const char*>(data), size)).Verify();
    } catch (const BundleError&) {
    } catch (const JsonError&) {
    }
    return 0;
}
