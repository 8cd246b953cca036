#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zendalo::content {

/// Something that is published whole or not at all: pieces of work that can run side by side, and a last step
/// that runs only if all of them succeeded.
struct Product {
    std::string name;
    std::vector<std::function<void()>> work;
    std::function<void()> publish;
};

/// Makes the products, earlier ones first, with a progress bar on standard error. One that fails spoils no other.
/// Returns the failures' messages.
std::vector<std::string> Make(const std::vector<Product>& products, int threadCount);

}  // namespace zendalo::content
