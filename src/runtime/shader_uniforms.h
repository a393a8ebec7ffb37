// Uniforms and samplers of the shader assets (shader_programs.h).
//
// A uniform handle names one uniform of one program and stays valid for the run. Every program
// keeps the values given to it (they persist while other programs are current, and across a
// new GL context); a value reaches the GPU only when it changed, at once while its program is
// current, otherwise when the program is next set. Values are stored by the type the program
// declares: a float, vecN, matN or array takes floats, an int, bool or ivecN whole numbers, so
// a mat4 is set from 16 floats and a vec3[42] from 126.
#pragma once
#include <span>
#include <string_view>
#include <vector>

// The handle of an active uniform of the program; -1 for an unknown program, a name it does not
// declare, or one its compiler removed. Samplers and the runtime's own kv_* uniforms have none.
int shader_get_uniform(int shader, std::string_view name);
// The texture stage of an active sampler of the program (0 for kv_texture, 1 and up for named
// ones); -1 otherwise.
int shader_get_sampler_index(int shader, std::string_view name);

// Sets the first components of the uniform (of its first element for an array); further
// values than the uniform holds are ignored, and so is a handle of -1.
void shader_set_uniform_f(int uniform, double x);
void shader_set_uniform_f(int uniform, double x, double y);
void shader_set_uniform_f(int uniform, double x, double y, double z);
void shader_set_uniform_f(int uniform, double x, double y, double z, double w);
// Whole numbers: each value is cut to its whole part first (not-a-number gives 0, and values
// beyond the int range stop at its ends).
void shader_set_uniform_i(int uniform, double x);
void shader_set_uniform_i(int uniform, double x, double y);
void shader_set_uniform_i(int uniform, double x, double y, double z);
void shader_set_uniform_i(int uniform, double x, double y, double z, double w);
// Component after component, element after element: the 16 values of a matrix (the runtime's
// layout, read by GLSL so that `m * v` applies it), or all elements of an array.
void shader_set_uniform_f_array(int uniform, std::span<const double> values);
void shader_set_uniform_i_array(int uniform, std::span<const double> values);

// Every component of every element as the program holds it now; false (and out empty) for a
// handle that names no uniform. For tests and diagnostics.
bool shader_uniform_read(int uniform, std::vector<double>& out);
