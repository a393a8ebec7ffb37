#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/files.h"
#include "runtime/images.h"
#include "runtime/sprites.h"
#include "runtime/window.h"
#include "support/test_support.h"

namespace {

// Every pixel different, with partial alphas that a blended copy would change.
Image varied(int width, int height) {
    return image_of(width, height, [](int x, int y) {
        return std::array<std::uint8_t, 4>{std::uint8_t(x * 31), std::uint8_t(y * 17), 200, std::uint8_t(x * 50 + y * 3 + 1)};
    });
}

}  // namespace

// Sprites live in memory: made, read, copied and saved with no window at all.
TEST(Sprites, HeldInMemoryWithoutAWindow) {
    ASSERT_FALSE(window_exists());
    Image image = varied(5, 3);
    int sprite = sprite_create_from_image(image, 2, 1);
    ASSERT_GE(sprite, 0);
    EXPECT_EQ(sprite_get_width(sprite), 5);
    EXPECT_EQ(sprite_get_height(sprite), 3);
    EXPECT_EQ(sprite_get_xoffset(sprite), 2);
    ASSERT_NE(sprite_get_image(sprite), nullptr);
    EXPECT_EQ(sprite_get_image(sprite)->pixels, image.pixels);
    EXPECT_EQ(sprite_get_texture(sprite), 0u);  // nothing to upload to

    int copy = sprite_duplicate(sprite);
    ASSERT_GE(copy, 0);
    EXPECT_NE(copy, sprite);
    EXPECT_EQ(sprite_get_yoffset(copy), 1);
    sprite_delete(sprite);
    Image read;
    ASSERT_TRUE(sprite_read(copy, read));
    EXPECT_EQ(read.pixels, image.pixels);  // the copy outlives its source
    sprite_delete(copy);

    EXPECT_EQ(sprite_duplicate(sprite), -1);
    EXPECT_EQ(sprite_get_image(sprite), nullptr);
    EXPECT_FALSE(sprite_read(sprite, read));
    for (Image bad : {Image{}, Image{2, 2, {1, 2, 3}}}) EXPECT_EQ(sprite_create_from_image(bad), -1);
}

TEST(Sprites, SaveWritesPngWithAlphaAndReportsFailure) {
    std::string folder = test_temp_folder();
    Image image = varied(7, 4);
    int sprite = sprite_create_from_image(image);
    ASSERT_TRUE(sprite_save(sprite, 0, folder + "a.png"));
    Image back;
    ASSERT_TRUE(image_load(folder + "a.png", back));
    EXPECT_EQ(back.pixels, image.pixels);
    int loaded = sprite_add(folder + "a.png");
    EXPECT_EQ(sprite_get_image(loaded)->pixels, image.pixels);
    sprite_delete(loaded);

    // A folder where the file goes cannot be written over.
    std::filesystem::create_directory(folder + "taken.png");
    EXPECT_FALSE(sprite_save(sprite, 0, folder + "taken.png"));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "taken.png"));
    EXPECT_FALSE(sprite_save(sprite, 1, folder + "b.png"));
    EXPECT_FALSE(file_exists(folder + "b.png"));
    sprite_delete(sprite);
    EXPECT_FALSE(sprite_save(sprite, 0, folder + "c.png"));
    EXPECT_FALSE(file_exists(folder + "c.png"));
}

// Image fields count as set from 1 up, so no image may get the id 0: in a fresh runtime the first
// image made is 1.
TEST(SpriteIds, TheFirstImageOfAFreshRuntimeIsOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Image image;
            image.width = image.height = 1;
            image.pixels.assign(4, 255);
            std::exit(sprite_create_from_image(image));
        },
        ::testing::ExitedWithCode(1), "");
}
