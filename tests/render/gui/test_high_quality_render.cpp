/*
 * Renders small scenes with the high quality renderer and judges the pixels that come back, along
 * with the graphics state and work surfaces it leaves behind. The fixture starts the window,
 * shaders, camera and backdrop and sets known render settings; a test then loads the corner model
 * if it needs one, aims the camera, changes settings and calls render. To read the right pixel,
 * world points are projected with the same camera and size as the picture. Most checks compare two
 * renders or two places with a margin, and the last one compares both looks with a stored picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "app/app_events.h"
#include "settings/theme_colors.h"
#include "model/model_files.h"
#include "model/model_fixture.h"
#include "model/part_update.h"
#include "model/shape_vbuffer.h"
#include "model/vertex_format.h"
#include "render/ground_and_sky.h"
#include "render/high_quality_render.h"
#include "render/render.h"
#include "render/render_frame.h"
#include "render/shader_registry.h"
#include "render/world_pass.h"
#include "runtime/draw.h"
#include "runtime/gpu_state.h"
#include "runtime/shader_programs.h"
#include "runtime/images.h"
#include "runtime/random.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"
#include "support/camera_aim.h"
#include "support/reference_pictures.h"
#include "support/test_support.h"
#include "util/projection.h"
#include "view/camera.h"

namespace {

struct Pixels {
    Image image;
    // Rows lie one after another with four bytes a pixel: in a picture 64 wide, (2, 1) starts at
    // byte (64 + 2) * 4 = 264. The coordinates are not checked, so callers must stay inside the
    // picture.
    const std::uint8_t* px(int x, int y) const { return &image.pixels[std::size_t((y * image.width + x) * 4)]; }
    int grey(int x, int y) const {
        const std::uint8_t* p = px(x, y);
        return (p[0] + p[1] + p[2]) / 3;
    }
    int alpha(int x, int y) const { return px(x, y)[3]; }
};

struct HighQualityRender : ModelTest {
    void SetUp() override {
        // The window has to come first, because the vertex format, shaders and surfaces made below
        // need its graphics context.
        ASSERT_TRUE(window_startup("test"));
        ModelTest::SetUp();
        vertex_format_startup();
        ASSERT_TRUE(shader_startup());
        camera_startup();
        background_ground_startup();
        background_sky_startup();
        c_viewport_top = 0xF0A060;
        c_viewport_bottom = 0x406080;
        App& a = *app;
        a.program_mode = program_mode_preview;
        a.setting_render_shadows_sun_buffer_size = 512;
        a.setting_render_shadows_blur_quality = 1;
        a.setting_render_ssao_radius = 8;
        a.setting_render_ssao_power = 1;
        a.setting_render_ssao_color = c_black;
        a.setting_render_ssao_blur_passes = 1;
        a.setting_preview_light_rotation = 225;
        // With the rotation of 225 this puts light 0 at about (100, 100, 141), which is 200 from
        // the origin. The shadow test picks its points by that position.
        a.setting_preview_light_range = 200;
        a.setting_preview_lights = 1;
        a.setting_preview_ambient_color = c_black;
        a.setting_preview_background_top = c_white;
        a.setting_preview_background_bottom = c_white;
        current_step = 0;
    }
    void TearDown() override {
        // Takes off every target that is still set, so the surfaces freed below are no longer
        // being drawn to, even when a test stopped halfway.
        while (surface_reset_target()) {
        }
        render_free();
        surface_free(render_target);
        render_target = noone;
        shader_clear();
        // The name would otherwise go on pointing at a shader record that was just cleared.
        render_shader_obj = noone;
        ModelTest::TearDown();
    }
    static void open_corner() {
        ASSERT_TRUE(model_load(test_source_dir() + "tests/render/fixtures/corner.ormodel"));
        // Only shapes have a mesh to build; parts merely hold them and are passed over.
        with_all<ModelElement>([](ModelElement& el) {
            if (!el.is_part()) shape_update_vbuffer(el.id);
        });
    }
    static void look_down() {
        WorkCamera& c = *view_cam();
        c.from = point3D(0, 0, 160);
        c.angle_look_xy = 0;
        // Stops just short of -90, where the view direction would be parallel to the vertical axis
        // and leave no clear sideways direction.
        c.angle_look_z = -89.9;
        c.roll = 0;
    }
    static void look_at(const point3D& from, const point3D& target) { camera_look_at(from, target); }
    // Where a world point lands in a size x size render, under the work camera.
    static std::pair<int, int> pixel_of(const point3D& p, int size) {
        // Opens a render without drawing the scene, only to have the view and projection matrix
        // set up for this size. The camera must therefore be aimed before the call, and the size
        // must be that of the picture to be read. The fraction of the projected point is cut off
        // to get a pixel.
        render_start(noone, noone, size, size);
        render_world_start();
        const point2D s = point3D_project(p, view_proj_matrix, size, size);
        render_world_done();
        render_done();
        return {int(s[0]), int(s[1])};
    }
    static Pixels render(int size) {
        render_start(noone, noone, size, size);
        render_high();
        const int s = render_done();
        Pixels p;
        // An ASSERT can only be used in a function that returns nothing, so a failed read is noted
        // here and the function goes on.
        EXPECT_TRUE(surface_read(s, p.image));
        return p;
    }
};

TEST_F(HighQualityRender, RendersAtTheAskedSizeAndAtLeastOnePixel) {
    app->setting_render_aa = true;
    // A size of 0 cannot be a surface, so a single pixel is expected in each direction.
    for (int size : {512, 0}) {
        render_start(noone, noone, size, size);
        render_high();
        const int s = render_done();
        EXPECT_EQ(surface_get_width(s), std::max(size, 1));
        EXPECT_EQ(surface_get_height(s), std::max(size, 1));
    }
}

TEST_F(HighQualityRender, LeavesNormalBlendRepeatOnNoProgramAndNoTarget) {
    App& a = *app;
    // Turns on all the passes together, so that each has had the chance to leave its own blend
    // mode, program or target behind.
    a.setting_render_ssao = a.setting_render_shadows = a.setting_render_aa = true;
    a.setting_preview_background = true;
    a.setting_preview_light_color = {c_white, c_white, c_white};
    render_start(noone, noone, 16, 16);
    render_high();
    EXPECT_EQ(gpu_get_blendmode(), bm_normal);
    EXPECT_TRUE(gpu_get_texrepeat());
    EXPECT_EQ(shader_current(), -1);
    // A false answer means there was no target left to take off. The checks stand before
    // render_done, so they see what render_high itself leaves.
    EXPECT_FALSE(surface_reset_target());
    // No program is bound any more, but the record of the last one used remains, and that is the
    // anti-aliasing, which runs last.
    EXPECT_EQ(render_shader_obj, shader_map_record(shader_index_high_aa));
    render_done();
}

TEST_F(HighQualityRender, IdleWorkTargetsAreNotEvenMade) {
    app->setting_render_aa = false;
    app->setting_render_ssao = false;
    render(16);
    // With both effects off these two slots must still be empty after a whole render.
    EXPECT_EQ(render_surface[3], noone);
    EXPECT_EQ(render_surface[0], noone);
}

TEST_F(HighQualityRender, BlurPassesAreWholeAndNoiseIsMadeOnce) {
    app->setting_render_ssao = true;
    // The setting may hold a fraction; only whole passes are run, so 2.7 gives 2.
    const std::pair<double, int> cases[] = {{0, 0}, {2.7, 2}};
    int noise = noone;
    for (auto [setting, expected] : cases) {
        // The counter keeps running from render to render, so the passes of this one are the
        // difference.
        const long long before = render_ssao_blur_passes_run;
        app->setting_render_ssao_blur_passes = setting;
        render(8);
        EXPECT_EQ(render_ssao_blur_passes_run - before, expected) << setting;
        // The first round has nothing to compare with; the second must find the same surface
        // again.
        if (noise != noone) {
            EXPECT_EQ(render_ssao_noise, noise);
        }
        noise = render_ssao_noise;
    }
    render_free();
    // Freeing the render surfaces spares the noise, so it can serve the next render too.
    EXPECT_TRUE(surface_exists(noise));
}

TEST_F(HighQualityRender, NoiseTexelsAreUnitVectors) {
    const int noise = render_generate_noise(4, 4);
    Image image;
    ASSERT_TRUE(surface_read(noise, image));
    for (int i = 0; i < 16; i++) {
        const std::uint8_t* p = &image.pixels[std::size_t(i * 4)];
        // White would be a texel that was never written. Its length would be the root of 3, about
        // 1.73, so the length check below would refuse it as well.
        EXPECT_FALSE(p[0] == 255 && p[1] == 255 && p[2] == 255);
        EXPECT_EQ(p[3], 255);
        // The bytes are read as 0 to 1 without shifting them to negative values. Rounding moves
        // each component by at most half a step, about 0.002, which the tolerance of 0.02 covers.
        const double len = std::hypot(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0);
        EXPECT_NEAR(len, 1, 0.02);
    }
    surface_free(noise);
}

TEST_F(HighQualityRender, BlackLightsLeaveOnlyTheAmbientColour) {
    App& a = *app;
    a.setting_preview_background = true;
    a.setting_render_shadows = true;
    a.setting_preview_ambient_color = 0x808080;
    // Nothing is loaded, so only the white backdrop is seen. Ambient light of 0x80 leaves 128 of
    // 255 of it, checked at the 16 points whose coordinates are 0, 5, 10 and 15.
    const Pixels p = render(16);
    for (int y = 0; y < 16; y += 5)
        for (int x = 0; x < 16; x += 5) EXPECT_NEAR(p.grey(x, y), 128, 3);
}

TEST_F(HighQualityRender, FloorInTheShadowIsDarkerThanLitFloor) {
    open_corner();
    look_down();
    App& a = *app;
    a.setting_preview_background = true;
    a.setting_render_shadows = true;
    // A single lit light gives a single shadow, with no second light to brighten it.
    a.setting_preview_light_color = {c_white, c_black, c_black};
    const int size = 128;
    const Pixels p = render(size);
    // Light 0 stands at (100, 100, 141): the hovering block's shadow falls away from it.
    render_world_start();
    // Both points are at height 4 on the floor. The first lies straight away from the light on its
    // diagonal; the second is off to the side of that diagonal, where the shadow does not reach.
    const point3D shadow(-22.5, -22.5, 4), lit(12, -12, 4);
    const point2D sh = point3D_project(shadow, view_proj_matrix, size, size);
    const point2D li = point3D_project(lit, view_proj_matrix, size, size);
    render_world_done();
    // The margin asks for more than 40 grey levels of difference, so noise or soft shadow edges
    // cannot pass for a shadow.
    EXPECT_LT(p.grey(int(sh[0]), int(sh[1])) + 40, p.grey(int(li[0]), int(li[1])));
}

TEST_F(HighQualityRender, OcclusionDarkensTheInnerCornerOnlyAndKeepsTheImageOpaque) {
    open_corner();
    look_at(point3D(0, -40, 60), point3D(0, 24, 4));
    App& a = *app;
    // The modelling look has its own occlusion switch, which is the one turned off and on below.
    a.program_mode = program_mode_modeling;
    a.setting_render_ssao_blur_passes = 2;
    const int size = 128;
    a.setting_modeling_ssao = false;
    const Pixels plain = render(size);
    a.setting_modeling_ssao = true;
    const Pixels shaded = render(size);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) ASSERT_EQ(shaded.alpha(x, y), 255) << x << ", " << y;
    // Half a unit from the corner at (0, 24, 4) that the camera aims at, where floor and wall
    // block each other's light.
    const auto [cx, cy] = pixel_of(point3D(0, 23.5, 4.5), size);
    EXPECT_LT(shaded.grey(cx, cy) + 10, plain.grey(cx, cy));
    // This floor point is 24 in front of the corner, three times the occlusion radius of 8, so it
    // must stay as it was.
    const auto [fx, fy] = pixel_of(point3D(16, 0, 4), size);
    EXPECT_NEAR(shaded.grey(fx, fy), plain.grey(fx, fy), 4);
}

TEST_F(HighQualityRender, WithoutBackgroundAlphaComesFromTheModelOnly) {
    open_corner();
    look_down();
    const int size = 64;
    const auto [ox, oy] = pixel_of(point3D(0, 0, 4), size);
    // Anti-aliasing redraws the finished picture, so it too has to carry the alpha through: 0 in
    // the empty corners and 255 on the model.
    for (bool aa : {false, true}) {
        SCOPED_TRACE(aa);
        app->setting_render_aa = aa;
        const Pixels p = render(size);
        EXPECT_EQ(p.alpha(0, 0), 0);
        EXPECT_EQ(p.alpha(size - 1, size - 1), 0);
        EXPECT_EQ(p.alpha(ox, oy), 255);
    }
}

// A half-transparent model over the background, with anti-aliasing (the modelling look) and
// without: the picture stays opaque everywhere, and the model lets the background through.
TEST_F(HighQualityRender, HalfTransparentModelOverTheBackgroundKeepsThePictureOpaque) {
    open_corner();
    look_down();
    const int size = 64;
    const auto [ox, oy] = pixel_of(point3D(0, 0, 4), size);
    App& a = *app;
    a.setting_preview_background = true;
    // This reaches the preview look only; the modelling look is smoothed regardless.
    a.setting_render_aa = false;
    for (int mode : {program_mode_modeling, program_mode_preview}) {
        SCOPED_TRACE(mode);
        a.program_mode = mode;
        const auto opacity = [](double value) {
            with_all<ModelElement>([value](ModelElement& el) { el.value[OPACITY] = value; });
            // The opacity is written straight into the elements, so the walk is needed to bring it
            // into the derived values before rendering.
            el_update_part(app->id);
        };
        opacity(1);
        const Pixels solid = render(size);
        opacity(0.5);
        const Pixels half = render(size);
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++) ASSERT_EQ(half.alpha(x, y), 255) << x << ", " << y;
        // The backdrop may be lighter or darker than the model, so only the size of the change
        // counts.
        EXPECT_GT(std::abs(half.grey(ox, oy) - solid.grey(ox, oy)), 8);
    }
}

TEST_F(HighQualityRender, AntiAliasingBlendsEdgePixelsBetweenShapeAndSky) {
    open_corner();
    look_down();
    App& a = *app;
    a.setting_preview_background = true;
    a.setting_preview_background_top = c_black;
    a.setting_preview_background_bottom = c_black;
    const int size = 64;
    const auto [ox, oy] = pixel_of(point3D(0, 0, 4), size);
    for (bool aa : {false, true}) {
        SCOPED_TRACE(aa);
        a.setting_render_aa = aa;
        const Pixels p = render(size);
        const int sky = p.grey(0, oy), shape = p.grey(ox, oy);
        // Makes sure there is room between the two greys; without it the count below could be zero
        // for lack of contrast.
        ASSERT_GT(shape, sky + 100);
        int between = 0;
        for (int x = 0; x < size; x++) {
            const int g = p.grey(x, oy);
            // Counts pixels more than 10 away from both ends. With a sky of 0 and a shape of 150,
            // that is 11 to 139.
            if (g > sky + 10 && g < shape - 10) between++;
        }
        if (aa) {
            EXPECT_GT(between, 0);
        } else {
            // Without smoothing each pixel of the row is either sky or shape.
            EXPECT_EQ(between, 0);
        }
    }
}

// The first and last rows of a sky from black to white stay as they are: the edge pixels have no
// neighbour beyond the picture, not the row at its other side.
TEST_F(HighQualityRender, AntiAliasingLeavesThePictureEdgesAlone) {
    open_corner();
    look_at(point3D(0, -100, 4), point3D(0, 0, 4));
    App& a = *app;
    a.setting_preview_background = true;
    a.setting_preview_background_top = c_black;
    a.setting_preview_background_bottom = c_white;
    const int size = 64;
    a.setting_render_aa = false;
    const Pixels plain = render(size);
    a.setting_render_aa = true;
    const Pixels smooth = render(size);
    // The two rows must differ by over 100 for the test to mean anything. Mixing in only a tenth
    // of the opposite row would then shift a pixel by 10, well past the tolerance of 4.
    ASSERT_GT(plain.grey(0, size - 1), plain.grey(0, 0) + 100);
    for (int y : {0, size - 1}) {
        SCOPED_TRACE(y);
        // The ends of the row are read because the model stands in the middle of the view.
        EXPECT_NEAR(smooth.grey(0, y), plain.grey(0, y), 4);
        EXPECT_NEAR(smooth.grey(size - 1, y), plain.grey(size - 1, y), 4);
    }
}

TEST_F(HighQualityRender, TheModellingAndPreviewLooksMatchTheirPicture) {
    open_corner();
    // The occlusion's kernel and noise come from the random numbers: the same ones whichever tests
    // ran before.
    random_set_seed(1);
    render_ssao_kernel = render_generate_sample_kernel(42);
    // An existing noise surface is kept from render to render, so it is dropped here and the next
    // render makes a new one from the seeded numbers. The kernel is drawn before it; swapping the
    // two would change both and no longer give the stored picture.
    surface_free(render_ssao_noise);
    render_ssao_noise = noone;
    App& a = *app;
    a.setting_modeling_ssao = true;
    a.setting_render_ssao = true;
    a.setting_render_shadows = true;
    a.setting_render_aa = true;
    a.setting_preview_background = true;
    a.setting_preview_background_top = 0xF0C080;
    a.setting_preview_background_bottom = 0xFFFFFF;
    a.setting_preview_light_color = {c_white, 0x404040, c_black};
    a.setting_preview_ambient_color = 0x606060;
    a.setting_render_ssao_blur_passes = 2;
    look_at(point3D(-50, -60, 60), point3D(0, 10, 4));
    PictureSheet sheet(2);
    // The order of the modes is the order of the pictures on the sheet, so it has to agree with
    // the stored one.
    for (int mode : {program_mode_modeling, program_mode_preview}) {
        a.program_mode = mode;
        render_start(noone, noone, 256, 256);
        render_high();
        Image shown;
        ASSERT_TRUE(surface_read(render_done(), shown));
        sheet.add(shown);
    }
    EXPECT_TRUE(matches_reference(sheet.image(), "high_quality_looks"));
}

}  // namespace
