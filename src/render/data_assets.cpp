#include "render/data_assets.h"

#include <cmath>

#include "model/default_texture.h"
#include "runtime/sprites.h"

namespace {

// Diagonal stripes that meet across the tile's edges, so the tiles join without a seam.
int preview_pattern() {
    constexpr int side = preview_pattern_side, period = 16;
    Image image;
    image.width = image.height = side;
    image.pixels.assign(std::size_t(side) * side * 4, 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.pixels[(std::size_t(y) * side + std::size_t(x)) * 4 + 3] = (x + y) % period < 3 ? 255 : 0;
    return sprite_create_from_image(image);
}

// An arrowhead filling the square from its left edge to a point in the middle of its right
// edge; white, coverage as alpha.
int scale_marker() {
    constexpr int side = scale_marker_side;
    Image image;
    image.width = image.height = side;
    image.pixels.assign(std::size_t(side) * side * 4, 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Half the height shrinks to nothing from left to right.
            const double half = (side / 2.0) * (1 - (x + 0.5) / side), off = std::abs(y + 0.5 - side / 2.0);
            image.pixels[(std::size_t(y) * side + std::size_t(x)) * 4 + 3] = off <= half ? 255 : 0;
        }
    return sprite_create_from_image(image, side / 2, side / 2);
}

}  // namespace

void render_data_images_startup() {
    static bool done = false;
    if (done) return;
    data_image_register(image_default_shape, default_texture);
    data_image_register(image_preview_pattern, preview_pattern);
    data_image_register(image_scale_marker, scale_marker);
    done = true;
}

int data_sprite(int index) {
    render_data_images_startup();
    return data_image(index);
}
