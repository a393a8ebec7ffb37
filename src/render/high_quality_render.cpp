#include "render/high_quality_render.h"

#include <algorithm>
#include <cmath>

#include "bridge/window_state.h"
#include "render/render.h"
#include "render/render_frame.h"
#include "render/render_select.h"
#include "render/render_targets.h"
#include "render/shader_registry.h"
#include "render/shader_setters.h"
#include "render/widget_drawing.h"
#include "render/world_pass.h"
#include "runtime/draw.h"
#include "runtime/draw_primitives.h"
#include "runtime/gpu_state.h"
#include "runtime/maths.h"
#include "runtime/random.h"
#include "runtime/shader_programs.h"
#include "runtime/surfaces.h"
#include "settings/settings_state.h"
#include "util/scalars.h"

long long render_ssao_blur_passes_run = 0;
std::uint64_t render_high_count = 0;

namespace {

constexpr double ssao_far = 5000, light_fov = 45;
constexpr double light_angle[3] = {45, 225, 180};

int render_w() { return int(render_width); }
int render_h() { return int(render_height); }

// Runs a full-screen program's record as the current one and sets its program.
void use_fullscreen(int shader_index) {
    render_shader_obj = shader_map_record(shader_index);
    const ShaderRecord* r = rec<ShaderRecord>(render_shader_obj);
    shader_set(r ? r->shader : shader_index);
}

// How finely the occlusion is worked out: at the render size, at half of it brought up by depth
// and normal, or, while the camera moves, at a quarter, stretched smoothly over the picture.
enum class Occlusion { full, half, quarter };

// The images the occlusion is worked out from, at the render size; the brightness is the
// normal's alpha.
struct OcclusionInputs {
    int depth, normal;
};

// The occlusion image the composite multiplies the colour with.
int occlusion_image(Occlusion size) {
    return size == Occlusion::quarter ? render_ssao_quarter_surface[0] : render_surface[0];
}

// The occlusion's inputs by a world pass of their own.
OcclusionInputs draw_occlusion_inputs() {
    for (int i = 1; i <= 2; i++) {
        int& image = render_surface[std::size_t(i)];
        image = surface_require(image, render_w(), render_h());
    }
    surface_set_target_ext(0, render_surface[1]);
    surface_set_target_ext(1, render_surface[2]);
    draw_clear_alpha(c_white, 0);
    // The normal and the brightness are written unread.
    gpu_set_blend_targets(1u << 0);
    render_world_start(ssao_far);
    render_world(render_mode_high_ssao_depth_normal);
    render_world_done();
    gpu_set_blend_targets(gpu_blend_all_targets);
    surface_reset_target();
    return {render_surface[1], render_surface[2]};
}

// The occlusion from its inputs, at the asked size, blurred: into render_surface[0], or for a
// quarter into render_ssao_quarter_surface[0].
void stage_occlusion(Occlusion size, const OcclusionInputs& in) {
    const bool quarter = size == Occlusion::quarter, half = size == Occlusion::half;
    const int divisor = quarter ? 4 : half ? 2 : 1;
    const int width = (render_w() + divisor - 1) / divisor, height = (render_h() + divisor - 1) / divisor;
    if (!surface_exists(render_ssao_noise)) render_ssao_noise = render_generate_noise(4, 4);

    // At half size the occlusion and its blur take a quarter of the work; the image is then
    // brought up to the render size by depth and normal, so no edge bleeds. At a quarter it stays
    // small, and the composite stretches it.
    int& occlusion = quarter ? render_ssao_quarter_surface[0] : half ? render_ssao_half_surface[0] : render_surface[0];
    int& spare = quarter ? render_ssao_quarter_surface[1] : half ? render_ssao_half_surface[1] : render_surface[3];
    const auto size_uniform = [&] {
        if (divisor > 1) render_set_uniform_vec2("uScreenSize", width, height);
    };

    occlusion = surface_require(occlusion, width, height);
    surface_set_target(occlusion);
    gpu_set_texrepeat(false);
    draw_clear(c_white);
    use_fullscreen(shader_index_high_ssao);
    shader_high_ssao_set(in.depth, in.normal, in.normal);
    size_uniform();
    // A moving camera's picture stands a frame: half the kernel, smoothed by the blur, will do.
    if (quarter) render_set_uniform_int("uKernelStep", 2);
    draw_blank(0, 0, width, height);
    shader_clear();
    gpu_set_texrepeat(true);
    surface_reset_target();

    // A picture of a moving camera stands a frame: one pass smooths its coarse occlusion enough,
    // reaching as far over its pixels as the blur of a finished picture over its own.
    const int asked = render_ssao_blur_pass_count(app_settings()->setting_render_ssao_blur_passes);
    const int passes = quarter ? std::min(asked, 1) : asked;
    for (int p = 0; p < passes; p++) {
        render_ssao_blur_passes_run++;
        spare = surface_require(spare, width, height);
        use_fullscreen(shader_index_high_ssao_blur);
        render_set_uniform_int("uTargetReach", quarter ? 1 : 0);
        surface_set_target(spare);
        shader_high_ssao_blur_set(in.depth, in.normal, 1, 0);
        size_uniform();
        draw_surface_exists(occlusion, 0, 0);
        surface_reset_target();
        surface_set_target(occlusion);
        shader_high_ssao_blur_set(in.depth, in.normal, 0, 1);
        size_uniform();
        draw_surface_exists(spare, 0, 0);
        surface_reset_target();
        shader_clear();
    }
    gpu_set_texrepeat(true);
    if (!half) return;

    render_surface[0] = surface_require(render_surface[0], render_w(), render_h());
    use_fullscreen(shader_index_high_ssao_blur);
    surface_set_target(render_surface[0]);
    shader_high_ssao_blur_set(in.depth, in.normal, 0, 0);
    if (surface_exists(occlusion)) draw_surface_size(occlusion, 0, 0, render_width, render_height);
    surface_reset_target();
    shader_clear();
}

void stage_lights() {
    const SettingsState& settings = *app_settings();
    render_surface[1] = surface_require(render_surface[1], render_w(), render_h());
    surface_set_target(render_surface[1]);
    draw_clear_alpha(c_black, 1);
    surface_reset_target();

    const double range = settings.setting_preview_light_range;
    const int sun = int(settings.setting_render_shadows_sun_buffer_size);
    for (int i = 0; i < 3; i++) {
        const int colour = int(settings.setting_preview_light_color[std::size_t(i)]);
        if (colour == c_black) continue;
        const point3D from = render_light_position(i, range, settings.setting_preview_light_rotation);

        render_surface_sun_buffer = surface_require(render_surface_sun_buffer, sun, sun);
        surface_set_target(render_surface_sun_buffer);
        draw_clear(c_white);
        render_world_start_light(from, point3D{0, 0, 0}, range / 2, range * 2, light_fov, colour);
        render_world(render_mode_depth);
        render_world_done();
        surface_reset_target();

        render_surface[2] = surface_require(render_surface[2], render_w(), render_h());
        surface_set_target(render_surface[2]);
        draw_clear(c_white);
        render_world_start();
        render_world(render_mode_high_light_sun);
        render_world_done();
        surface_reset_target();

        gpu_set_blendmode(bm_add);
        surface_set_target(render_surface[1]);
        draw_surface(render_surface[2], 0, 0);
        surface_reset_target();
        gpu_set_blendmode(bm_normal);
    }

    gpu_set_blendmode(bm_add);
    if (render_ssao) {
        surface_set_target(render_surface[0]);
        draw_surface(render_surface[1], 0, 0);
        surface_reset_target();
    }
    surface_set_target(render_surface[1]);
    draw_box(0, 0, render_width, render_height, false, int(settings.setting_preview_ambient_color), 1);
    surface_reset_target();
    gpu_set_blendmode(bm_normal);
}

// Raises the target's alpha where the model is; a picture with a background is opaque already.
void alpha_repair(int mode) {
    if (render_background) return;
    gpu_set_blendmode_ext(bm_src_colour, bm_one);
    render_world_start();
    render_world(mode);
    render_world_done();
    gpu_set_blendmode(bm_normal);
}

}  // namespace

int render_ssao_blur_pass_count(double passes) {
    if (!(passes > 0)) return 0;
    return int(std::trunc(passes));
}

point3D render_light_position(int index, double range, double rotation) {
    const double a = light_angle[index] + 90;
    const float rot = float(rotation - 90);
    const float tilt = float(lengthdir_x(1, a));
    point3D p{double(float(lengthdir_x(range, rot)) * tilt), double(float(lengthdir_y(range, rot)) * tilt),
              lengthdir_z(range, a)};
    if (index == 2) p[0] += 0.1;
    return p;
}

int render_generate_noise(int width, int height) {
    const int surface = surface_create(width, height);
    surface_set_target(surface);
    draw_clear(c_white);
    for (int x = 0; x < width; x++)
        for (int y = 0; y < height; y++) {
            double vx = random(1), vy = random(1), vz = random(1);
            const double len = std::sqrt(vx * vx + vy * vy + vz * vz);
            // Three zero draws are next to impossible; keep them a defined direction.
            if (len > 0) {
                vx /= len;
                vy /= len;
                vz /= len;
            } else {
                vz = 1;
            }
            draw_point_colour(x, y, int(255 * vx) + int(255 * vy) * 256 + int(255 * vz) * 65536);
        }
    surface_reset_target();
    return surface;
}

bool render_high(bool half_size_occlusion, bool camera_moving, MovingOutlines* outlines) {
    ++render_high_count;
    // The lights add into the occlusion at the render size.
    const Occlusion occlusion = camera_moving && half_size_occlusion && !render_shadows ? Occlusion::quarter
                                : half_size_occlusion                                  ? Occlusion::half
                                                                                       : Occlusion::full;
    // While the camera moves the colour pass draws the occlusion's inputs and the outline's
    // buffers beside the colours: world passes less, the dearest part of a frame on a software
    // renderer. The coarse occlusion is worked out from those inputs.
    const bool coarse = render_ssao && occlusion == Occlusion::quarter;
    const bool outline_inputs = camera_moving && outlines && outlines->shapes;
    const bool one_of_many = coarse || outline_inputs;
    // The anti-aliasing pass of a moving camera lays the selection border too: around the shape
    // buffer's shapes when the selection takes them all, or else around a mask of its own, drawn
    // first, so that the renderer works on it while the colour pass is laid out.
    const bool border = camera_moving && outlines && outlines->border && render_aa;
    const bool border_on_shapes = border && outline_inputs && render_world_select_takes_all();
    const bool border_mask = border && !border_on_shapes;
    if (border_mask) outlines->select_mask = render_select_mask(outlines->select_mask);
    if (render_ssao && !coarse) stage_occlusion(occlusion, draw_occlusion_inputs());
    if (render_shadows) stage_lights();

    int& colour_surface = render_aa ? render_surface[3] : render_target;
    colour_surface = surface_require(colour_surface, render_w(), render_h());
    // The targets beside the colours, from index 1: the occlusion's depth, the normal both read
    // (the outline's normal buffer when the outline reads it), the outline's shape buffer. Those not
    // drawn stay none.
    const auto require = [](int& image) { return image = surface_require(image, render_w(), render_h()); };
    std::array<int, 3> beside;
    beside.fill(noone);
    if (coarse) beside[0] = require(render_surface[0]);
    if (one_of_many) beside[1] = require(outline_inputs ? render_outline_surface[1] : render_surface[1]);
    if (outline_inputs) beside[2] = require(render_outline_surface[0]);
    if (one_of_many && surface_set_target(beside[1])) {
        if (beside[0] != noone) surface_set_target_ext(1, beside[0]);
        if (beside[2] != noone) surface_set_target_ext(2, beside[2]);
        draw_clear_alpha(c_white, 0);
        surface_reset_target();
    }
    surface_set_target(colour_surface);
    // With a background the picture is opaque: its alpha starts at 1 and every blend keeps it
    // there, so no pass has to raise it afterwards (a full-screen blend each, on a software
    // renderer as dear as a world pass). The colours blend as ever.
    const bool opaque = render_background;
    draw_clear_alpha(c_black, opaque ? 1 : 0);
    const auto blend = [opaque](int src, int dest) {
        if (opaque) gpu_set_blendmode_ext_sepalpha(src, dest, bm_zero, bm_one);
        else gpu_set_blendmode_ext(src, dest);
    };
    if (opaque) blend(bm_src_alpha, bm_inv_src_alpha);
    render_world_start();
    render_world_background();
    render_world_done();
    if (one_of_many) {
        for (std::size_t i = 0; i < beside.size(); i++)
            if (beside[i] != noone) surface_set_target_ext(int(i + 1), beside[i]);
        // What is written beside is opaque, and its alpha marks where something was drawn; an
        // opaque picture's alpha stays 1 all the same, held there by the target's range.
        if (opaque) gpu_set_blendmode_ext_sepalpha(bm_src_alpha, bm_inv_src_alpha, bm_one, bm_one);
        // Opaque writes blend to what they write: only the colours and the shape buffer, which
        // the ground leaves as it was, need the blend (the others are written unread).
        gpu_set_blend_targets(1u << 0 | 1u << 3);
    }
    render_world_start();
    const bool fixed_light = app_window()->program_mode == program_mode_modeling && app_settings()->setting_lighting;
    render_world(fixed_light ? render_mode_color_light : render_mode_color);
    render_world_done();
    if (one_of_many) {
        gpu_set_blend_targets(gpu_blend_all_targets);
        surface_reset_target();
        gpu_set_blendmode(bm_normal);
        if (coarse) stage_occlusion(occlusion, {beside[0], beside[1]});
        surface_set_target(colour_surface);
        if (opaque) blend(bm_src_alpha, bm_inv_src_alpha);
    }

    render_set_projection_ortho(0, 0, render_width, render_height, 0);
    blend(bm_zero, bm_src_colour);
    if (render_shadows) draw_surface(render_surface[1], 0, 0);
    // The coarse occlusion of a moving camera is multiplied in by the anti-aliasing pass, a
    // full-screen pass less; the smooth occlusion barely differs across the edges it blends.
    const bool occlusion_later = coarse && render_aa && surface_exists(occlusion_image(occlusion));
    if (render_ssao && !occlusion_later) {
        // The quarter-size occlusion is stretched smoothly, its edge texels held at the edges.
        gpu_set_tex_filter(coarse);
        gpu_set_texrepeat(!coarse);
        if (const int image = occlusion_image(occlusion); surface_exists(image))
            draw_surface_size(image, 0, 0, render_width, render_height);
        gpu_set_texrepeat(true);
        gpu_set_tex_filter(false);
    }
    gpu_set_blendmode(bm_normal);

    alpha_repair(render_mode_alpha);
    surface_reset_target();

    if (!render_aa) return one_of_many;
    render_target = surface_require(render_target, render_w(), render_h());
    surface_set_target(render_target);
    draw_clear_alpha(c_black, 0);
    render_shader_obj = shader_map_record(shader_index_high_aa);
    shader_use();
    const int occlusion_stage = occlusion_later ? shader_high_aa_occlusion_set(occlusion_image(occlusion)) : -1;
    // The outlines of a moving camera come from the buffers the colour pass wrote beside it.
    if (outline_inputs) {
        outlines->shapes_drawn =
            shader_high_aa_outlines_set(render_outline_surface[0], render_outline_surface[1], border_on_shapes);
        outlines->border_drawn = outlines->shapes_drawn && border_on_shapes;
    }
    if (border_mask) outlines->border_drawn = shader_high_aa_border_set(outlines->select_mask);
    draw_surface_exists(render_surface[3], 0, 0);
    if (occlusion_stage > -1) gpu_set_texfilter_ext(occlusion_stage, false);
    shader_clear();
    alpha_repair(render_mode_alpha_aa);
    surface_reset_target();
    return one_of_many;
}
