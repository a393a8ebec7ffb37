/*
 * Hands out textures as sprite ids, passing each call on to the runtime's sprite functions. When a
 * file is not found, a two-colour pattern is built in memory instead, faded if the draw alpha is
 * below 1, and turned into a sprite.
 */
#include "render/textures.h"

#include <algorithm>
#include <cmath>

#include "app/file_lib.h"
#include "runtime/draw.h"
#include "runtime/gpu_state.h"
#include "runtime/sprites.h"
#include "runtime/surfaces.h"

namespace {

Image missing_pattern(int side) {
    Image image;
    image.width = image.height = side;
    image.pixels.resize(std::size_t(side) * std::size_t(side) * 4);
    int half = side / 2;
    for (int y = 0; y < side; y++) {
        for (int x = 0; x < side; x++) {
            // True in two diagonally opposite quarters: with side 16, (0, 0) and (8, 8) give equal
            // tests, (8, 0) does not.
            bool magenta = (x < half) == (y < half);
            std::uint8_t* p = image.pixels.data() + (std::size_t(y) * side + x) * 4;
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace

int texture_create(const std::string& file, int x_origin, int y_origin) {
    if (!file_exists_lib(file)) return texture_create_missing();
    return sprite_add(file, 1, false, false, x_origin, y_origin);
}

int texture_create_missing(int side) {
    // Tested before any pixels are allocated; a refused side gives -1.
    if (!image_size_allowed(side, side)) return -1;
    // The usual pattern is made once; each texture still gets its own sprite, since its owner frees it.
    static const Image usual = missing_pattern(16);
    Image made;
    if (side != 16) made = missing_pattern(side);
    const Image& pattern = side == 16 ? usual : made;
    double alpha = draw_get_alpha();
    // The negated test also sends a NaN alpha down this path, so it never reaches the rounding
    // below.
    if (!(alpha < 1)) return sprite_create_from_image(pattern);
    alpha = std::max(alpha, 0.0);
    // Fades a copy, since the shared 16-pixel pattern must stay opaque for later calls.
    Image faded = pattern;
    // An alpha of 0.5 gives 127.5, which lround takes to 128.
    auto a = std::uint8_t(std::lround(alpha * 255));
    for (std::size_t i = 3; i < faded.pixels.size(); i += 4) faded.pixels[i] = a;
    return sprite_create_from_image(faded);
}

int texture_surface(int surface) {
    return sprite_create_from_surface(surface, 0, 0, surface_get_width(surface), surface_get_height(surface), false,
                                      false, 0, 0);
}

int texture_width(int texture) { return sprite_get_width(texture); }
int texture_height(int texture) { return sprite_get_height(texture); }
void texture_free(int texture) { sprite_delete(texture); }

void texture_set_mipmap_level(double level) { gpu_set_tex_mip_bias(-level); }
