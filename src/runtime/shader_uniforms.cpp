/*
 * Holds a CPU copy of the uniforms and decides when each goes to the GPU. Linking fills a
 * program's slots from GL's list of active uniforms; a handle then packs program index and slot,
 * and the setters go through store, which converts, compares and either uploads at once or marks
 * the uniform and its program dirty. shader_uniforms_flush sends the marked ones once the program
 * is bound. Slots are found again by name at a relink, so handles and values outlive the GL
 * program.
 */
#include "runtime/shader_uniforms.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

#include "runtime/draw_batch.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/shader_program_state.h"
#include "runtime/shader_programs.h"
#include "runtime/window.h"

namespace {

struct Shape {
    int components = 0;  // 0: a type the runtime does not set
    bool integer = false;
    bool sampler = false;
    bool matrix = false;
};

// Maps a GL type to how its values are kept and sent. Bools count as integers, since glUniform*iv
// accepts them; types outside the list, such as cube samplers, give 0 components and get no slot.
Shape shape_of(GLenum type) {
    switch (type) {
        case GL_FLOAT: return {1, false, false, false};
        case GL_FLOAT_VEC2: return {2, false, false, false};
        case GL_FLOAT_VEC3: return {3, false, false, false};
        case GL_FLOAT_VEC4: return {4, false, false, false};
        case GL_FLOAT_MAT2: return {4, false, false, true};
        case GL_FLOAT_MAT3: return {9, false, false, true};
        case GL_FLOAT_MAT4: return {16, false, false, true};
        case GL_INT:
        case GL_BOOL: return {1, true, false, false};
        case GL_INT_VEC2:
        case GL_BOOL_VEC2: return {2, true, false, false};
        case GL_INT_VEC3:
        case GL_BOOL_VEC3: return {3, true, false, false};
        case GL_INT_VEC4:
        case GL_BOOL_VEC4: return {4, true, false, false};
        case GL_SAMPLER_2D: return {1, true, true, false};
        default: return {};
    }
}

// The runtime's own uniforms are kept by gpu_program; kv_texture is the base image's sampler.
constexpr const char* base_sampler = "kv_texture";

bool runtime_owned(const std::string& name) {
    return name.rfind("gl_", 0) == 0 || (name.rfind("kv_", 0) == 0 && name != base_sampler);
}

// Splits a handle: 773 is program 3, slot 5, since 3 x 256 + 5 = 773. It looks the program up
// without compiling, so values can be stored while no context exists.
ShaderUniform* uniform_of(int handle, int* shader_out = nullptr) {
    if (handle < 0) return nullptr;
    ShaderProgram* p = shader_program_find(handle / shader_uniform_slots);
    std::size_t slot = std::size_t(handle % shader_uniform_slots);
    if (!p || slot >= p->uniforms.size()) return nullptr;
    if (shader_out) *shader_out = handle / shader_uniform_slots;
    return &p->uniforms[slot];
}

// Not-a-number is tested first because it fails both range comparisons and would reach the cast,
// which is undefined for it. Inside the range the cast cuts toward zero: -2.7 gives -2.
int whole(double x) {
    if (std::isnan(x)) return 0;
    if (x >= double(INT_MAX)) return INT_MAX;
    if (x <= double(INT_MIN)) return INT_MIN;
    return int(x);
}

float uniform_single(double x) {
    // Beyond the float range the conversion is undefined; infinity is what the GPU would take.
    if (x > double(FLT_MAX)) return INFINITY;
    if (x < -double(FLT_MAX)) return -INFINITY;
    return float(x);
}

void upload(const ShaderUniform& u) {
    if (u.location < 0) return;
    const GLint at = u.location;
    const GLsizei n = u.elements;
    if (u.integer) {
        const GLint* v = u.ints.data();
        switch (u.components) {
            case 1: glUniform1iv(at, n, v); break;
            case 2: glUniform2iv(at, n, v); break;
            case 3: glUniform3iv(at, n, v); break;
            default: glUniform4iv(at, n, v); break;
        }
        return;
    }
    const GLfloat* v = u.floats.data();
    if (u.matrix) {
        // The runtime's row-vector layout read column by column is the matrix GLSL applies as m * v.
        if (u.components == 4) glUniformMatrix2fv(at, n, GL_FALSE, v);
        else if (u.components == 9) glUniformMatrix3fv(at, n, GL_FALSE, v);
        else glUniformMatrix4fv(at, n, GL_FALSE, v);
        return;
    }
    switch (u.components) {
        case 1: glUniform1fv(at, n, v); break;
        case 2: glUniform2fv(at, n, v); break;
        case 3: glUniform3fv(at, n, v); break;
        default: glUniform4fv(at, n, v); break;
    }
}

// Stores the values; sends them at once when the program is current, else on its next set.
void store(int handle, const double* values, int count, bool whole_numbers) {
    int shader = -1;
    ShaderUniform* u = uniform_of(handle, &shader);
    if (!u || u->sampler) return;
    // Fewer values than the uniform holds leave the rest as they were: 2 values for a vec4 change
    // x and y only, while 20 for a mat4 stop at 16.
    const int n = std::min(count, u->components * u->elements);
    bool changed = false;
    for (int k = 0; k < n; k++) {
        const std::size_t i = std::size_t(k);
        // The declared type decides, not the setter: 2.9 sent to an int becomes 2 through either
        // family, and in a float it stays about 2.9 unless the whole-number setters cut it to 2.
        if (u->integer) {
            const int x = whole(values[k]);
            if (u->ints[i] != x) {
                u->ints[i] = x;
                changed = true;
            }
        } else {
            const float x = whole_numbers ? float(whole(values[k])) : uniform_single(values[k]);
            // Bit for bit, so a not-a-number set twice counts as no change.
            if (std::memcmp(&u->floats[i], &x, sizeof x) != 0) {
                u->floats[i] = x;
                changed = true;
            }
        }
    }
    if (!changed) return;
    ShaderProgram& p = *shader_program_find(shader);
    if (shader_current() == shader && window_exists()) {
        // Draws already batched were made with the old value, so they must go out before the
        // uniform changes on the GPU.
        draw_batch_flush();
        upload(*u);
        return;
    }
    u->dirty = true;
    p.dirty = true;
}

// Slots whose uniform is not active in the linked program have location -1 and are passed over,
// though their values stay.
int find_slot(const ShaderProgram& p, std::string_view name, bool sampler) {
    for (std::size_t i = 0; i < p.uniforms.size(); i++) {
        const ShaderUniform& u = p.uniforms[i];
        if (u.name == name && u.sampler == sampler && u.location >= 0) return int(i);
    }
    return -1;
}

}  // namespace

void shader_uniforms_link(ShaderProgram& p) {
    // Clears the locations first, so that a name the new program no longer has stays inactive
    // while the slots, and thus the handles, keep their numbers.
    for (ShaderUniform& u : p.uniforms) u.location = -1;
    GLint count = 0, longest = 0;
    glGetProgramiv(p.program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(p.program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::vector<char> buffer(std::size_t(std::max(longest, 1)) + 1, '\0');
    int next_stage = 1;
    for (GLint i = 0; i < count; i++) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.program, GLuint(i), GLsizei(buffer.size()), &length, &size, &type, buffer.data());
        std::string name(buffer.data(), std::size_t(std::max(length, 0)));
        // GL reports an array by its first element, so "lights[0]" is kept as "lights". Names that
        // still hold a dot or bracket, such as struct members, are skipped below.
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "[0]") == 0) name.resize(name.size() - 3);
        const Shape shape = shape_of(type);
        if (shape.components == 0 || runtime_owned(name) || name.find_first_of(".[") != std::string::npos) continue;
        int stage = 0;
        if (shape.sampler && name != base_sampler) {
            // Stages beyond the runtime's cannot be bound; such a sampler gets no index.
            if (next_stage >= gpu_stage_count) continue;
            // Named samplers take 1, 2 and so on in the order GL lists them; kv_texture stays at 0
            // and uses up no number.
            stage = next_stage++;
        }
        const int elements = std::max(size, 1);
        const std::size_t values = std::size_t(shape.components) * std::size_t(elements);
        auto same = std::find_if(p.uniforms.begin(), p.uniforms.end(),
                                 [&](const ShaderUniform& u) { return u.name == name; });
        ShaderUniform* u = nullptr;
        if (same != p.uniforms.end()) {
            u = &*same;
        } else {
            // In a handle, slot 256 would read as slot 0 of the next program, so further uniforms
            // are left out.
            if (p.uniforms.size() >= std::size_t(shader_uniform_slots)) continue;
            p.uniforms.emplace_back();
            u = &p.uniforms.back();
            u->name = name;
        }
        // A declaration that changed its type starts from GL's own zeros.
        if (u->gl_type != type || u->elements != elements) {
            u->floats.assign(shape.integer ? 0 : values, 0.f);
            u->ints.assign(shape.integer ? values : 0, 0);
        }
        u->gl_type = type;
        u->components = shape.components;
        u->elements = elements;
        u->integer = shape.integer;
        u->sampler = shape.sampler;
        u->matrix = shape.matrix;
        u->location = glGetUniformLocation(p.program, name.c_str());
        if (u->sampler) u->ints[0] = stage;
        // A freshly linked program knows none of the held values, so each is marked to be sent.
        u->dirty = true;
    }
    p.dirty = true;
}

void shader_uniforms_flush(ShaderProgram& p) {
    if (!p.dirty || !window_exists()) return;
    for (ShaderUniform& u : p.uniforms) {
        if (!u.dirty) continue;
        upload(u);
        u.dirty = false;
    }
    p.dirty = false;
}

int shader_get_uniform(int shader, std::string_view name) {
    const ShaderProgram* p = shader_program_ready(shader);
    if (!p) return -1;
    int slot = find_slot(*p, name, false);
    return slot < 0 ? -1 : shader * shader_uniform_slots + slot;
}

// The stage is read from the slot's stored value, where linking put it; store refuses samplers, so
// the setters cannot change it.
int shader_get_sampler_index(int shader, std::string_view name) {
    const ShaderProgram* p = shader_program_ready(shader);
    if (!p) return -1;
    int slot = find_slot(*p, name, true);
    return slot < 0 ? -1 : p->uniforms[std::size_t(slot)].ints[0];
}

void shader_set_uniform_f(int uniform, double x) { store(uniform, &x, 1, false); }
void shader_set_uniform_f(int uniform, double x, double y) {
    const double v[] = {x, y};
    store(uniform, v, 2, false);
}
void shader_set_uniform_f(int uniform, double x, double y, double z) {
    const double v[] = {x, y, z};
    store(uniform, v, 3, false);
}
void shader_set_uniform_f(int uniform, double x, double y, double z, double w) {
    const double v[] = {x, y, z, w};
    store(uniform, v, 4, false);
}

void shader_set_uniform_i(int uniform, double x) { store(uniform, &x, 1, true); }
void shader_set_uniform_i(int uniform, double x, double y) {
    const double v[] = {x, y};
    store(uniform, v, 2, true);
}
void shader_set_uniform_i(int uniform, double x, double y, double z) {
    const double v[] = {x, y, z};
    store(uniform, v, 3, true);
}
void shader_set_uniform_i(int uniform, double x, double y, double z, double w) {
    const double v[] = {x, y, z, w};
    store(uniform, v, 4, true);
}

void shader_set_uniform_f_array(int uniform, std::span<const double> values) {
    store(uniform, values.data(), int(std::min<std::size_t>(values.size(), INT_MAX)), false);
}

void shader_set_uniform_i_array(int uniform, std::span<const double> values) {
    store(uniform, values.data(), int(std::min<std::size_t>(values.size(), INT_MAX)), true);
}

// Floats come back as stored in single precision, so 0.1 reads as about 0.100000001.
bool shader_uniform_read(int uniform, std::vector<double>& out) {
    out.clear();
    const ShaderUniform* u = uniform_of(uniform);
    if (!u || u->sampler) return false;
    if (u->integer) out.assign(u->ints.begin(), u->ints.end());
    else out.assign(u->floats.begin(), u->floats.end());
    return true;
}
