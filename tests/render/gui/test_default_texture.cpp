/*
 * Reads the default texture back from its sprite and compares it with the image it is made from
 * and with the missing-file checker.
 */
#include <gtest/gtest.h>

#include "model/default_texture.h"
#include "model/textures.h"
#include "runtime/sprites.h"
#include "runtime/window.h"

// The image of untextured shapes: 16 x 16, opaque, made once, and not the missing-file checker.
TEST(DefaultTexture, SixteenSquareOpaqueAndItsOwn) {
    ASSERT_TRUE(window_startup("test"));
    int sprite = default_texture();
    ASSERT_GE(sprite, 0);
    EXPECT_EQ(default_texture(), sprite);
    EXPECT_EQ(sprite_get_width(sprite), default_texture_width());
    EXPECT_EQ(sprite_get_height(sprite), 16);
    Image shown, made = default_texture_image();
    ASSERT_TRUE(sprite_read(sprite, shown));
    EXPECT_EQ(shown.pixels, made.pixels);
    // The pixels are four bytes each with alpha last, so starting at 3 and stepping by 4 visits
    // every alpha byte.
    for (std::size_t i = 3; i < made.pixels.size(); i += 4) ASSERT_EQ(made.pixels[i], 255);
    int missing = texture_create_missing();
    Image checker;
    ASSERT_TRUE(sprite_read(missing, checker));
    EXPECT_NE(checker.pixels, made.pixels);
    // The checker was created for this test and is freed here; the default sprite is shared
    // between callers and stays.
    texture_free(missing);
}
