// The shader records: one obj_shader per program, made at start-up, holding the handles of the
// uniforms and samplers the program is given, so a draw never asks the GPU for one by name.
// Passes set render_shader_obj (render.h) to a record and talk to its program through the
// operations below; a name the record does not hold is skipped without a word.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/object_types.h"
#include "runtime/records.h"

// Asset indexes of the 17 programs.
constexpr int shader_index_high_light_sun = 0, shader_index_high_ssao = 1, shader_index_high_ssao_blur = 2,
              shader_index_high_ssao_depth_normal = 3, shader_index_high_aa = 4, shader_index_depth = 5,
              shader_index_alpha_fix = 6, shader_index_alpha_test = 7, shader_index_border = 8,
              shader_index_color = 9, shader_index_color_light = 10, shader_index_shape = 11,
              shader_index_normals = 12, shader_index_shape_outline = 13, shader_index_sky = 14,
              shader_index_preview = 15, shader_index_draw_texture = 16;

// Name to handle, looked up by any text without making a string.
struct ShaderNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using ShaderNameMap = std::unordered_map<std::string, int, ShaderNameHash, std::equal_to<>>;

struct ShaderRecord : Record {
    static constexpr int object_index = obj_shader;
    std::string name;
    int shader = -1;  // the program's asset index
    int script = -1;  // the setter named name + "_set", -1 when there is none
    ShaderNameMap uniform_map;  // only handles above -1
    ShaderNameMap sampler_map;  // sampler stages, only those above -1
};

// Asset index to record id; -1 before shader_startup.
extern int shader_map;
// The record of the program with the asset index; noone when there is none.
int shader_map_record(int shader);

// Logs "Shader init", whether shaders are supported and each program's "<name> compiled",
// stopping at the first that did not; then registers the extra uniforms and samplers. On a
// failure logs it, shows the message, asks the run to end and gives false.
bool shader_startup();
// The same in parts, so the first frame need not wait for 17 compilations: begin logs support
// and makes the records; each step checks one program in creation order (the last registers the
// extra names); finish runs the steps left. Each gives false once the check failed (after the
// failure path above). Asking shader_map_record for a record finishes the check first.
bool shader_startup_begin();
bool shader_startup_step();
bool shader_startup_finish();
// Whether the check has nothing left (done or failed).
bool shader_startup_done();
// A new record for the program of that name, with the common uniforms and samplers.
int new_shader(const std::string& name);
// Adds the handle (stage) of the name in the record's program when it has one.
void new_shader_uniform(int record, const std::string& name);
void new_shader_sampler(int record, const std::string& name);

// On the record render_shader_obj names: makes its program current, sets "uBlendColor" white,
// the time and wind when it has "uTime", the eye when it has "uCameraPosition", then runs its
// setter without arguments. Not for the four programs whose setters take arguments.
void shader_use();
// Mip-mapping off, stage 0 emptied, the runtime's default program back.
void shader_clear();

// Four floats: red, green and blue / 255 (channels taken by masking) and the alpha as given.
void shader_set_uniform_color(int uniform, double colour, double alpha);
// By name on render_shader_obj.
void render_set_uniform(std::string_view name, double value);
void render_set_uniform(std::string_view name, std::span<const double> values);
void render_set_uniform_int(std::string_view name, double value);
void render_set_uniform_int(std::string_view name, std::span<const double> values);
void render_set_uniform_vec2(std::string_view name, double x, double y);
void render_set_uniform_vec3(std::string_view name, double x, double y, double z);
void render_set_uniform_color(std::string_view name, double colour, double alpha);
// The sampler stage of the name on render_shader_obj, -1 when it has none.
int render_sampler_stage(std::string_view name);
// Binds the sprite to the "uTexture" stage, nearest texels, repeating, and sets "uTexScale" to
// the image's share of its power-of-two texture; a sprite that does not exist binds the empty
// texture with scale (1, 1). Nothing on a program without "uTexture".
void render_set_texture(int sprite);
