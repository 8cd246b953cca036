#pragma once

#include <cairo.h>

#include "runtime/picture.h"

namespace zendalo::content {

/// Lets Cairo draw on a picture, or with it. The picture must outlive this and keep its size.
class Canvas2d {
public:
    explicit Canvas2d(Picture& picture)
        : surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture.pixels.data()),
                                                      CAIRO_FORMAT_ARGB32, picture.width, picture.height,
                                                      picture.width * 4),
                  cairo_surface_destroy),
          context(cairo_create(surface.get()), cairo_destroy) {}

    cairo_t* Get() const { return context.get(); }
    cairo_surface_t* Surface() const { return surface.get(); }

private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface;
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> context;
};

}  // namespace zendalo::content
