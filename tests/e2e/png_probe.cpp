// Reads a PNG with the program's own reader and describes it for the end-to-end tests, one line:
//
//     WIDTH HEIGHT CORNER_ALPHAS(4, top left, top right, bottom left, bottom right) CENTRE_ALPHA
//     OPAQUE_PIXELS COLOURS
//
// COLOURS counts the distinct red, green and blue values among the opaque pixels. Exits 1 when
// the file is not an image the reader accepts.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "runtime/images.h"

int main(int argc, char** argv) {
    if (argc != 2) return std::fprintf(stderr, "usage: png_probe FILE\n"), 2;
    Image image;
    if (!image_load(argv[1], image)) return std::fprintf(stderr, "png_probe: cannot read %s\n", argv[1]), 1;
    const int w = image.width, h = image.height;
    auto alpha = [&](int x, int y) { return int(image.pixels[(std::size_t(y) * w + x) * 4 + 3]); };
    std::vector<bool> seen(std::size_t(1) << 24);
    long opaque = 0, colours = 0;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        if (image.pixels[i + 3] != 255) continue;
        ++opaque;
        const std::size_t rgb = std::size_t(image.pixels[i]) << 16 | std::size_t(image.pixels[i + 1]) << 8 |
                                image.pixels[i + 2];
        if (!seen[rgb]) {
            seen[rgb] = true;
            ++colours;
        }
    }
    std::printf("%d %d %d %d %d %d %d %ld %ld\n", w, h, alpha(0, 0), alpha(w - 1, 0), alpha(0, h - 1),
                alpha(w - 1, h - 1), alpha(w / 2, h / 2), opaque, colours);
    return 0;
}
