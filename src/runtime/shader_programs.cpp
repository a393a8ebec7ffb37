/*
 * Compiles each program when it is first needed and tracks which one is current. A table entry
 * goes from unknown to compiled or failed when shader_program_ready asks for it with a context,
 * and release puts it back to unknown so that it is tried again. Asset index, position in names
 * and position in program_table are the same number. Setting a program binds it, then sends its
 * waiting uniform values through shader_uniforms.cpp, which in turn reaches the table through
 * shader_program_find and shader_program_ready.
 */
#include "runtime/shader_programs.h"

#include <epoxy/gl.h>

#include <array>
#include <cstdio>

#include "runtime/files.h"
#include "runtime/gpu_program.h"
#include "runtime/shader_program_state.h"
#include "runtime/window.h"

namespace {

const char* const names[shader_count] = {
    "shader_high_light_sun", "shader_high_ssao",    "shader_high_ssao_blur", "shader_high_ssao_depth_normal",
    "shader_high_aa",        "shader_depth",        "shader_alpha_fix",      "shader_alpha_test",
    "shader_border",         "shader_color",        "shader_color_light",    "shader_shape",
    "shader_normals",        "shader_shape_outline", "shader_sky",           "shader_preview",
    "shader_draw_texture"};

std::array<ShaderProgram, shader_count> program_table;
int current_program = -1;

bool valid(int shader) { return shader >= 0 && shader < shader_count; }

std::string stage_source(const char* stage, const std::string& preamble, const std::string& body) {
    // Source string 1 is the preamble and 2 the program, so compiler messages point at the file.
    return std::string("#version 330 core\n#define ") + stage + "\n#line 1 1\n" + preamble + "\n#line 1 2\n" + body;
}

// Leaves the state unknown when there is no context, but failed after a read or build error, so a
// broken program is reported once and not rebuilt on every draw.
void compile(int shader) {
    ShaderProgram& p = program_table[std::size_t(shader)];
    // Without a context nothing can be tried; the next question with one compiles.
    if (!window_exists()) return;
    const std::string folder = working_directory + "Data/Shaders/";
    const std::string file = folder + names[shader] + ".glsl";
    std::string preamble, body;
    if (!file_read_text(folder + "common.glsl", preamble) || !file_read_text(file, body)) {
        std::fprintf(stderr, "%s: cannot read %s or its preamble\n", names[shader], file.c_str());
        p.state = ShaderProgram::State::failed;
        return;
    }
    const std::string vertex = stage_source("KV_VERTEX", preamble, body);
    const std::string fragment = stage_source("KV_FRAGMENT", preamble, body);
    const char* log = nullptr;
    unsigned program = gpu_program_build(vertex.c_str(), fragment.c_str(), &log);
    if (!program) {
        std::fprintf(stderr, "%s: %s\n", names[shader], log ? log : "");
        p.state = ShaderProgram::State::failed;
        return;
    }
    p.program = program;
    p.state = ShaderProgram::State::compiled;
    shader_uniforms_link(p);
}

// The uniforms are left in place: whether held values survive is for the caller to decide. Without
// a window no GL call is made and only the number is dropped.
void release(ShaderProgram& p) {
    if (p.program && window_exists()) {
        gpu_program_forget(p.program);
        glDeleteProgram(p.program);
    }
    p.program = 0;
    p.state = ShaderProgram::State::unknown;
}

}  // namespace

ShaderProgram* shader_program_find(int shader) { return valid(shader) ? &program_table[std::size_t(shader)] : nullptr; }

ShaderProgram* shader_program_ready(int shader) {
    if (!valid(shader)) return nullptr;
    ShaderProgram& p = program_table[std::size_t(shader)];
    if (p.state == ShaderProgram::State::unknown) compile(shader);
    return p.state == ShaderProgram::State::compiled ? &p : nullptr;
}

std::string shader_get_name(int shader) { return valid(shader) ? names[shader] : "<undefined>"; }

int shader_find(const std::string& name) {
    for (int i = 0; i < shader_count; i++)
        if (name == names[i]) return i;
    return -1;
}

bool shaders_are_supported() { return window_exists(); }

bool shader_is_compiled(int shader) { return shader_program_ready(shader) != nullptr; }

void shader_set(int shader) {
    ShaderProgram* p = shader_program_ready(shader);
    if (!p) {
        shader_reset();
        return;
    }
    // Bind before flushing, because glUniform calls write to the bound program.
    gpu_program_set(p->program);
    current_program = shader;
    shader_uniforms_flush(*p);
}

void shader_reset() {
    current_program = -1;
    gpu_program_set(0);
}

int shader_current() {
    // Other code may have bound a program since shader_set, so the remembered index counts only
    // while its GL program is still the bound one.
    if (current_program < 0 || gpu_program_get() != program_table[std::size_t(current_program)].program) return -1;
    return current_program;
}

void shader_programs_unload() {
    if (current_program >= 0) shader_reset();
    for (ShaderProgram& p : program_table) {
        release(p);
        // Drops the uniform slots too, so handles taken earlier must be asked for again.
        p = ShaderProgram{};
    }
}

void shader_programs_context_closing() {
    current_program = -1;
    for (ShaderProgram& p : program_table) {
        release(p);
        for (ShaderUniform& u : p.uniforms) {
            // Without a location the slot keeps its value but is neither found by name nor sent
            // until the next link fills it in.
            u.location = -1;
            u.dirty = true;
        }
        p.dirty = true;
    }
}
