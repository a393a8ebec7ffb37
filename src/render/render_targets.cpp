#include "render/render_targets.h"

#include <algorithm>

#include "runtime/surfaces.h"

int surface_require(int surface, int width, int height) {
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
