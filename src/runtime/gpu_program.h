// The program every draw goes through, and what the runtime hands to it.
//
// Code that draws vertices (the 2-D primitives, vertex_submit) calls gpu_draw_prepare, then
// binds its own vertex array and issues the draw. Every program reads its vertices at these
// attribute locations:
//   0 position (vec3), 1 normal (vec3), 2 colour (vec4, bytes normalised), 3 texture
//   coordinate (vec2), 4 second texture coordinate (vec4), 5 a batched vertex's slot (int): in a
//   vertex batch its shape's slot, in the default program's 2-D batches its texture's slot (0 to 7
//   the batch textures, 8 the stage 0 image, 255 none).
// and may declare any of these uniforms, which the runtime keeps up to date (sent only after a
// change):
//   mat4 kv_world, kv_view, kv_projection: as matrix_get gives them (row vectors, uploaded so
//       that `kv_projection * kv_view * kv_world * p` works in GLSL);
//   mat4 kv_world_view;
//   mat4 kv_world_view_projection: what gl_Position takes, already turned for OpenGL (image
//       row 0 at the top, depth -1 to 1); the three above keep the runtime's own convention;
//   float kv_alpha_cut: the alpha test; a program discards a fragment whose alpha is below it
//       (`if (colour.a < kv_alpha_cut) discard;`), -1 while the test is off;
//   bool kv_batched: on for a draw of a vertex batch (vertex_batch_submit): each vertex carries
//       the number of its slot at location 5 (an int), and the slot's values stand in the
//       uniform block kv_shapes (bound at gpu_block_shapes), which a program that draws batches
//       declares; what they stand for is the program's own business.
#pragma once

constexpr unsigned gpu_attribute_position = 0, gpu_attribute_normal = 1, gpu_attribute_colour = 2,
                   gpu_attribute_texcoord = 3, gpu_attribute_texcoord2 = 4, gpu_attribute_slot = 5;
constexpr unsigned gpu_block_shapes = 0;

// Makes a linked GL program current for the draws that follow, bound at once so that glUniform
// calls made next reach it; 0 returns to the runtime's default program (vertex colour times
// the stage 0 image).
void gpu_program_set(unsigned program);
// The program set, 0 for the default.
unsigned gpu_program_get();
// Called before a program is deleted, so its remembered uniforms go with it.
void gpu_program_forget(unsigned program);
// Compiles and links a vertex and a fragment shader; 0, with the GL log in `log`, on failure.
unsigned gpu_program_build(const char* vertex_source, const char* fragment_source, const char** log = nullptr);

// Readies one draw: binds the drawing target and the program, hands the changed GPU state and
// uniforms to GL. textured: the default program multiplies the vertex colour by the stage 0
// image (a draw with a base texture); other programs sample what they like. False without a GL
// context (nothing can be drawn).
// batched: the draw is of a vertex batch; false (nothing to draw) when the program does not read
// the kv_shapes block. batch_slots: for the 2-D batch, how many texture slots its vertices use;
// with none or one, the default program samples no texture or slot 0 alone; -1 for other draws.
bool gpu_draw_prepare(bool textured = false, bool batched = false, int batch_slots = -1);
// Whether the program set reads the kv_shapes block, so vertex batches can be drawn with it.
bool gpu_program_draws_batches();
// Draws readied since the program started: one per GL draw call.
unsigned long gpu_draw_count();

// The window calls this before its GL context goes: everything made on the GPU goes with it
// (surfaces count as lost), and a new context starts afresh.
void gpu_context_closing();
