#include "runtime/gpu_program.h"

#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "runtime/draw_batch.h"
#include "runtime/draw_primitives.h"
#include "runtime/frame_drawing.h"
#include "runtime/glyph_atlas.h"
#include "runtime/gpu_state.h"
#include "runtime/maths.h"
#include "runtime/shader_programs.h"
#include "runtime/sprites.h"
#include "runtime/surfaces.h"
#include "runtime/vertex_buffers.h"
#include "runtime/window.h"

namespace {

const char* default_vertex = R"(#version 330 core
layout(location = 0) in vec3 in_position;
layout(location = 2) in vec4 in_colour;
layout(location = 3) in vec2 in_texcoord;
layout(location = 5) in uint in_slot;
uniform mat4 kv_world_view_projection;
out vec4 v_colour;
out vec2 v_texcoord;
flat out uint v_slot;
void main() {
    v_colour = in_colour;
    v_texcoord = in_texcoord;
    v_slot = in_slot;
    gl_Position = kv_world_view_projection * vec4(in_position, 1.0);
}
)";

// The vertex colour times the texel of the vertex's slot. The gradients are taken before the
// slot is chosen, where every fragment of a quad still runs the same code. Every bound target
// gets the colour, so none is left undefined. KV_SLOTS, set before this, narrows the program to
// a batch that uses no slot or slot 0 alone: a software renderer runs every branch of the slot's
// choice for each pixel, nine texture reads where one would do.
const char* default_fragment = R"(
in vec4 v_colour;
in vec2 v_texcoord;
flat in uint v_slot;
uniform sampler2D kv_texture;
uniform sampler2D kv_slots[8];
uniform float kv_alpha_cut;
layout(location = 0) out vec4 out_colour0;
layout(location = 1) out vec4 out_colour1;
layout(location = 2) out vec4 out_colour2;
layout(location = 3) out vec4 out_colour3;
layout(location = 4) out vec4 out_colour4;
layout(location = 5) out vec4 out_colour5;
vec4 texel(uint slot, vec2 dx, vec2 dy) {
    if (slot < 4u) {
        if (slot < 2u) return slot == 0u ? textureGrad(kv_slots[0], v_texcoord, dx, dy)
                                         : textureGrad(kv_slots[1], v_texcoord, dx, dy);
        return slot == 2u ? textureGrad(kv_slots[2], v_texcoord, dx, dy) : textureGrad(kv_slots[3], v_texcoord, dx, dy);
    }
    if (slot < 6u) return slot == 4u ? textureGrad(kv_slots[4], v_texcoord, dx, dy)
                                     : textureGrad(kv_slots[5], v_texcoord, dx, dy);
    if (slot < 8u) return slot == 6u ? textureGrad(kv_slots[6], v_texcoord, dx, dy)
                                     : textureGrad(kv_slots[7], v_texcoord, dx, dy);
    return textureGrad(kv_texture, v_texcoord, dx, dy);
}
void main() {
    vec4 colour = v_colour;
#if KV_SLOTS == 1
    vec4 image = texture(kv_slots[0], v_texcoord);
    if (v_slot != 255u) colour *= image;
#elif KV_SLOTS > 1
    vec2 dx = dFdx(v_texcoord), dy = dFdy(v_texcoord);
    if (v_slot != 255u) colour *= texel(v_slot, dx, dy);
#endif
    if (colour.a < kv_alpha_cut) discard;
    out_colour0 = colour;
    out_colour1 = colour;
    out_colour2 = colour;
    out_colour3 = colour;
    out_colour4 = colour;
    out_colour5 = colour;
}
)";

// The slot value of the stage 0 image and of no texture, for draws whose vertices carry none.
constexpr GLuint slot_stage0 = 8, slot_none = 255;

struct ProgramInfo {
    GLuint name = 0;
    GLint world = -1, view = -1, projection = -1, world_view = -1, world_view_projection = -1;
    GLint alpha_cut = -1;
    GLint batched = -1;
    bool reads_shapes = false;  // declares the kv_shapes block
    // What this program holds, so only changes are sent.
    unsigned long matrices_sent = ~0ul;
    float alpha_cut_sent = -2;
    int batched_sent = -1;
};

std::vector<ProgramInfo> programs;
GLuint default_program = 0;
bool default_failed = false;
// The default program narrowed to batches that use no slot, and slot 0 alone; each is built the
// first time a batch asks for it, so a start-up compiles only what its first frame draws with.
std::array<GLuint, 2> narrow_programs{};
std::array<bool, 2> narrow_failed{};
unsigned long draws = 0;

unsigned current = 0;  // 0: the default program
std::size_t current_info = 0;
bool current_info_known = false;
GLuint bound_program = 0;

// The products the programs share, made once per change of the matrices.
unsigned long products_of = ~0ul;
std::array<float, 16> world_f{}, view_f{}, projection_f{}, world_view_f{}, world_view_projection_f{};

// GL takes image row 0 at clip y -1 and depth from -w to w; the runtime's projections give row 0
// at +1 and depth 0 to w.
constexpr mat4 to_gl = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 2, 0, 0, 0, -1, 1};

void to_floats(const mat4& m, std::array<float, 16>& out) {
    for (int i = 0; i < 16; i++) out[size_t(i)] = float(m[size_t(i)]);
}

void make_products() {
    unsigned long now = matrix_change_count();
    if (products_of == now) return;
    mat4 world = matrix_get(matrix_world), view = matrix_get(matrix_view), projection = matrix_get(matrix_projection);
    mat4 world_view = matrix_multiply(world, view);
    to_floats(world, world_f);
    to_floats(view, view_f);
    to_floats(projection, projection_f);
    to_floats(world_view, world_view_f);
    to_floats(matrix_multiply(world_view, matrix_multiply(projection, to_gl)), world_view_projection_f);
    products_of = now;
}

GLuint compile(GLenum kind, const char* source, std::string& log) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    log.assign(size_t(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    return 0;
}

ProgramInfo& info_of(GLuint name) {
    for (ProgramInfo& p : programs)
        if (p.name == name) return p;
    ProgramInfo p;
    p.name = name;
    p.world = glGetUniformLocation(name, "kv_world");
    p.view = glGetUniformLocation(name, "kv_view");
    p.projection = glGetUniformLocation(name, "kv_projection");
    p.world_view = glGetUniformLocation(name, "kv_world_view");
    p.world_view_projection = glGetUniformLocation(name, "kv_world_view_projection");
    p.alpha_cut = glGetUniformLocation(name, "kv_alpha_cut");
    p.batched = glGetUniformLocation(name, "kv_batched");
    const GLuint block = glGetUniformBlockIndex(name, "kv_shapes");
    p.reads_shapes = block != GL_INVALID_INDEX && p.batched >= 0;
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(name, block, gpu_block_shapes);
    programs.push_back(p);
    return programs.back();
}

// The default program for slots slots, its samplers on their units; 0 when it does not build.
GLuint default_build(int slots) {
    const std::string fragment =
        "#version 330 core\n#define KV_SLOTS " + std::to_string(slots) + "\n" + default_fragment;
    const GLuint program = gpu_program_build(default_vertex, fragment.c_str());
    if (!program) return 0;
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "kv_texture"), 0);
    GLint units[gpu_batch_texture_count];
    for (int i = 0; i < gpu_batch_texture_count; ++i) units[i] = gpu_stage_count + i;
    glUniform1iv(glGetUniformLocation(program, "kv_slots"), gpu_batch_texture_count, units);
    bound_program = program;
    return program;
}

bool default_ready() {
    if (default_program) return true;
    if (default_failed) return false;
    default_program = default_build(gpu_batch_texture_count);
    default_failed = !default_program;
    return default_program != 0;
}

// The program for a batch of that many slots; a narrow program that does not build leaves its
// batches to the whole one.
GLuint default_for(int slots) {
    if (slots < 0 || slots >= int(narrow_programs.size())) return default_program;
    const std::size_t i = std::size_t(slots);
    if (!narrow_programs[i] && !narrow_failed[i]) {
        narrow_programs[i] = default_build(slots);
        narrow_failed[i] = !narrow_programs[i];
    }
    return narrow_programs[i] ? narrow_programs[i] : default_program;
}

void default_release() {
    for (GLuint& program : narrow_programs) {
        if (program) glDeleteProgram(program);
        program = 0;
    }
    narrow_failed = {};
    if (default_program) glDeleteProgram(default_program);
    default_program = 0;
}

void send_uniforms(ProgramInfo& p, bool batched) {
    if (p.batched >= 0 && p.batched_sent != int(batched)) {
        glUniform1i(p.batched, batched ? 1 : 0);
        p.batched_sent = int(batched);
    }
    if (p.matrices_sent != products_of) {
        if (p.world >= 0) glUniformMatrix4fv(p.world, 1, GL_FALSE, world_f.data());
        if (p.view >= 0) glUniformMatrix4fv(p.view, 1, GL_FALSE, view_f.data());
        if (p.projection >= 0) glUniformMatrix4fv(p.projection, 1, GL_FALSE, projection_f.data());
        if (p.world_view >= 0) glUniformMatrix4fv(p.world_view, 1, GL_FALSE, world_view_f.data());
        if (p.world_view_projection >= 0)
            glUniformMatrix4fv(p.world_view_projection, 1, GL_FALSE, world_view_projection_f.data());
        p.matrices_sent = products_of;
    }
    float cut = gpu_alpha_cut();
    if (p.alpha_cut_sent != cut) {
        if (p.alpha_cut >= 0) glUniform1f(p.alpha_cut, cut);
        p.alpha_cut_sent = cut;
    }
}

}  // namespace

unsigned gpu_program_build(const char* vertex_source, const char* fragment_source, const char** log) {
    static std::string last_log;
    last_log.clear();
    if (log) *log = last_log.c_str();
    if (!window_exists()) return 0;
    GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source, last_log);
    if (!vertex) return 0;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_source, last_log);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        last_log.assign(size_t(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, last_log.data());
        glDeleteProgram(program);
        return 0;
    }
    if (log) *log = last_log.c_str();
    return program;
}

void gpu_program_set(unsigned program) {
    if (program != current) {
        draw_batch_flush();
        current = program;
        current_info_known = false;
    }
    if (!window_exists()) return;
    // Bound at once, so uniforms set right after reach it.
    GLuint name = program ? program : default_ready() ? default_program : 0;
    if (name && bound_program != name) {
        glUseProgram(name);
        bound_program = name;
    }
}

unsigned gpu_program_get() { return current; }

void gpu_program_forget(unsigned program) {
    if (!program) return;
    for (std::size_t i = 0; i < programs.size(); i++) {
        if (programs[i].name != program) continue;
        programs.erase(programs.begin() + std::ptrdiff_t(i));
        break;
    }
    current_info_known = false;
    if (current == program) current = 0;
    if (bound_program == program) bound_program = 0;
}

bool gpu_draw_prepare(bool textured, bool batched, int batch_slots) {
    if (!window_exists()) return false;
    // Whatever was gathered before goes first, under the state it was gathered for.
    draw_batch_flush();
    frame_drawing_before_draw();
    surface_targets_written();
    surface_target_apply();
    gpu_state_flush();
    GLuint name = current;
    if (!name) {
        if (!default_ready()) return false;
        name = default_for(batch_slots);
    }
    if (bound_program != name) {
        glUseProgram(name);
        bound_program = name;
    }
    if (!current_info_known || programs[current_info].name != name) {
        ProgramInfo& p = info_of(name);
        current_info = std::size_t(&p - programs.data());
        current_info_known = true;
    }
    // Read where the vertices carry no slot of their own (vertex buffers).
    if (name == default_program) glVertexAttribI4ui(gpu_attribute_slot, textured ? slot_stage0 : slot_none, 0, 0, 0);
    if (batched && !programs[current_info].reads_shapes) return false;
    make_products();
    send_uniforms(programs[current_info], batched);
    ++draws;
    return true;
}

bool gpu_program_draws_batches() {
    if (!window_exists() || !current) return false;
    return info_of(current).reads_shapes;
}

unsigned long gpu_draw_count() { return draws; }

void gpu_context_closing() {
    shader_programs_context_closing();
    surfaces_context_closing();
    sprites_context_closing();
    default_release();
    default_failed = false;
    programs.clear();
    current = 0;
    current_info_known = false;
    bound_program = 0;
    draw_batch_context_closing();
    draw_primitives_context_closing();
    glyph_atlas_context_closing();
    vertex_buffers_context_closing();
    gpu_context_created();
}
