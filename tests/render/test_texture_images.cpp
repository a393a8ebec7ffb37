#include <gtest/gtest.h>

#include <vector>

#include "model/textures.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "runtime/images.h"
#include "runtime/sprites.h"
#include "support/test_support.h"

namespace {

struct TextureImages : ::testing::Test {
    std::string folder = test_temp_folder();
    void TearDown() override { draw_set_alpha(1); }
};

Image varied(int width, int height) {
    return image_of(width, height, [](int x, int y) {
        return std::array<std::uint8_t, 4>{std::uint8_t(10 + x), std::uint8_t(20 + y), 250, std::uint8_t((x + y) % 2 ? 128 : 255)};
    });
}

std::vector<int> rgba(const Image& image, int x, int y) {
    const std::uint8_t* p = image.pixels.data() + (std::size_t(y) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

int log_lines(const std::string& text) { return test_log_count(text); }

}  // namespace

// The missing image stays opaque whatever the draw alpha, and is made without a window.
TEST_F(TextureImages, MissingImageIsOpaqueAtAnyDrawAlpha) {
    draw_set_alpha(0.3);
    bool placeholder = false;
    int texture = texture_create(folder + "none.png", 0, 0, &placeholder);
    EXPECT_TRUE(placeholder);
    const Image* image = sprite_get_image(texture);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width, 16);
    ASSERT_EQ(image->height, 16);
    const std::vector<int> magenta{255, 0, 255, 255}, black{0, 0, 0, 255};
    for (auto [x, y] : {std::pair{0, 0}, {7, 7}, {15, 15}, {8, 8}}) EXPECT_EQ(rgba(*image, x, y), magenta);
    for (auto [x, y] : {std::pair{8, 7}, {15, 0}, {0, 15}, {7, 8}}) EXPECT_EQ(rgba(*image, x, y), black);
    texture_free(texture);
}

// Wide and tall images are padded to a square by an exact copy: half-transparent pixels keep
// their colour and alpha, the padding is transparent black, and the loaded image is freed.
TEST_F(TextureImages, SquaringCopiesPixelsExactly) {
    struct Case {
        int width, height;
    };
    for (Case c : {Case{32, 16}, Case{5, 9}}) {
        Image image = varied(c.width, c.height);
        const std::string file = folder + "img" + std::to_string(c.width) + ".png";
        ASSERT_TRUE(image_save_png(image, file));
        bool placeholder = true;
        int square = texture_create_square(file, &placeholder);
        EXPECT_FALSE(placeholder);
        const int side = std::max(c.width, c.height);
        ASSERT_EQ(texture_width(square), side);
        ASSERT_EQ(texture_height(square), side);
        const Image& got = *sprite_get_image(square);
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++) {
                std::vector<int> want = x < c.width && y < c.height ? rgba(image, x, y) : std::vector<int>{0, 0, 0, 0};
                ASSERT_EQ(rgba(got, x, y), want) << c.width << "x" << c.height << " at " << x << "," << y;
            }
        EXPECT_FALSE(sprite_exists(square - 1));  // the unsquared image is gone
        texture_free(square);
    }
    // A square image comes back as it was loaded.
    Image even = varied(4, 4);
    ASSERT_TRUE(image_save_png(even, folder + "even.png"));
    int texture = texture_create_square(folder + "even.png");
    EXPECT_EQ(sprite_get_image(texture)->pixels, even.pixels);
    texture_free(texture);
}

// A file that is there but does not decode is treated like a missing one, with one log line.
TEST_F(TextureImages, UndecodableFileGivesTheMissingImage) {
    ASSERT_TRUE(file_write_text(folder + "broken.png", "\x89PNG\r\n\x1a\n and then nothing"));
    const int before = log_lines("Could not load image");
    bool placeholder = false;
    int texture = texture_create_square(folder + "broken.png", &placeholder);
    EXPECT_TRUE(placeholder);
    EXPECT_EQ(texture_width(texture), 16);
    EXPECT_EQ(log_lines("Could not load image"), before + 1);
    texture_free(texture);
    texture = texture_create_square(folder + "gone.png", &placeholder);
    EXPECT_TRUE(placeholder);
    EXPECT_EQ(log_lines("Could not load image"), before + 1);  // a missing file is not logged
    texture_free(texture);
}
