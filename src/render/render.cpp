/*
 * Holds the state the rendering shares, such as the mode, targets, camera, light and matrices, and
 * gives it its starting values. render_startup registers the data images, sets the GPU defaults,
 * then makes the render list, the sample kernel and the map from render mode to shader number. The
 * work surfaces begin as noone and are created by the passes that draw into them.
 */
#include "render/render.h"

#include <cmath>

#include "bridge/log.h"
#include "model/render_list.h"
#include "render/data_assets.h"
#include "render/render_frame.h"
#include "runtime/containers.h"
#include "runtime/gpu_state.h"
#include "runtime/random.h"
#include "runtime/value.h"

// Stays -1 until render_startup, which checks that the map exists before destroying it.
int render_mode_shader_map = -1;
int render_mode = render_mode_color;
int render_shader_obj = noone;

int render_target = noone;
double render_width = 1, render_height = 1, render_ratio = 1;
bool render_background = true, render_ssao = false, render_shadows = false, render_aa = false;
int render_prev_color = 0;
double render_prev_alpha = 1;

// Slots are reused within one picture. When render_high draws a finished one, slot 0 holds the
// occlusion, 1 the depth and later the summed lights, 2 the normals and later a single light's
// pass, and 3 the blur's spare and later the colours awaiting anti-aliasing. A new use must fit
// that order.
std::array<int, 4> render_surface{noone, noone, noone, noone};
int render_surface_sun_buffer = noone, render_overlay = noone, render_ssao_noise = noone;
// In this pair and the quarter-size one, element 0 is the occlusion and element 1 the blur's
// spare.
std::array<int, 2> render_ssao_half_surface{noone, noone};
std::array<int, 2> render_ssao_quarter_surface{noone, noone};
std::array<int, 2> render_outline_surface{noone, noone};
std::vector<double> render_ssao_kernel;

point3D cam_from, cam_to;
vec3 cam_up;
double cam_fov = 0, cam_near = 0, cam_far = 0;
point3D proj_from;
mat4 proj_matrix{}, view_proj_matrix{};
point3D render_light_from, render_light_to;
double render_light_near = 0, render_light_far = 0, render_light_fov = 0;
int render_light_color = 0;
mat4 render_light_matrix{};
double proj_depth_near = 0, proj_depth_far = 0;

// Returns a flat list of x, y, z triples, so 42 samples give 126 numbers. The directions cover the
// half space z >= 0; a count of 0 or less gives an empty list.
std::vector<double> render_generate_sample_kernel(int samples) {
    std::vector<double> kernel;
    if (samples <= 0) return kernel;
    kernel.reserve(std::size_t(samples) * 3);
    for (int i = 0; i < samples; i++) {
        // Drawn in this order, so a seeded run gives the same kernel.
        double x = random_range(-1, 1);
        double y = random_range(-1, 1);
        double z = random_range(0, 1);
        double length = std::sqrt(x * x + y * y + z * z);
        double s = double(i) / samples;
        // Squaring crowds the points towards the origin. With 42 samples, i = 0 gives length 0.1,
        // i = 21 gives 0.1 + 0.9 * 0.25 = 0.325, and i = 41 about 0.958, so no point reaches
        // length 1.
        s = 0.1 + (1.0 - 0.1) * (s * s);
        // A draw of length 0 has no direction; it takes straight up instead of not-a-number.
        if (length > 0) {
            x /= length;
            y /= length;
            z /= length;
        } else {
            z = 1;
        }
        kernel.push_back(x * s);
        kernel.push_back(y * s);
        kernel.push_back(z * s);
    }
    return kernel;
}

void render_startup() {
    log("Render init");
    render_data_images_startup();

    gpu_set_blendenable(true);
    gpu_set_blendmode(bm_normal);
    gpu_set_alphatestenable(true);
    gpu_set_alphatestref(0);
    gpu_set_texfilter(false);
    gpu_set_tex_mip_enable(mip_off);
    gpu_set_tex_mip_filter(tf_linear);
    gpu_set_texrepeat(true);
    // Depth testing and writing start switched off, so a pass that needs them has to turn them on.
    gpu_set_ztestenable(false);
    gpu_set_zwriteenable(false);
    render_set_culling(true);

    render_width = render_height = render_ratio = 1;
    render_target = render_overlay = noone;
    render_ssao = render_shadows = render_aa = false;
    // Made once in a run; a second start-up (tests) must not leave the first list behind.
    if (ds_list_exists(render_list)) ds_list_destroy(render_list);
    render_list = ds_list_create();
    render_background = true;
    render_surface.fill(noone);
    render_surface_sun_buffer = noone;

    render_ssao_kernel = render_generate_sample_kernel(42);
    // stage_occlusion generates the noise when it finds no such surface.
    render_ssao_noise = noone;

    if (ds_map_exists_id(render_mode_shader_map)) ds_map_destroy(render_mode_shader_map);
    render_mode_shader_map = ds_map_create();
    // Rows are mode first, shader number second. The shape, click and select modes share 11, so
    // changing that entry's program affects all three.
    static constexpr int table[][2] = {
        {render_mode_color, 9},
        {render_mode_color_light, 10},
        {render_mode_sky, 14},
        {render_mode_preview, 15},
        {render_mode_depth, 5},
        {render_mode_high_light_sun, 0},
        {render_mode_high_ssao_depth_normal, 3},
        {render_mode_shape, 11},
        {render_mode_normals, 12},
        {render_mode_click, 11},
        {render_mode_select, 11},
        {render_mode_alpha, 6},
        {render_mode_alpha_aa, 7},
    };
    for (const auto& entry : table) ds_map_set(render_mode_shader_map, entry[0], entry[1]);
}
