/*
 * Makes one record per shader program and lets passes set uniforms and textures by name through
 * it. Start-up makes the records first, then compiles one program per step while collecting the
 * handles of its names, and adds the program-specific names last. A pass stores a record id in
 * render_shader_obj, makes the program current through shader_use or shader_set, and then calls
 * the render_set_ functions, which look names up in that record. The record and the current
 * program must therefore belong together.
 */
#include "render/shader_registry.h"

#include <array>
#include <cmath>
#include <vector>

#include "bridge/frame_clock.h"
#include "bridge/log.h"
#include "render/render.h"
#include "render/shader_setters.h"
#include "runtime/assets.h"
#include "runtime/containers.h"
#include "runtime/dialogs.h"
#include "runtime/draw.h"
#include "runtime/frame_loop.h"
#include "runtime/gpu_state.h"
#include "runtime/scripts.h"
#include "runtime/shader_programs.h"
#include "runtime/shader_uniforms.h"
#include "runtime/sprites.h"
#include "settings/settings_state.h"
#include "util/data_checks.h"

int shader_map = -1;

namespace {

// The order in which start-up makes and tests the records.
constexpr const char* creation_order[shader_count] = {
    "shader_draw_texture",   "shader_color",        "shader_color_light",
    "shader_sky",            "shader_preview",      "shader_depth",
    "shader_high_light_sun", "shader_high_ssao",    "shader_high_ssao_blur",
    "shader_high_ssao_depth_normal", "shader_shape", "shader_shape_outline",
    "shader_normals",        "shader_high_aa",      "shader_border",
    "shader_alpha_fix",      "shader_alpha_test"};

struct Extras {
    int shader;
    std::vector<const char*> samplers, uniforms;
};

// What each program gets beyond the common entries, in the order they are registered.
const std::vector<Extras>& extras() {
    // A uniform or sampler that a program gains must be listed here, or its setters do nothing
    // because the record has no handle for it. Programs that need just the common names have no
    // entry. A listed name that the program lacks is simply not stored, as its handle is -1.
    static const std::vector<Extras> table = {
        {shader_index_color,
         {},
         {"uMixColor", "uBrightness", "uShape", "uOcclusionDepth"}},
        {shader_index_color_light,
         {},
         {"uMixColor", "uBrightness", "uShape", "uLightColor", "uAmbientColor", "uOcclusionDepth"}},
        {shader_index_sky, {}, {"uColorTop", "uColorBottom", "uHorizonPow", "uContrast"}},
        {shader_index_preview, {}, {"uColorLight", "uColorDark", "uLightPosition", "uIsGround"}},
        {shader_index_depth, {}, {"uNear", "uFar"}},
        {shader_index_high_light_sun,
         {"uDepthBuffer"},
         {"uBrightness", "uBlockBrightness", "uIsGround", "uSunAt", "uIsSky", "uLightMatrix", "uLightPosition",
          "uLightNear", "uLightFar", "uLightColor", "uLightAmount", "uBlurQuality", "uBlurSize"}},
        {shader_index_high_ssao,
         {"uDepthBuffer", "uNormalBuffer", "uBrightnessBuffer", "uNoiseBuffer"},
         {"uNear", "uFar", "uProjMatrix", "uProjMatrixInv", "uScreenSize", "uKernel", "uKernelStep", "uRadius",
          "uPower", "uColor"}},
        {shader_index_high_ssao_blur,
         {"uDepthBuffer", "uNormalBuffer"},
         {"uScreenSize", "uPixelCheck", "uTargetReach"}},
        {shader_index_high_ssao_depth_normal, {}, {"uSSAOEnable", "uBrightness", "uNear", "uFar"}},
        {shader_index_shape, {}, {"uShape", "uIsGround"}},
        {shader_index_shape_outline, {"uShapeBuffer", "uNormalBuffer"}, {"uTexSize", "uStrength"}},
        {shader_index_high_aa,
         {"uOcclusionBuffer", "uShapeBuffer", "uShapeNormalBuffer", "uBorderMask"},
         {"uScreenSize", "uPower", "uOcclusion", "uOutline", "uBorder", "uStrength", "uBorderColor"}},
        {shader_index_border, {}, {"uTexSize", "uColor", "uSize", "uDirection"}},
    };
    return table;
}

bool startup_failed() {
    log("Shader compilation failed, try updating your graphics drivers.");
    show_message(
        "Some shaders failed to compile.\nCheck that your graphics drivers are up-to-date and restart Kelvora.");
    // This only asks the run to end, so the false below is what stops the rest of the start-up.
    game_end();
    return false;
}

ShaderRecord* current_record() { return rec<ShaderRecord>(render_shader_obj); }

int find(const ShaderNameMap& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? -1 : it->second;
}

// -1 stands both for no record and for a name the record lacks, so one test covers both in the
// setters.
int uniform_handle(std::string_view name) {
    const ShaderRecord* r = current_record();
    return r ? find(r->uniform_map, name) : -1;
}

// The share of a power-of-two side that a side of n pixels covers.
double side_share(int n) {
    // Doubles up to the first power of two not below n: 48 stops at 64 and gives 0.75, while 64
    // gives 1. For 0 the loop does not run and the share is 0.
    long long side = 1;
    while (side < n) side *= 2;
    return double(n) / double(side);
}

// The colour number's whole part as bits; one that is not a number, or too large to be a colour,
// reads as black.
long long colour_bits(double colour) {
    // The comparison is negated so that NaN, for which it is false, lands here too. The limit lies
    // below the largest long long, about 9.22e18, because casting a double beyond that is
    // undefined.
    if (!(std::fabs(colour) < 9.0e18)) return 0;
    return static_cast<long long>(colour);
}

// Where the start-up's check of the programs stands: the records exist from shader_startup_begin,
// each program is compiled and logged in creation order, and the extra names come last.
enum class Check { none, running, done, failed };
// shader_startup_begin sets running, or failed without shader support; shader_startup_step ends it
// in done or failed.
Check check = Check::none;
std::array<int, shader_count> check_records{};
// Index of the program the next step compiles; it equals the size of check_records once only the
// extra names are left.
std::size_t check_next = 0;

// A record without its names: they are asked of the program, which compiles it.
int new_shader_record(const std::string& name) {
    const int id = new_record(obj_shader);
    ShaderRecord* r = rec<ShaderRecord>(id);
    if (!r) return noone;
    r->name = name;
    r->shader = asset_get_index(name);
    // Looked up once, so the setter's script must be registered by now. A program without a setter
    // gets -1, and shader_use then runs no script.
    r->script = asset_get_index(name + "_set");
    ds_map_set(shader_map, r->shader, id);
    return id;
}

void shader_common_names(int id) {
    new_shader_sampler(id, "uTexture");
    for (const char* uniform : {"uTexScale", "uBlendColor", "uTime", "uWindEnable", "uWindTerrain", "uWindSpeed",
                                "uWindStrength", "uCameraPosition"})
        new_shader_uniform(id, uniform);
}

}  // namespace

// A failed check does not hide the record: it is still returned, with just the names registered
// before the failure.
int shader_map_record(int shader) {
    // A pass needs the record's names: what the start-up has not checked yet is checked now.
    if (check == Check::running) shader_startup_finish();
    if (!ds_map_exists_id(shader_map)) return noone;
    Value id = ds_map_find_value(shader_map, shader);
    return id.is_number() ? id.id() : noone;
}

bool shader_startup() { return shader_startup_begin() && shader_startup_finish(); }

bool shader_startup_begin() {
    check = Check::none;
    log("Shader init");
    const bool supported = shaders_are_supported();
    log("shaders_are_supported", yesno(supported ? 1 : 0));
    if (!supported) {
        check = Check::failed;
        return startup_failed();
    }

    // Must come before the records are made, because new_shader_record looks the setters' scripts
    // up by name.
    shader_setters_register();
    // A second start-up (tests) replaces the records of the first.
    if (ds_map_exists_id(shader_map)) {
        for (const Value& key : ds_map_keys(shader_map)) instance_destroy(ds_map_find_value(shader_map, key).id());
        ds_map_destroy(shader_map);
    }
    shader_map = ds_map_create();

    for (int i = 0; i < shader_count; i++) check_records[std::size_t(i)] = new_shader_record(creation_order[i]);
    check_next = 0;
    check = Check::running;
    return true;
}

bool shader_startup_step() {
    if (check != Check::running) return check != Check::failed;
    if (check_next < check_records.size()) {
        const int id = check_records[check_next++];
        const ShaderRecord* r = rec<ShaderRecord>(id);
        // The names come before the compiled test because asking for them is what compiles the
        // program. A record that could not be made counts as not compiled.
        if (r) shader_common_names(id);
        const bool compiled = r && shader_is_compiled(r->shader);
        log((r ? r->name : std::string()) + " compiled", yesno(compiled ? 1 : 0));
        if (!compiled) {
            check = Check::failed;
            return startup_failed();
        }
        return true;
    }
    for (const Extras& e : extras()) {
        // Read from the map directly: shader_map_record would find the check still running, call
        // shader_startup_finish and come back to this same step without end.
        const Value id = ds_map_find_value(shader_map, e.shader);
        const int record = id.is_number() ? id.id() : noone;
        for (const char* name : e.uniforms) new_shader_uniform(record, name);
        for (const char* name : e.samplers) new_shader_sampler(record, name);
    }
    check = Check::done;
    return true;
}

bool shader_startup_finish() {
    while (check == Check::running)
        if (!shader_startup_step()) return false;
    // Also false when shader_startup_begin was not called before, as check is then still none.
    return check == Check::done;
}

// Also true before a start-up has begun, since only a running check has work left.
bool shader_startup_done() { return check != Check::running; }

// The names in extras() are not added here; a caller adds them with new_shader_uniform and
// new_shader_sampler.
int new_shader(const std::string& name) {
    const int id = new_shader_record(name);
    if (id != noone) shader_common_names(id);
    return id;
}

void new_shader_uniform(int record, const std::string& name) {
    ShaderRecord* r = rec<ShaderRecord>(record);
    if (!r) return;
    const int handle = shader_get_uniform(r->shader, name);
    if (handle > -1) r->uniform_map.insert_or_assign(name, handle);
}

void new_shader_sampler(int record, const std::string& name) {
    ShaderRecord* r = rec<ShaderRecord>(record);
    if (!r) return;
    const int stage = shader_get_sampler_index(r->shader, name);
    if (stage > -1) r->sampler_map.insert_or_assign(name, stage);
}

// The program is made current first, as the uniforms go to the current one. What is set here
// serves as a default: the setter's script runs last, and values for a single pass belong after
// the call.
void shader_use() {
    const ShaderRecord* r = current_record();
    if (!r) return;
    shader_set(r->shader);
    render_set_uniform_color("uBlendColor", c_white, 1);
    // uTime stands for the whole wind group, so a program without it gets none of these.
    // uWindEnable starts at 0 and a pass that wants wind switches it on after this call; with the
    // wind setting off, the speed is 0 as well.
    if (find(r->uniform_map, "uTime") > -1 && app_settings()) {
        render_set_uniform("uTime", current_step);
        render_set_uniform_int("uWindEnable", 0);
        render_set_uniform("uWindTerrain", 1);
        const SettingsState& s = *app_settings();
        render_set_uniform("uWindSpeed", (s.setting_wind ? 1.0 : 0.0) * s.setting_wind_speed);
        render_set_uniform("uWindStrength", s.setting_wind_strength);
    }
    // The range is read at this moment, so the pass must have its camera in place before
    // shader_use.
    if (find(r->uniform_map, "uOcclusionDepth") > -1) render_set_uniform_vec2("uOcclusionDepth", cam_near, cam_far);
    if (find(r->uniform_map, "uCameraPosition") > -1)
        render_set_uniform_vec3("uCameraPosition", cam_from[0], cam_from[1], cam_from[2]);
    if (r->script > -1) script_execute(r->script);
}

void shader_clear() {
    gpu_set_tex_mip_enable(mip_off);
    texture_set_stage(0, 0);
    shader_reset();
}

void shader_set_uniform_color(int uniform, double colour, double alpha) {
    // The lowest byte is red: 33023 is 255 + 128 x 256 and gives 1, 0.502 and 0. Bits above the
    // third byte are masked off.
    const long long c = colour_bits(colour);
    shader_set_uniform_f(uniform, double(c & 255) / 255, double((c >> 8) & 255) / 255, double((c >> 16) & 255) / 255,
                         alpha);
}

void render_set_uniform(std::string_view name, double value) {
    if (int h = uniform_handle(name); h > -1) shader_set_uniform_f(h, value);
}

void render_set_uniform(std::string_view name, std::span<const double> values) {
    if (int h = uniform_handle(name); h > -1) shader_set_uniform_f_array(h, values);
}

void render_set_uniform_int(std::string_view name, double value) {
    if (int h = uniform_handle(name); h > -1) shader_set_uniform_i(h, value);
}

void render_set_uniform_int(std::string_view name, std::span<const double> values) {
    if (int h = uniform_handle(name); h > -1) shader_set_uniform_i_array(h, values);
}

void render_set_uniform_vec2(std::string_view name, double x, double y) {
    if (int h = uniform_handle(name); h > -1) shader_set_uniform_f(h, x, y);
}

void render_set_uniform_vec3(std::string_view name, double x, double y, double z) {
    if (int h = uniform_handle(name); h > -1) shader_set_uniform_f(h, x, y, z);
}

void render_set_uniform_color(std::string_view name, double colour, double alpha) {
    if (int h = uniform_handle(name); h > -1) shader_set_uniform_color(h, colour, alpha);
}

int render_sampler_stage(std::string_view name) {
    const ShaderRecord* r = current_record();
    return r ? find(r->sampler_map, name) : -1;
}

void render_set_texture(int sprite) {
    const int stage = render_sampler_stage("uTexture");
    if (stage < 0) return;
    gpu_set_texfilter_ext(stage, false);
    gpu_set_tex_mip_enable(mip_off);
    gpu_set_tex_mip_filter_ext(stage, tf_linear);
    double scale_x = 1, scale_y = 1;
    if (sprite_exists(sprite)) {
        texture_set_stage(stage, sprite_get_texture(sprite));
        scale_x = side_share(sprite_get_width(sprite));
        scale_y = side_share(sprite_get_height(sprite));
    } else {
        // Emptied so that the stage does not keep the texture of an earlier draw.
        texture_set_stage(stage, 0);
    }
    render_set_uniform_vec2("uTexScale", scale_x, scale_y);
    gpu_set_texrepeat_ext(stage, true);
}
