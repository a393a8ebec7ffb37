/*
 * Checks what texture creation hands back for missing, valid and broken image files, and for
 * checkers made directly at a given size. Each test creates a texture, queries its size or reads
 * its pixels back through the returned id, then frees it. A file that yields no image gives a 16
 * by 16 magenta and black checker instead of an error, while a readable PNG keeps its own size.
 */
#include <gtest/gtest.h>

#include "model/textures.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "runtime/images.h"
#include "runtime/sprites.h"
#include "runtime/window.h"
#include "support/test_support.h"

namespace {

struct Textures : ::testing::Test {
    std::string folder;
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no texture is created
        // without a window.
        ASSERT_TRUE(window_startup("test"));
        folder = test_temp_folder();
        draw_set_alpha(1);
    }
};

// Rows are packed without padding, four bytes a pixel: in a 16 wide image (7, 8) starts at byte (8
// * 16 + 7) * 4 = 540. Nothing checks the range, so x and y must lie inside the image.
const std::uint8_t* texel_at(const Image& image, int x, int y) {
    return image.pixels.data() + (std::size_t(y) * image.width + x) * 4;
}

}  // namespace

TEST_F(Textures, MissingFileGivesTheCheckerOfItsOwn) {
    for (const std::string& file : {folder + "none.png", std::string()}) {
        int texture = texture_create(file);
        ASSERT_GE(texture, 0) << file;
        EXPECT_EQ(texture_width(texture), 16);
        EXPECT_EQ(texture_height(texture), 16);
        Image image;
        ASSERT_TRUE(sprite_read(texture, image));
        struct Expect {
            int x, y;
            bool magenta;
        };
        // Cells are 8 pixels wide, magenta where x / 8 and y / 8 are equal. The points sit on both
        // sides of the cell borders.
        for (Expect e : {Expect{0, 0, true}, {7, 7, true}, {15, 15, true}, {8, 8, true}, {8, 7, false},
                         {15, 0, false}, {0, 15, false}, {7, 8, false}}) {
            const std::uint8_t* p = texel_at(image, e.x, e.y);
            EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}),
                      (std::vector<int>{e.magenta ? 255 : 0, 0, e.magenta ? 255 : 0, 255}))
                << e.x << "," << e.y;
        }
        texture_free(texture);
    }
    // Every caller owns its image: freeing one leaves another intact.
    int first = texture_create(folder + "none.png"), second = texture_create(folder + "none.png");
    EXPECT_NE(first, second);
    texture_free(first);
    EXPECT_EQ(texture_width(second), 16);
    texture_free(second);
}

TEST_F(Textures, ExistingFilesLoadThroughTheImageLoader) {
    Image image;
    // Unequal sides, so swapped width and height would show.
    image.width = 3;
    image.height = 7;
    image.pixels.assign(3 * 7 * 4, 200);
    ASSERT_TRUE(image_save_png(image, folder + "tall.png"));
    int texture = texture_create(folder + "tall.png");
    EXPECT_EQ(texture_width(texture), 3);
    EXPECT_EQ(texture_height(texture), 7);
    texture_free(texture);
    EXPECT_EQ(texture_width(texture), -1);

    // A file that is there but is no image is not passed off as one: it stands in like a missing file.
    ASSERT_TRUE(file_write_text(folder + "broken.png", "\x89PNG\r\n\x1a\n and then nothing"));
    // Starts false, so only the call can make it true.
    bool placeholder = false;
    int broken = texture_create(folder + "broken.png", 0, 0, &placeholder);
    EXPECT_TRUE(placeholder);
    EXPECT_EQ(texture_width(broken), 16);
    texture_free(broken);
}

TEST_F(Textures, SurfaceCopyAndMissingSizes) {
    int side = texture_create_missing(4);
    Image image;
    ASSERT_TRUE(sprite_read(side, image));
    EXPECT_EQ(image.width, 4);
    // Side 4 makes cells of 2: x = 1 is still magenta, x = 2 already black.
    EXPECT_EQ(texel_at(image, 1, 1)[0], 255);
    EXPECT_EQ(texel_at(image, 2, 1)[0], 0);
    texture_free(side);
    EXPECT_LT(texture_create_missing(0), 0);
}
