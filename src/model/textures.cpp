#include "model/textures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "bridge/file_lib.h"
#include "bridge/log.h"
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

void set_flag(bool* flag, bool value) {
    if (flag) *flag = value;
}

}  // namespace

int texture_create(const std::string& file, int x_origin, int y_origin, bool* placeholder) {
    set_flag(placeholder, true);
    if (!file_exists_lib(file)) return texture_create_missing();
    int sprite = sprite_add(file, 1, false, false, x_origin, y_origin);
    if (sprite < 0) {
        // Callers hold on to what they get; a negative id would be drawn, sized and saved as nothing.
        log("Could not load image", file);
        return texture_create_missing();
    }
    set_flag(placeholder, false);
    return sprite;
}

int texture_create_missing(int side) {
    if (!image_size_allowed(side, side)) return -1;
    // The usual pattern is made once; each texture still gets its own sprite, since its owner frees it.
    static const Image usual = missing_pattern(16);
    if (side == 16) return sprite_create_from_image(usual);
    return sprite_create_from_image(missing_pattern(side));
}

int texture_create_square(const std::string& file, bool* placeholder) {
    // Found from the header: decoding it would only take memory for what is never drawn.
    if (texture_file_too_large(file)) {
        log("Image too large to draw", file);
        set_flag(placeholder, true);
        return texture_create_missing();
    }
    int texture = texture_create(file, 0, 0, placeholder);
    const Image* image = sprite_get_image(texture);
    if (!image || image->width == image->height) return texture;
    const int side = std::max(image->width, image->height);
    if (!image_size_allowed(side, side)) {
        log("Image too large to square", file);
        texture_free(texture);
        set_flag(placeholder, true);
        return texture_create_missing();
    }
    // A copy, not a blended draw: blending would multiply the colours by their alpha and square
    // the alpha, and the next save would write that over the user's file.
    Image square;
    square.width = square.height = side;
    square.pixels.assign(std::size_t(side) * std::size_t(side) * 4, 0);
    const std::size_t row_bytes = std::size_t(image->width) * 4;
    for (int y = 0; y < image->height; y++)
        std::memcpy(square.pixels.data() + std::size_t(y) * std::size_t(side) * 4,
                    image->pixels.data() + std::size_t(y) * row_bytes, row_bytes);
    texture_free(texture);
    return sprite_create_from_image(std::move(square));
}

int texture_side_max() {
    int side = int(std::sqrt(double(image_pixels_max)));
    while (side > 1 && !image_size_allowed(side, side)) --side;
    return std::min(side, sprite_texture_side_max());
}

bool texture_file_too_large(const std::string& file) {
    int width = 0, height = 0;
    return image_file_header_size(file, width, height) && std::max(width, height) > texture_side_max();
}

int texture_surface(int surface) {
    return sprite_create_from_surface(surface, 0, 0, surface_get_width(surface), surface_get_height(surface), false,
                                      false, 0, 0);
}

int texture_width(int texture) { return sprite_get_width(texture); }
int texture_height(int texture) { return sprite_get_height(texture); }
void texture_free(int texture) { sprite_delete(texture); }

void texture_set_mipmap_level(double level) { gpu_set_tex_mip_bias(-level); }
