/*
 * Runs one input through the image decoder, the header reader and the texture maker, and holds
 * their answers against each other. The startup must come first: it sets the file path and the
 * census that each check uses. A check decodes the bytes from memory, writes them to that file,
 * makes the square texture from it, frees the texture and compares the census. Small decoded
 * images are also encoded as PNG and decoded again.
 */
#include "texture_image.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "harness.h"
#include "model/textures.h"
#include "runtime/images.h"
#include "runtime/sprites.h"

namespace {

std::string image_file;
Census before;

// What a save of a texture writes, read back, is the texture; larger images cost too much time.
constexpr std::int64_t written_pixels_max = 256 * 256;

// An image of 2 by 3 gives a side of 3: each 12-byte line must start with the image's 8 bytes and
// end in 4 zeros.
void check_square(const Image& square, const Image& image) {
    const int side = std::max(image.width, image.height);
    FUZZ_REQUIRE(square.width == side && square.height == side);
    const std::size_t row = std::size_t(image.width) * 4, square_row = std::size_t(side) * 4;
    for (int y = 0; y < side; ++y) {
        const std::uint8_t* line = square.pixels.data() + std::size_t(y) * square_row;
        // Below the image nothing is kept, so the whole line must be zero and the image's pixels
        // are not read past their end.
        const std::size_t kept = y < image.height ? row : 0;
        if (kept) FUZZ_REQUIRE(std::memcmp(line, image.pixels.data() + std::size_t(y) * row, row) == 0);
        FUZZ_REQUIRE(std::all_of(line + kept, line + square_row, [](std::uint8_t b) { return b == 0; }));
    }
}

}  // namespace

void texture_image_startup(const std::string& name) {
    image_file = fuzz_environment() + name;
    // Taken after fuzz_environment, so that whatever it makes belongs to the baseline.
    before = census();
}

void texture_image_check(const std::uint8_t* data, std::size_t size) {
    fuzz_input_start();
    Image image;
    const bool decoded = image_decode(data, size, image);
    if (decoded) {
        FUZZ_REQUIRE(image_size_allowed(image.width, image.height));
        FUZZ_REQUIRE(image.pixels.size() == std::size_t(image.width) * std::size_t(image.height) * 4);
        if (image_format(data, size) == ImageFormat::Jpeg) {
            bool opaque = true;
            for (std::size_t i = 3; i < image.pixels.size(); i += 4) opaque &= image.pixels[i] == 255;
            FUZZ_REQUIRE(opaque);
        }
    } else {
        // The size of 0 matters further down too, where side is worked out from the image.
        FUZZ_REQUIRE(image.width == 0 && image.height == 0 && image.pixels.empty());
    }

    // The header's size, from the bytes or the file, is what a decode holds.
    int width = 0, height = 0, file_width = 0, file_height = 0;
    // A header may give a size although the decode fails; only a decoded image without a matching
    // header size breaks the rule.
    const bool sized = image_header_size(data, size, width, height);
    if (decoded) FUZZ_REQUIRE(sized && width == image.width && height == image.height);

    fuzz_write(image_file, data, size);
    FUZZ_REQUIRE(image_file_header_size(image_file, file_width, file_height) == sized);
    if (sized) FUZZ_REQUIRE(file_width == width && file_height == height);
    bool placeholder = false;
    const int texture = texture_create_square(image_file, &placeholder);
    const Image* square = sprite_get_image(texture);
    FUZZ_REQUIRE(square != nullptr);
    const int side = std::max(image.width, image.height);
    // The square can be too large where the image is not: a long, narrow image of 1 by n needs n
    // by n pixels.
    if (decoded && image_size_allowed(side, side)) {
        FUZZ_REQUIRE(!placeholder);
        check_square(*square, image);
    } else {
        FUZZ_REQUIRE(placeholder && square->width == square->height);
    }
    // square points at the texture's image, so its checks come before this, and the census after
    // it.
    texture_free(texture);
    FUZZ_REQUIRE_CENSUS(before);

    if (decoded && std::int64_t(image.width) * image.height <= written_pixels_max) {
        std::vector<std::uint8_t> png;
        FUZZ_REQUIRE(image_encode_png(image, png));
        Image again;
        FUZZ_REQUIRE(image_decode(png.data(), png.size(), again));
        FUZZ_REQUIRE(again.width == image.width && again.height == image.height && again.pixels == image.pixels);
    }
}
