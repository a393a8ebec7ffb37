/*
 * Gives programs the uniforms and textures they need for a pass, taken from the render state and
 * the settings. Setters without arguments are run by shader_use through their script id; those
 * that take surfaces or numbers are called by the pass once the program is current. They write
 * through render_shader_obj, so that record must be the current program's. The occlusion, outline
 * and border options of the anti-aliasing program are switched on separately, after its base
 * setter.
 */
#include "render/shader_setters.h"

#include <string_view>

#include "render/render.h"
#include "render/render_select.h"
#include "render/shader_registry.h"
#include "runtime/draw.h"
#include "runtime/gpu_state.h"
#include "runtime/scripts.h"
#include "runtime/surfaces.h"
#include "settings/settings_state.h"
#include "util/matrices.h"

namespace {

// Binds the surface to the sampler of render_shader_obj; nothing when it has no such sampler.
int bind(std::string_view sampler, int surface) {
    const int stage = render_sampler_stage(sampler);
    if (stage > -1) texture_set_stage(stage, surface_get_texture(surface));
    return stage;
}

int bind_clamped(std::string_view sampler, int surface) {
    const int stage = bind(sampler, surface);
    // Without clamping, a sample past one edge would come from the opposite edge of the picture.
    if (stage > -1) gpu_set_texrepeat_ext(stage, false);
    return stage;
}

// Clamped and unfiltered: the outline's buffers are read texel by texel (kv_texel_nearest).
int bind_nearest(std::string_view sampler, int surface) {
    const int stage = bind_clamped(sampler, surface);
    if (stage > -1) gpu_set_texfilter_ext(stage, false);
    return stage;
}

void screen_size(std::string_view name) { render_set_uniform_vec2(name, render_width, render_height); }

// The setters as scripts, so shader_use finds them by the record's script id.
const ScriptRef setter_scripts[] = {
    {"shader_high_light_sun_set", &script_of<shader_high_light_sun_set>},
    {"shader_high_ssao_set",
     [](const ScriptArgs& a) {
         shader_high_ssao_set(int(a.real(0)), int(a.real(1)), int(a.real(2)));
         return Value();
     }},
    {"shader_high_ssao_depth_normal_set", &script_of<shader_high_ssao_depth_normal_set>},
    {"shader_high_ssao_blur_set",
     [](const ScriptArgs& a) {
         shader_high_ssao_blur_set(int(a.real(0)), int(a.real(1)), a.real(2), a.real(3));
         return Value();
     }},
    {"shader_depth_set", &script_of<shader_depth_set>},
    {"shader_shape_outline_set",
     [](const ScriptArgs& a) {
         shader_shape_outline_set(int(a.real(0)), int(a.real(1)));
         return Value();
     }},
    {"shader_high_aa_set", &script_of<shader_high_aa_set>},
    {"shader_border_set",
     [](const ScriptArgs& a) {
         shader_border_set(a.real(0), a.real(1));
         return Value();
     }},
    {"shader_color_light_set", &script_of<shader_color_light_set>},
};

}  // namespace

void shader_setters_register() {
    // The ids are asked for so that the scripts can be found by name when the records are made;
    // the numbers are not needed here.
    for (const ScriptRef& s : setter_scripts) (void)s.id();
}

// The ground, sky and sun values start at zero on each use, so a pass that changes them does so
// after shader_use. The light's matrix and range must be those of the light whose depth the sun
// buffer holds.
void shader_high_light_sun_set() {
    render_set_uniform_int("uIsGround", 0);
    render_set_uniform_int("uIsSky", 0);
    render_set_uniform("uLightMatrix", render_light_matrix);
    render_set_uniform_vec3("uSunAt", 0, 0, 0);
    render_set_uniform_vec3("uLightPosition", render_light_from[0], render_light_from[1], render_light_from[2]);
    render_set_uniform("uLightNear", render_light_near);
    render_set_uniform("uLightFar", render_light_far);
    render_set_uniform_color("uLightColor", render_light_color, 1);
    render_set_uniform("uLightAmount", app_settings()->setting_preview_lights);
    if (int stage = bind("uDepthBuffer", render_surface_sun_buffer); stage > -1) gpu_set_texfilter_ext(stage, true);
    const SettingsState& s = *app_settings();
    const double quality = s.setting_render_shadows_blur_quality, size = s.setting_render_shadows_blur_size;
    // Either setting can turn the blur off, and the uniforms then agree: quality 8 with size 0 and
    // quality 1 with size 3 both send 1 and 0.
    render_set_uniform_int("uBlurQuality", real_greater(size, 0) ? quality : 1);
    render_set_uniform("uBlurSize", real_greater(quality, 1) ? size : 0);
}

void shader_high_ssao_set(int depth, int normal, int brightness) {
    bind_clamped("uDepthBuffer", depth);
    bind_clamped("uNormalBuffer", normal);
    bind_clamped("uBrightnessBuffer", brightness);
    // The noise is tiled over the picture, so it repeats where the three buffers are clamped.
    if (int stage = bind("uNoiseBuffer", render_ssao_noise); stage > -1) gpu_set_texrepeat_ext(stage, true);
    render_set_uniform("uNear", cam_near);
    render_set_uniform("uFar", cam_far);
    render_set_uniform("uProjMatrix", proj_matrix);
    render_set_uniform("uProjMatrixInv", matrix_inverse(proj_matrix));
    screen_size("uScreenSize");
    render_set_uniform("uKernel", render_ssao_kernel);
    render_set_uniform_int("uKernelStep", 1);
    render_set_uniform("uRadius", app_settings()->setting_render_ssao_radius);
    render_set_uniform("uPower", app_settings()->setting_render_ssao_power);
    render_set_uniform_color("uColor", app_settings()->setting_render_ssao_color, 1);
}

// The range must match the one shader_high_ssao_set sends later, so cam_near and cam_far may not
// change between the two passes.
void shader_high_ssao_depth_normal_set() {
    render_set_uniform_int("uSSAOEnable", 1);
    render_set_uniform("uBrightness", 0);
    render_set_uniform("uNear", cam_near);
    render_set_uniform("uFar", cam_far);
}

void shader_high_ssao_blur_set(int depth, int normal, double x, double y) {
    bind_clamped("uDepthBuffer", depth);
    bind_clamped("uNormalBuffer", normal);
    screen_size("uScreenSize");
    render_set_uniform_vec2("uPixelCheck", x, y);
}

// Takes the range from proj_depth_near and proj_depth_far, not from the camera's cam_near and
// cam_far.
void shader_depth_set() {
    render_set_uniform("uNear", proj_depth_near);
    render_set_uniform("uFar", proj_depth_far);
}

void shader_shape_outline_set(int shapes, int normals) {
    bind_nearest("uShapeBuffer", shapes);
    bind_nearest("uNormalBuffer", normals);
    screen_size("uTexSize");
    // The setting is turned round: an opacity of 0.25 sends 0.75 and full opacity sends 0.
    render_set_uniform("uStrength", 1 - app_settings()->setting_outline_opacity);
}

// Clears the three switches, which could otherwise still hold an earlier pass's values. The
// occlusion, outline and border setters below must run after it, or their switches are lost.
void shader_high_aa_set() {
    screen_size("uScreenSize");
    render_set_uniform("uPower", 1);
    render_set_uniform_int("uOcclusion", 0);
    render_set_uniform_int("uOutline", 0);
    render_set_uniform_int("uBorder", 0);
}

int shader_high_aa_occlusion_set(int occlusion) {
    const int stage = bind_clamped("uOcclusionBuffer", occlusion);
    if (stage < 0) return stage;
    gpu_set_texfilter_ext(stage, true);
    render_set_uniform_int("uOcclusion", 1);
    return stage;
}

bool shader_high_aa_outlines_set(int shapes, int normals, bool border) {
    if (bind_nearest("uShapeBuffer", shapes) < 0) return false;
    bind_nearest("uShapeNormalBuffer", normals);
    render_set_uniform("uStrength", 1 - app_settings()->setting_outline_opacity);
    render_set_uniform_int("uOutline", 1);
    // uBorder is shared with shader_high_aa_border_set, which sends 2, so the later call wins:
    // this one with border false would switch that border off.
    render_set_uniform_int("uBorder", border ? 1 : 0);
    render_set_uniform_color("uBorderColor", render_select_border_colour, 1);
    return true;
}

bool shader_high_aa_border_set(int mask) {
    if (bind_nearest("uBorderMask", mask) < 0) return false;
    render_set_uniform_int("uBorder", 2);
    render_set_uniform_color("uBorderColor", render_select_border_colour, 1);
    return true;
}

// uDirection is not set here; border_pass sends it after this call, once per pass.
void shader_border_set(double colour, double size) {
    screen_size("uTexSize");
    render_set_uniform_color("uColor", colour, 1);
    render_set_uniform("uSize", size);
}

void shader_color_light_set() {
    render_set_uniform_color("uLightColor", c_white, 1);
    // Each channel is 64, so red, green and blue come out at about 0.251.
    render_set_uniform_color("uAmbientColor", 4210752, 1);
}
