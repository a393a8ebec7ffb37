/*
 * Keeps surfaces at the size a caller wants, draws them and copies their alpha to memory. A
 * surface can be lost between frames, so each function copes with an id that no longer exists, and
 * callers must store what surface_require returns, since it may be another id.
 */
#include "render/render_targets.h"

#include <algorithm>

#include "render/widget_drawing.h"
#include "runtime/buffers.h"
#include "runtime/draw.h"
#include "runtime/draw_primitives.h"
#include "runtime/surfaces.h"
#include "util/buffer_io.h"

int surface_require(int surface, int width, int height) {
    // A collapsed area of 0 x 0 still gives a surface of 1 x 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (surface < 0) return surface_create(width, height);
    // Ids are never handed out twice, so a freed id fails here and is never somebody else's.
    if (!surface_exists(surface) || surface_get_width(surface) < 0) {
        surface_free(surface);
        return surface_create(width, height);
    }
    if (surface_get_width(surface) != width || surface_get_height(surface) != height)
        surface_resize(surface, width, height);
    return surface;
}

void draw_surface_exists(int surface, double x, double y) {
    if (surface_exists(surface)) draw_surface_ext(surface, x, y, 1, 1, 0, c_white, draw_get_alpha());
}

void draw_surface_size(int surface, double x, double y, double width, double height) {
    if (surface_exists(surface)) {
        // Scales are relative to the surface's own size: 100 pixels stretched over 250 give 2.5.
        draw_surface_ext(surface, x, y, width / surface_get_width(surface), height / surface_get_height(surface), 0, -1,
                         draw_get_alpha());
        return;
    }
    draw_box(x, y, width, height, false, c_black, draw_get_alpha());
}

AlphaArray surface_get_alpha_array(int surface) {
    const int width = surface_get_width(surface), height = surface_get_height(surface);
    if (width < 1 || height < 1) return AlphaArray();
    // Four bytes per pixel. The buffer goes into the global because buffer_read_alpha takes only a
    // position and the row width.
    buffer_current = buffer_create(width * height * 4, buffer_fixed, 4);
    buffer_get_surface(buffer_current, surface, 0, 0, 0);
    AlphaArray alpha(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) alpha.at(x, y) = buffer_read_alpha(x, y, width);
    buffer_delete(buffer_current);
    return alpha;
}
