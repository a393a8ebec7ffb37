/*
 * Checks the texture_size that a walk stores on a block. A block with its own texture gets a size
 * that follows that texture's scale, and a block without one gets the width of the default
 * texture. The window is started before the model is set up.
 */
#include <gtest/gtest.h>

#include "model/default_texture.h"
#include "model/shape_update.h"
#include "model/texture_record.h"
#include "model/update_fixture.h"
#include "runtime/sprites.h"
#include "runtime/window.h"

struct TextureSize : UpdateTest {
    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        UpdateTest::SetUp();
    }
};

// Both components come from the image width over the texture's scale; a scale of 0 or less
// counts as 1 and stays as stored.
TEST_F(TextureSize, ImageWidthOverTheTextureScale) {
    Image image;
    image.width = 64;
    // Half the width, so a size taken from the height would show: 16 instead of 32 at scale 2.
    image.height = 32;
    image.pixels.assign(64 * 32 * 4, 255);
    Texture& tex = *instance_new<Texture>();
    tex.sprite = sprite_create_from_image(image);
    ASSERT_GE(tex.sprite, 0);
    ModelElement& s = block(part(root()).id);
    ModelElement& plain = block(part(root()).id);
    s.value[TEXTURE] = tex.id;
    struct Case {
        double scale, size;
    } cases[] = {{2, 32}, {1, 64}, {0.5, 128}, {0, 64}, {-2, 64}};
    for (const Case& c : cases) {
        tex.scale = c.scale;
        walk();
        EXPECT_EQ(s.texture_size, vec2(c.size)) << c.scale;
        EXPECT_EQ(tex.scale, c.scale);
    }
    EXPECT_EQ(plain.texture_size, vec2(sprite_get_width(default_texture())));
    sprite_delete(tex.sprite);
}
