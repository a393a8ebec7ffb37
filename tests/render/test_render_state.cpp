/*
 * Checks the state that render start-up leaves, the random sample kernel, and what the start and
 * end of a render set and give back. The state is global: the fixture points app at its own
 * record, tests write settings into that record, and render_start turns them into the effect flags
 * and the render size. Each render_start is paired with a render_done, which returns the target
 * and restores the draw colour and alpha.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/app.h"
#include "model/render_list.h"
#include "render/render.h"
#include "render/render_frame.h"
#include "runtime/containers.h"
#include "runtime/draw.h"
#include "runtime/gpu_state.h"
#include "runtime/random.h"

namespace {

struct RenderState : ::testing::Test {
    App record;
    void SetUp() override {
        app = &record;
        render_startup();
    }
    // The global must not outlive the record, which is destroyed with the fixture.
    void TearDown() override { app = nullptr; }
};

}  // namespace

TEST_F(RenderState, StartUpLeavesTheDefaults) {
    EXPECT_TRUE(gpu_get_blendenable());
    EXPECT_EQ(gpu_get_blendmode(), bm_normal);
    EXPECT_EQ(gpu_get_blendmode_src(), bm_src_alpha);
    EXPECT_EQ(gpu_get_blendmode_dest(), bm_inv_src_alpha);
    EXPECT_TRUE(gpu_get_alphatestenable());
    EXPECT_EQ(gpu_get_alphatestref(), 0);
    EXPECT_FALSE(gpu_get_texfilter());
    // Reading the last stage as well shows that the setting reaches beyond the first one.
    EXPECT_FALSE(gpu_get_texfilter_ext(gpu_stage_count - 1));
    EXPECT_EQ(gpu_get_tex_mip_enable(), mip_off);
    EXPECT_EQ(gpu_get_tex_mip_filter(), tf_linear);
    EXPECT_TRUE(gpu_get_texrepeat());
    EXPECT_TRUE(gpu_get_texrepeat_ext(gpu_stage_count - 1));
    EXPECT_FALSE(gpu_get_ztestenable());
    EXPECT_FALSE(gpu_get_zwriteenable());
    EXPECT_EQ(gpu_get_cullmode(), cull_counterclockwise);

    EXPECT_TRUE(render_background);
    EXPECT_FALSE(render_ssao || render_shadows || render_aa);
    EXPECT_EQ(render_width, 1);
    EXPECT_EQ(render_height, 1);
    EXPECT_EQ(render_ratio, 1);
    EXPECT_EQ(render_target, noone);
    EXPECT_EQ(render_overlay, noone);
    EXPECT_EQ(render_surface_sun_buffer, noone);
    EXPECT_EQ(render_ssao_noise, noone);
    for (int s : render_surface) EXPECT_EQ(s, noone);
    EXPECT_TRUE(ds_list_exists(render_list));
    EXPECT_TRUE(ds_list_empty(render_list));

    // Modes to shader asset indexes; 8 has none.
    const int expected[][2] = {{0, 9}, {1, 10}, {2, 14}, {3, 15}, {4, 5},   {5, 0},   {6, 3},
                               {7, 11}, {9, 12}, {10, 11}, {11, 11}, {12, 6}, {13, 7}};
    // Modes 0 to 13 without 8 make 13 entries. The size check catches extra entries, which the
    // loop below would not notice.
    EXPECT_EQ(ds_map_size(render_mode_shader_map), 13);
    for (const auto& e : expected) EXPECT_EQ(ds_map_find_value(render_mode_shader_map, e[0]).real(), e[1]) << e[0];
    // A missing mode has to read as undefined rather than 0, because 0 is a real shader index, the
    // one for mode 5.
    EXPECT_TRUE(ds_map_find_value(render_mode_shader_map, 8).is_undefined());
    render_set_culling(false);
    EXPECT_EQ(gpu_get_cullmode(), cull_noculling);
}

TEST_F(RenderState, TheSampleKernelGrowsOutwardsInTheUpperHalf) {
    random_set_seed(7);
    std::vector<double> kernel = render_generate_sample_kernel(42);
    ASSERT_EQ(kernel.size(), 126u);
    for (int i = 0; i < 42; i++) {
        double x = kernel[size_t(3 * i)], y = kernel[size_t(3 * i + 1)], z = kernel[size_t(3 * i + 2)];
        // The length grows with the square of the index, which crowds samples near the centre:
        // sample 0 lies at 0.1, sample 21 at 0.1 + 0.9 * 0.25 = 0.325 and sample 41 at about
        // 0.958.
        double s = i / 42.0;
        EXPECT_GE(z, 0) << i;
        EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 0.1 + 0.9 * s * s, 1e-9) << i;
    }
    // The same seed must give the same kernel, so the function may draw its randomness only from
    // the seeded generator.
    random_set_seed(7);
    EXPECT_EQ(render_generate_sample_kernel(42), kernel);
    EXPECT_EQ(render_ssao_kernel.size(), 126u);
}

TEST_F(RenderState, StartSetsTheEffectsFromTheModeAndTheSettings) {
    // Each row holds the mode, five settings and four expected flags. Modeling mode takes ssao
    // from its own setting, keeps background and aa on and shadows off, whatever the other
    // settings say; preview mode follows the preview and render settings. In the first row the
    // render ssao and shadow settings are on, yet both flags stay off.
    struct Case {
        int mode;
        bool preview_background, modeling_ssao, render_ssao_setting, render_shadows_setting, render_aa_setting;
        bool background, ssao, shadows, aa;
    } cases[] = {
        {program_mode_modeling, false, false, true, true, false, true, false, false, true},
        {program_mode_modeling, false, true, false, true, false, true, true, false, true},
        {program_mode_preview, false, false, false, false, false, false, false, false, false},
        {program_mode_preview, true, true, false, true, true, true, false, true, true},
        {program_mode_preview, false, false, true, false, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        record.program_mode = c.mode;
        record.setting_preview_background = c.preview_background;
        record.setting_modeling_ssao = c.modeling_ssao;
        record.setting_render_ssao = c.render_ssao_setting;
        record.setting_render_shadows = c.render_shadows_setting;
        record.setting_render_aa = c.render_aa_setting;
        render_start(noone, noone, 512, 512);
        EXPECT_EQ(render_background, c.background);
        EXPECT_EQ(render_ssao, c.ssao);
        EXPECT_EQ(render_shadows, c.shadows);
        EXPECT_EQ(render_aa, c.aa);
        render_done();
    }
}

TEST_F(RenderState, StartTakesTheSizeAndDoneGivesBackTheColourAndTheTarget) {
    record.content_width = 800;
    record.content_height = 600;
    // Values unlike the white and 1 that a render starts with, so that a missed restore shows.
    draw_set_colour(12345);
    draw_set_alpha(0.25);
    // With no size passed, the content size is used.
    render_start(17, noone);
    EXPECT_EQ(render_width, 800);
    EXPECT_EQ(render_height, 600);
    EXPECT_DOUBLE_EQ(render_ratio, 4.0 / 3.0);
    EXPECT_EQ(draw_get_colour(), c_white);
    EXPECT_EQ(draw_get_alpha(), 1);
    render_target = 23;  // made again on the way
    // The result is the global target as it stands at the end, not the 17 passed to render_start.
    EXPECT_EQ(render_done(), 23);
    EXPECT_EQ(draw_get_colour(), 12345);
    EXPECT_EQ(draw_get_alpha(), 0.25);

    // A size passed in wins over the content size, which is still 800 by 600.
    render_start(noone, noone, 512, 256);
    EXPECT_EQ(render_width, 512);
    EXPECT_EQ(render_ratio, 2);
    render_done();
    // The last render_done brought back 12345 and 0.25, and this global draw state would otherwise
    // carry over into later tests.
    draw_set_colour(c_white);
    draw_set_alpha(1);

    // Before any render there is nothing to free.
    render_free();
    EXPECT_EQ(render_surface_sun_buffer, noone);
}
