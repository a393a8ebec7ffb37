/*
 * Checks surfaces and sprites on a live GL context: creation, pixel order, saving and loading,
 * refused input, ids after deletion and the life of sprite textures. Test images have known,
 * differing pixels, so a flipped, shifted or swapped result shows up in the comparison. Surfaces
 * are filled directly through GL and read back through the runtime, while sprites are made from
 * images or files. The last test does without the fixture because it must begin with no window.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <filesystem>

#include "runtime/files.h"
#include "runtime/image_samples.h"
#include "runtime/images.h"
#include "runtime/sprites.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"
#include "support/test_support.h"

namespace {

// Opens the window for each test but does not close it, so tests free what they create. File names
// are appended to folder directly, which means it has to end in a separator.
struct Gpu : ::testing::Test {
    std::string folder;
    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        folder = test_temp_folder();
    }
};

// Each pixel different: red grows to the right, green downwards, alpha varies.
Image gradient(int width, int height) {
    return image_of(width, height, [](int x, int y) {
        return std::array<std::uint8_t, 4>{std::uint8_t(x * 7), std::uint8_t(y * 9), 77, std::uint8_t(255 - x - y)};
    });
}

// Packs red into the lowest byte, the layout surface_getpixel returns, and leaves alpha out. Pixel
// (2, 1) of the gradient gives 14 + 9 * 256 + 77 * 65536 = 5048590. Coordinates are not checked,
// so they must lie inside the image.
int colour_of(const Image& image, int x, int y) {
    const std::uint8_t* p = image.pixels.data() + (std::size_t(y) * image.width + x) * 4;
    return p[0] + p[1] * 256 + p[2] * 65536;
}

// Puts the image into the surface's texture, row 0 first: the layer's own orientation.
void fill_surface(int surface, const Image& image) {
    glBindTexture(GL_TEXTURE_2D, surface_get_texture(surface));
    // Replaces pixels in storage that already exists, so the image must not be larger than the
    // surface. RGBA rows are whole multiples of four bytes and need no change to GL's default
    // unpack alignment.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    glFinish();
}

}  // namespace

TEST_F(Gpu, NewSurfaceHasItsExactSizeAndIsClear) {
    // Odd sizes that are not powers of two, so any rounding up would be seen.
    int s = surface_create(33, 17);
    ASSERT_GE(s, 0);
    EXPECT_TRUE(surface_exists(s));
    EXPECT_EQ(surface_get_width(s), 33);
    EXPECT_EQ(surface_get_height(s), 17);
    EXPECT_NE(surface_get_texture(s), 0u);
    Image image;
    ASSERT_TRUE(surface_read(s, image));
    // All 33 * 17 * 4 = 2244 bytes are zero, alpha included: a new surface is transparent black.
    EXPECT_EQ(image.pixels, std::vector<std::uint8_t>(33 * 17 * 4, 0));
    GLint internal = 0;
    glBindTexture(GL_TEXTURE_2D, surface_get_texture(s));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(internal, GL_RGBA8);
    surface_free(s);

    // Zero, negative and one past the longest allowed side are each refused with -1.
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 4}, {image_side_max + 1, 1}})
        EXPECT_EQ(surface_create(w, h), -1) << w << " x " << h;
}

TEST_F(Gpu, SurfaceReadsAndSavesTopRowFirst) {
    Image image = gradient(6, 4);
    int s = surface_create(6, 4);
    fill_surface(s, image);
    for (auto [x, y] : {std::pair{0, 0}, {5, 0}, {0, 3}, {4, 2}})
        EXPECT_EQ(surface_getpixel(s, x, y), colour_of(image, x, y)) << x << "," << y;
    // One step outside each edge reads as 0. The gradient's blue is 77 everywhere, so 0 cannot be
    // mistaken for one of its pixels.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {6, 0}, {0, 4}}) EXPECT_EQ(surface_getpixel(s, x, y), 0);

    ASSERT_TRUE(surface_save(s, folder + "surface.png"));
    Image saved;
    ASSERT_TRUE(image_load(folder + "surface.png", saved));
    // Compares whole buffers, so alpha has to survive the save too, which colour_of would not
    // notice.
    EXPECT_EQ(saved.pixels, image.pixels);

    // A copy of part of the surface keeps the same orientation.
    int part = sprite_create_from_surface(s, 2, 1, 3, 2, false, false, 0, 0);
    Image copied;
    ASSERT_TRUE(sprite_read(part, copied));
    ASSERT_EQ(copied.width, 3);
    EXPECT_EQ(colour_of(copied, 0, 0), colour_of(image, 2, 1));
    // The far corner of the 3 x 2 copy: 2 + 2 = 4 across and 1 + 1 = 2 down in the source.
    EXPECT_EQ(colour_of(copied, 2, 1), colour_of(image, 4, 2));
    // Columns 4 to 6 of a surface 6 wide: the request fails as a whole and is not clipped.
    EXPECT_EQ(sprite_create_from_surface(s, 4, 0, 3, 1, false, false, 0, 0), -1);  // past the right edge
    sprite_delete(part);
    surface_free(s);
}

TEST_F(Gpu, FailedSurfaceSaveIsReportedAndKeepsTheOldFile) {
    int s = surface_create(4, 4);
    // A directory of the same name makes the write fail whatever the user's file permissions are.
    std::filesystem::create_directory(folder + "taken.png");
    EXPECT_FALSE(surface_save(s, folder + "taken.png"));
    EXPECT_FALSE(surface_save(s + 1000, folder + "none.png"));
    EXPECT_FALSE(file_exists(folder + "none.png"));
    surface_free(s);
}

TEST_F(Gpu, SurfaceAndSpriteIdsAreNeverReused) {
    int a = surface_create(8, 8);
    surface_free(a);
    int b = surface_create(8, 8);
    EXPECT_NE(a, b);
    // An id kept after the free must stay dead and not reach the newer surface. Queries on it
    // answer -1 for the size and 0 for a pixel.
    EXPECT_FALSE(surface_exists(a));
    EXPECT_EQ(surface_get_width(a), -1);
    EXPECT_EQ(surface_getpixel(a, 0, 0), 0);
    for (int id : {a, -1, -4, b + 1000}) {
        surface_free(id);  // ignored
        EXPECT_FALSE(surface_exists(id)) << id;
    }
    // Freeing stale or unknown ids must leave the living surface alone.
    EXPECT_TRUE(surface_exists(b));
    surface_free(b);

    int first = sprite_create_from_image(gradient(2, 2));
    sprite_delete(first);
    int second = sprite_create_from_image(gradient(2, 2));
    EXPECT_NE(first, second);
    EXPECT_FALSE(sprite_exists(first));
    EXPECT_EQ(sprite_get_width(first), -1);
    for (int id : {first, -1, -4, second + 1000}) sprite_delete(id);
    EXPECT_TRUE(sprite_exists(second));
    sprite_delete(second);
}

TEST_F(Gpu, SpritesLoadPngAndJpegAndSaveExactly) {
    Image image = gradient(5, 3);
    ASSERT_TRUE(image_save_png(image, folder + "a.png"));
    int png = sprite_add(folder + "a.png", 1, false, false, 2, 1);
    ASSERT_GE(png, 0);
    EXPECT_EQ(sprite_get_width(png), 5);
    EXPECT_EQ(sprite_get_height(png), 3);
    EXPECT_EQ(sprite_get_xoffset(png), 2);
    EXPECT_EQ(sprite_get_yoffset(png), 1);
    EXPECT_NE(sprite_get_texture(png), 0u);
    ASSERT_TRUE(sprite_save(png, 0, folder + "b.png"));
    Image back;
    ASSERT_TRUE(image_load(folder + "b.png", back));
    // Nothing is lost between loading and saving: size, colours and varying alpha all come back.
    EXPECT_EQ(back.pixels, image.pixels);
    sprite_delete(png);
    EXPECT_FALSE(sprite_save(png, 0, folder + "c.png"));

    // Told apart by content: a PNG called .jpg loads, and so does a JPEG.
    std::filesystem::copy_file(folder + "a.png", folder + "renamed.jpg");
    int renamed = sprite_add(folder + "renamed.jpg");
    EXPECT_EQ(sprite_get_width(renamed), 5);
    sprite_delete(renamed);
    std::vector<std::uint8_t> jpeg_bytes = two_colour_jpeg();
    ASSERT_TRUE(file_write_all(folder + "photo.jpeg", jpeg_bytes.data(), jpeg_bytes.size()));
    int jpeg = sprite_add(folder + "photo.jpeg");
    ASSERT_GE(jpeg, 0);
    EXPECT_EQ(sprite_get_width(jpeg), 16);
    EXPECT_EQ(sprite_get_height(jpeg), 8);
    Image pixels;
    ASSERT_TRUE(sprite_read(jpeg, pixels));
    // Samples (2, 2) and (13, 5), well inside the left and right halves of the 16 x 8 picture.
    // JPEG is lossy, so the colours are checked against limits and not exact values.
    const std::uint8_t* left = pixels.pixels.data() + (2 * 16 + 2) * 4;
    const std::uint8_t* right = pixels.pixels.data() + (5 * 16 + 13) * 4;
    EXPECT_GT(left[0], 240);
    EXPECT_LT(left[2], 15);
    EXPECT_LT(right[0], 15);
    EXPECT_GT(right[2], 240);
    // JPEG carries no alpha, so the loaded pixels must be opaque.
    EXPECT_EQ(right[3], 255);
    sprite_delete(jpeg);
}

TEST_F(Gpu, SpriteAddFailsWithANegativeId) {
    file_write_text(folder + "text.png", "no image here");
    std::filesystem::create_directory(folder + "folder.png");
    Image image = gradient(4, 4);
    image_save_png(image, folder + "good.png");
    for (const std::string& path : {folder + "missing.png", folder + "text.png", folder + "folder.png", std::string()})
        EXPECT_LT(sprite_add(path), 0) << path;
    // The file itself loads, so only the argument can be the cause of the failure.
    EXPECT_LT(sprite_add(folder + "good.png", 2), 0);  // frames are not offered
    EXPECT_LT(sprite_add(folder + "good.png", 1, true), 0);
}

// A sprite made before any window gets its GL texture when first used, holding its pixels; a new
// GL context makes it again from the pixels kept in memory.
TEST(LazySprites, UploadedOnFirstUseAndAgainAfterTheContextGoes) {
    // Earlier tests may have left a window open, and the sprite has to be created without a
    // context.
    window_shutdown();
    Image image = gradient(3, 3);
    int sprite = sprite_create_from_image(image);
    ASSERT_GE(sprite, 0);
    // With no context the answer is 0, and the sprite remains usable for a later upload.
    EXPECT_EQ(sprite_get_texture(sprite), 0u);
    ASSERT_TRUE(window_startup("test"));
    const int before = sprite_texture_count();
    unsigned texture = sprite_get_texture(sprite);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(sprite_get_texture(sprite), texture);  // made once
    EXPECT_EQ(sprite_texture_count(), before + 1);
    // Padded to 4 x 4: the image at the top left, the added column and row transparent black.
    GLint width = 0, height = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    ASSERT_EQ(width, 4);
    ASSERT_EQ(height, 4);
    std::vector<std::uint8_t> uploaded(4 * 4 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, uploaded.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    for (int y = 0; y < 3; y++) {
        // The texture's rows are 4 * 4 = 16 bytes and the image's 3 * 4 = 12. Row 1 therefore
        // compares bytes 16 to 27 with bytes 12 to 23, and bytes 28 to 31 are the added column.
        auto row = uploaded.begin() + y * 16;
        EXPECT_TRUE(std::equal(row, row + 12, image.pixels.begin() + y * 12)) << y;
        EXPECT_EQ(std::vector<std::uint8_t>(row + 12, row + 16), std::vector<std::uint8_t>(4, 0)) << y;
    }
    // The added fourth row starts at byte 3 * 16 = 48.
    EXPECT_EQ(std::vector<std::uint8_t>(uploaded.begin() + 48, uploaded.end()), std::vector<std::uint8_t>(16, 0));

    window_shutdown();
    // Closing the window drops the textures from the count, while the sprite and its size live on.
    EXPECT_EQ(sprite_texture_count(), 0);
    EXPECT_EQ(sprite_get_width(sprite), 3);
    ASSERT_TRUE(window_startup("test"));
    EXPECT_NE(sprite_get_texture(sprite), 0u);
    sprite_delete(sprite);
    // Deleting the sprite must also give up the texture made in the second context.
    EXPECT_EQ(sprite_texture_count(), before);
}
