/*
 * Opens the default X display once, keeps the connection as long as the reader lives, and fetches
 * the middle pixel afresh at each call.
 */
#include "support/screen_reader.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

namespace zendalo::testing {

struct ScreenReader::Connection {
    Display* display = XOpenDisplay(nullptr);
    ~Connection() {
        if (display) XCloseDisplay(display);
    }
};

ScreenReader::ScreenReader() : connection(std::make_unique<Connection>()) {
    if (!connection->display) throw std::runtime_error("there is no display");
}

// Defined here, where Connection is complete, as the unique_ptr needs for deleting it.
ScreenReader::~ScreenReader() = default;

unsigned long ScreenReader::MiddlePixel() const {
    Display* display = connection->display;
    XImage* image = XGetImage(display, DefaultRootWindow(display), DisplayWidth(display, 0) / 2,
                              DisplayHeight(display, 0) / 2, 1, 1, AllPlanes, ZPixmap);
    if (!image) throw std::runtime_error("the screen cannot be read");
    // Copied out before the image that holds it is freed.
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

}  // namespace zendalo::testing
