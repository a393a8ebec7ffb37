/*
 * Draws small images and surfaces through the texture program and compares the result pixel by
 * pixel, covering position, scaling, alpha, lost surfaces and the default shape image. The fixture
 * starts the shaders and sets blending, alpha test and culling to known values. It owns one
 * surface: target replaces it and makes it current, and read takes it off again and copies its
 * pixels out. A test that draws more than one case therefore calls target again before each one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/app.h"
#include "app/record_types.h"
#include "model/default_texture.h"
#include "model/textures.h"
#include "render/data_assets.h"
#include "render/render_targets.h"
#include "render/shader_registry.h"
#include "render/texture_drawing.h"
#include "runtime/buffers.h"
#include "runtime/draw.h"
#include "runtime/draw_primitives.h"
#include "runtime/gpu_state.h"
#include "runtime/images.h"
#include "runtime/shader_programs.h"
#include "runtime/sprites.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"
#include "support/test_support.h"
#include "util/buffer_io.h"

namespace {

constexpr int texture_red = 255, white = 16777215;

struct TextureDrawing : ::testing::Test {
    App record;
    // Holds -1 until the first call of target, and from then on a surface that the fixture frees.
    int surface = -1;

    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        test_environment_setup();
        app = &record;
        record_types_register();
        ASSERT_TRUE(shader_startup());
        gpu_set_blendenable(true);
        gpu_set_blendmode(bm_normal);
        gpu_set_alphatestenable(true);
        // A reference of 0 drops fully transparent pixels and keeps the rest.
        gpu_set_alphatestref(0);
        // Makes the winding of the drawn quads matter, because one that runs the wrong way
        // disappears.
        gpu_set_cullmode(cull_counterclockwise);
        draw_set_alpha(1);
        draw_set_colour(white);
    }
    void TearDown() override {
        // The targets come off before the surface is freed, as a test that stopped early may have
        // left it current.
        while (surface_reset_target()) {
        }
        surface_free(surface);
        // The GPU state is shared by the tests in the process, so blending and culling are set
        // here for whatever runs next.
        gpu_set_blendenable(true);
        gpu_set_cullmode(cull_noculling);
        draw_set_alpha(1);
        instance_destroy_all();
        app = nullptr;
    }
    // A new transparent target of the size, set.
    void target(int width, int height) {
        // Frees the surface of the previous case, so calling this in a loop does not pile surfaces
        // up.
        surface_free(surface);
        surface = surface_create(width, height);
        ASSERT_TRUE(surface_set_target(surface));
        draw_clear_alpha(0, 0);
    }
    Image read() {
        // The target has to come off before its pixels are read, and what is drawn after this no
        // longer lands on it.
        surface_reset_target();
        Image image;
        EXPECT_TRUE(surface_read(surface, image));
        return image;
    }
};

// Opaque pixels, each of its own colour.
Image pattern(int width, int height) {
    // Pixel (3, 1) becomes 121, 62, 77, 255. The values stay distinct as long as they fit a byte,
    // which holds for up to 7 columns and 5 rows.
    Image image{width, height, {}};
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            image.pixels.insert(image.pixels.end(), {std::uint8_t(40 * x + 1), std::uint8_t(60 * y + 2), 77, 255});
    return image;
}

std::vector<std::uint8_t> pixel(const Image& image, int x, int y) {
    // Rows are packed without padding, four bytes a pixel. The position is not checked against the
    // size.
    auto at = image.pixels.begin() + (std::ptrdiff_t(y) * image.width + x) * 4;
    return {at, at + 4};
}

}  // namespace

TEST_F(TextureDrawing, ARegionAtOneToOneIsTheImagesTexels) {
    const Image image = pattern(5, 3);  // padded to 8 x 4 on the GPU
    const int texture = sprite_create_from_image(image);
    target(12, 8);
    draw_texture_start();
    // Copies a 4 x 2 region that starts at texel (1, 1) to (2, 3). Target pixel (5, 4) therefore
    // shows texel (4, 2), the last one of the image.
    draw_texture_part(texture, 2, 3, 1, 1, 4, 2);
    draw_texture_done();
    const Image got = read();
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 12; x++) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
            // The exact match rules out filtering at the region's edge and any use of the padding.
            EXPECT_EQ(pixel(got, x, y), inside ? pixel(image, x - 1, y - 2) : std::vector<std::uint8_t>(4, 0))
                << x << "," << y;
        }
    // Finishing the draw must leave no texture bound to the base stage.
    EXPECT_EQ(texture_get_stage(0), 0u);
    sprite_delete(texture);
}

TEST_F(TextureDrawing, ScaledSizesAreRoundedDownFromTheCorner) {
    const int texture = sprite_create_from_image(pattern(5, 3));
    // A width of 5 at scale 1.5 is 7.5 and is drawn as 7 columns.
    struct Case {
        double xscale, yscale;
        int width, height;
    } cases[] = {{1, 1, 5, 3}, {1.5, 1, 7, 3}, {2, 2, 10, 6}};
    for (const Case& c : cases) {
        target(16, 10);
        draw_texture(texture, 2, 1, c.xscale, c.yscale);
        const Image got = read();
        int columns = 0, rows = 0;
        // Counts the pixels that are not transparent along the top row of the image, and next down
        // its left column.
        for (int x = 0; x < 16; x++) columns += pixel(got, x, 1)[3] != 0;
        for (int y = 0; y < 10; y++) rows += pixel(got, 2, y)[3] != 0;
        EXPECT_EQ(columns, c.width) << c.xscale;
        EXPECT_EQ(rows, c.height) << c.yscale;
        // At a scale of 1.5 this is column 2 + 7 - 1 = 8, which must be fully opaque and not
        // blended at the edge.
        EXPECT_EQ(pixel(got, 2 + c.width - 1, 1)[3], 255) << c.xscale;  // the right edge at x + width
        EXPECT_EQ(pixel(got, 2, 1), pixel(pattern(5, 3), 0, 0));
    }
    sprite_delete(texture);
}

TEST_F(TextureDrawing, ColourAndAlphaMultiplyTheDrawAlpha) {
    const int texture = sprite_create_from_image(Image{1, 1, {255, 255, 255, 255}});
    gpu_set_blendenable(false);  // the vertex alpha lands as it is
    draw_set_alpha(0.8);
    struct Case {
        bool coloured;
        int colour;
        double alpha;
        std::vector<std::uint8_t> expect;
    } cases[] = {{true, texture_red, 0.5, {255, 0, 0, 102}}, {false, white, 1, {255, 255, 255, 204}}};
    for (const Case& c : cases) {
        target(2, 2);
        if (c.coloured) draw_texture(texture, 0, 0, 2, 2, c.colour, c.alpha);
        else draw_texture(texture, 0, 0, 2, 2);
        EXPECT_EQ(pixel(read(), 1, 1), c.expect) << c.coloured;
    }
    // Drawing with an alpha of its own must not change the global draw alpha.
    EXPECT_EQ(draw_get_alpha(), 0.8);
    sprite_delete(texture);
}

TEST_F(TextureDrawing, SurfacesAreDrawnWhenTheyExistAndLostOnesLeaveABlackBox) {
    const int image = surface_create(2, 1);
    ASSERT_TRUE(surface_set_target(image));
    draw_clear(texture_red);
    surface_reset_target();
    target(10, 10);
    draw_clear(white);
    draw_surface_size(image, 1, 1, 4, 2);  // stretched
    draw_surface_exists(image, 6, 6);
    const int lost = surface_create(3, 3);
    // The id stays in use while the surface behind it counts as gone.
    surface_mark_lost(lost);
    draw_surface_exists(lost, 0, 6);  // nothing
    // The black box takes the requested 3 x 4 size and not the size of the lost surface.
    draw_surface_size(lost, 5, 1, 3, 4);
    // Also takes the target off, which comes before reading single pixels from it.
    Image got = read();
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 10; x++) {
            int expect = white;
            if (x >= 1 && x < 5 && y >= 1 && y < 3) expect = texture_red;
            if ((x == 6 || x == 7) && y == 6) expect = texture_red;
            if (x >= 5 && x < 8 && y >= 1 && y < 5) expect = 0;
            EXPECT_EQ(surface_getpixel(surface, x, y), expect) << x << "," << y;
        }
    surface_free(image);

    // A lost target is made again at the size; a live one is kept or resized in place.
    const int kept = surface_require(-1, 3, 2);
    EXPECT_EQ(surface_require(kept, 3, 2), kept);
    EXPECT_EQ(surface_require(kept, 5, 4), kept);
    EXPECT_EQ(surface_get_width(kept), 5);
    surface_mark_lost(kept);
    const int again = surface_require(kept, 6, 7);
    // Being lost ends the claim to the old id, so the caller has to store the one that is
    // returned.
    EXPECT_NE(again, kept);
    EXPECT_EQ(surface_get_width(again), 6);
    EXPECT_EQ(surface_get_height(again), 7);
    surface_free(again);
}

TEST_F(TextureDrawing, AlphaArrayIsIndexedByColumnThenRow) {
    target(3, 2);
    // With blending or the alpha test on, the alphas would not reach the surface unchanged.
    gpu_set_blendenable(false);
    gpu_set_alphatestenable(false);
    // Written row by row, while the result is read by column first. The 3 x 2 shape makes swapped
    // indices show.
    const double alphas[2][3] = {{0, 1, 128 / 255.}, {1, 128 / 255., 0}};
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++) {
            draw_set_alpha(alphas[y][x]);
            draw_point_colour(x, y, white);
        }
    surface_reset_target();
    draw_set_alpha(1);
    buffer_current = -1;
    const std::size_t buffers = buffer_count();
    AlphaArray a = surface_get_alpha_array(surface);
    ASSERT_EQ(a.columns, 3);
    ASSERT_EQ(a.rows, 2);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++) EXPECT_DOUBLE_EQ(a.at(x, y), alphas[y][x]) << x << "," << y;
    EXPECT_EQ(buffer_count(), buffers);  // its buffer is gone again
    // Without a surface the array is empty, with 0 columns.
    EXPECT_EQ(surface_get_alpha_array(-1).columns, 0);
}

TEST_F(TextureDrawing, TheDefaultShapeImageIsTheTileAndWhiteAtItsFirstTexel) {
    const int sprite = data_sprite(image_default_shape);
    EXPECT_EQ(sprite, default_texture());
    // The count is one past the last valid index and gives -1.
    EXPECT_EQ(data_sprite(data_image_count), -1);
    const Image* image = sprite_get_image(sprite);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixel(*image, 0, 0), (std::vector<std::uint8_t>{255, 255, 255, 255}));
    // The ground lines sample texel (0, 0) through the texture program: they keep their colour.
    target(2, 2);
    draw_texture_start();
    render_set_texture(sprite);
    draw_primitive_begin(pr_trianglestrip);
    // Visits (0, 0), (2, 0), (0, 2) and (2, 2), all sampling texel (0, 0). White times red leaves
    // the line's own colour.
    for (int corner = 0; corner < 4; corner++)
        draw_vertex_texture_colour(corner % 2 * 2, corner / 2 * 2, 0, 0, texture_red, 1);
    draw_primitive_end();
    draw_texture_done();
    EXPECT_EQ(pixel(read(), 1, 1), (std::vector<std::uint8_t>{255, 0, 0, 255}));
}
