/*
 * Brackets a render. Opening it fixes the size, ratio and effect flags in the globals of render.h,
 * keeps the draw colour and alpha and applies cam_render; closing it puts the draw state back and
 * returns the target. Passes run in between and may set cam_render anew. The kept state is a
 * single pair of globals, so renders must not nest. The work targets outlive a render and last
 * until render_free.
 */
#include "render/render_frame.h"

#include <span>

#include "bridge/window_state.h"
#include "render/render.h"
#include "render/work_camera.h"
#include "runtime/draw.h"
#include "runtime/gpu_state.h"
#include "runtime/surfaces.h"
#include "runtime/views.h"
#include "settings/settings_state.h"

namespace {

// Modeling forces the background and anti-aliasing on and has its own occlusion setting; preview
// asks a setting for each flag. Shadows need preview, and in another mode all four flags are
// false.
void render_effects() {
    const SettingsState& settings = *app_settings();
    const WindowState& window = *app_window();
    bool modeling = window.program_mode == program_mode_modeling;
    bool preview = window.program_mode == program_mode_preview;
    render_background = modeling || (preview && settings.setting_preview_background);
    render_ssao = (modeling && settings.setting_modeling_ssao) || (preview && settings.setting_render_ssao);
    render_shadows = preview && settings.setting_render_shadows;
    render_aa = modeling || (preview && settings.setting_render_aa);
}

void render_open(int target) {
    render_target = target;
    // Both sizes must be set by now, so each render_start assigns them first: 1920 x 1080 gives
    // 1.778.
    render_ratio = render_width / render_height;
    render_effects();
    render_prev_color = draw_get_colour();
    render_prev_alpha = draw_get_alpha();
    draw_set_colour(c_white);
    draw_set_alpha(1);
    camera_apply(cam_render);
}

}  // namespace

void render_start(int target, int) {
    render_width = app_window()->content_width;
    render_height = app_window()->content_height;
    render_open(target);
}

void render_start(int target, int, double width, double height) {
    render_width = width;
    render_height = height;
    render_open(target);
}

int render_done() {
    draw_set_colour(render_prev_color);
    draw_set_alpha(render_prev_alpha);
    camera_apply(cam_window);
    return render_target;
}

void render_free() {
    // Forgotten as well as freed: a freed id must never pass for a live target of its own.
    const auto forget = [](std::span<int> surfaces) {
        for (int& surface : surfaces) {
            surface_free(surface);
            surface = noone;
        }
    };
    forget(render_surface);
    forget(render_ssao_half_surface);
    forget(render_ssao_quarter_surface);
    forget(render_outline_surface);
    forget({&render_surface_sun_buffer, 1});
}

void render_set_culling(bool on) { gpu_set_cullmode(on ? cull_counterclockwise : cull_noculling); }

void render_set_projection(const point3D& from, const point3D& to, const vec3& up, double fov, double ratio,
                           double znear, double zfar) {
    mat4 view = matrix_build_lookat(from[0], from[1], from[2], to[0], to[1], to[2], up[0], up[1], up[2]);
    // Negating the field of view flips the y scale, and the negated ratio keeps the x scale
    // positive: 90 degrees at ratio 2 gives y -1 and x 0.5.
    mat4 projection = matrix_build_projection_perspective_fov(-fov, -ratio, znear, zfar);
    camera_set_view_mat(cam_render, view);
    camera_set_proj_mat(cam_render, projection);
    camera_apply(cam_render);
}

void render_set_projection_ortho(double x, double y, double width, double height, double angle) {
    mat4 view, projection;
    matrices_build_2d(x, y, width, height, angle, view, projection);
    camera_set_view_mat(cam_render, view);
    camera_set_proj_mat(cam_render, projection);
    camera_apply(cam_render);
}
