#pragma once

#include <memory>

namespace zendalo::testing {

/// The X display that the real app opens its window on, read pixel by pixel.
class ScreenReader {
public:
    /// Throws when there is no display.
    ScreenReader();
    ~ScreenReader();

    /// The colour of the middle of the screen.
    unsigned long MiddlePixel() const;

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};

}  // namespace zendalo::testing
