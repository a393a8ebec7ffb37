#include "render/data_assets.h"

#include "render/default_texture.h"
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

}  // namespace

void render_data_images_startup() {
    static bool done = false;
    if (done) return;
    data_image_register(sprite_default_shape, default_texture);
    data_image_register(sprite_preview_pattern, preview_pattern);
    done = true;
}

int data_sprite(int index) {
    render_data_images_startup();
    return data_image(index);
}
