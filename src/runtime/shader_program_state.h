// What the runtime's shader code keeps per program; shared by shader_programs.cpp and
// shader_uniforms.cpp only.
#pragma once
#include <string>
#include <vector>

struct ShaderUniform {
    std::string name;
    int location = -1;  // -1 while the program is not linked in this context
    unsigned gl_type = 0;
    int components = 1;  // per element: 1 to 4, or 4, 9, 16 for a matrix
    int elements = 1;
    bool integer = false;
    bool sampler = false;  // integer too; its value is its stage
    bool matrix = false;
    std::vector<float> floats;  // components x elements, when not integer
    std::vector<int> ints;      // components x elements, when integer
    bool dirty = true;
};

struct ShaderProgram {
    enum class State { unknown, compiled, failed };
    State state = State::unknown;
    unsigned program = 0;
    // The slot is part of the handle, so slots are only appended, never reordered.
    std::vector<ShaderUniform> uniforms;
    bool dirty = true;
};

// Uniform handles: program index x 256 + slot.
constexpr int shader_uniform_slots = 256;

// The program of the asset index, compiled now if it was not tried in this context; null for an
// unknown index or a program that does not compile.
ShaderProgram* shader_program_ready(int shader);
// The program of the asset index as it stands, without compiling; null for an unknown index.
ShaderProgram* shader_program_find(int shader);
// After a link: finds the active uniforms and samplers, gives the samplers their stages and
// keeps the values held for names seen before.
void shader_uniforms_link(ShaderProgram& p);
// Sends the values changed since the program was last current; the program must be bound.
void shader_uniforms_flush(ShaderProgram& p);
