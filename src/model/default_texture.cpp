#include "model/default_texture.h"

#include "runtime/sprites.h"

Image default_texture_image() {
    Image image;
    image.width = image.height = default_texture_side;
    image.pixels.resize(std::size_t(default_texture_side) * default_texture_side * 4);
    const int last = default_texture_side - 1;
    for (int y = 0; y < default_texture_side; ++y) {
        for (int x = 0; x < default_texture_side; ++x) {
            // Lines on the right and bottom edges only: repeated, every tile shows one line, and
            // texel (0, 0) stays white for the ground lines, which sample it alone.
            bool edge = x == last || y == last;
            std::uint8_t grey = edge ? 200 : 255;
            std::uint8_t* p = image.pixels.data() + (std::size_t(y) * default_texture_side + std::size_t(x)) * 4;
            p[0] = p[1] = p[2] = grey;
            p[3] = 255;
        }
    }
    return image;
}

int default_texture() {
    static int sprite = -1;
    if (!sprite_exists(sprite)) sprite = sprite_create_from_image(default_texture_image());
    return sprite;
}

int default_texture_width() { return default_texture_side; }
