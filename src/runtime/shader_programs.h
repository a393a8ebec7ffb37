// The program's shader assets: 17 GLSL programs known by a fixed asset index and name, compiled
// from working_directory + "Data/Shaders/<name>.glsl" the first time a program is asked about
// (and again in a new GL context). Each file holds both stages: it is compiled once with
// KV_VERTEX and once with KV_FRAGMENT defined, after the shared preamble "common.glsl".
//
// The preamble gives every program the runtime's vertex attributes and built-in uniforms
// (gpu_program.h), a base texture kv_texture on stage 0 (what vertex_submit and draw_surface
// bind), and the alpha test. Named samplers take stages 1 and up (shader_get_sampler_index).
#pragma once
#include <string>

constexpr int shader_count = 17;

// The asset name of a program ("shader_color"); "<undefined>" for an index that names none.
std::string shader_get_name(int shader);
// The asset index of a program's name; -1 when no program has it.
int shader_find(const std::string& name);

// Whether this device runs the program's shaders: true while a GL 3.3 context exists.
bool shaders_are_supported();
// False for an unknown index, a missing or unreadable source, or one that does not compile or
// link (the GL log goes to standard error).
bool shader_is_compiled(int shader);
// Makes the program current for the following draws, with the uniform values it holds; a
// program that did not compile leaves the runtime's default program current instead.
void shader_set(int shader);
// Back to the runtime's default program.
void shader_reset();
// The program set with shader_set, -1 for none.
int shader_current();

// Forgets every compiled program and every uniform value, so the next question reads the
// sources again (a new Data folder in tests).
void shader_programs_unload();
// The GL context is going: the programs are made again in the next one, keeping their handles
// and the values they hold.
void shader_programs_context_closing();
