// Vertex formats and vertex buffers, referred to by whole-number ids that are never handed out
// twice.
//
// A buffer is written vertex by vertex in the order of its format's attributes and keeps its
// bytes in memory (tests read them); it reaches the GPU once, on its first submit. Everything
// but vertex_submit works without a GL context, but for a buffer whose vertices an uploaded
// batch holds (see VertexBatchWork): they are read back from the batch's context.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Attribute types: 1 to 4 floats, a colour of four bytes R, G, B, A read as 0 to 1, or a
// direction in four bytes: x, y and z made unit length, 10 signed bits each (x lowest), read as
// -1 to 1 (programs normalise what they are given, so a normal needs no more).
constexpr int vertex_type_float1 = 1, vertex_type_float2 = 2, vertex_type_float3 = 3, vertex_type_float4 = 4,
              vertex_type_colour = 5, vertex_type_direction = 6;
// What an attribute is for; it picks the attribute location programs read it at: position 0,
// normal 1, colour 2, the first texture coordinate 3, the second 4.
constexpr int vertex_usage_position = 1, vertex_usage_normal = 2, vertex_usage_colour = 3,
              vertex_usage_texcoord = 4;

// A format is begun, given its attributes in vertex order, and ended into an id.
void vertex_format_begin();
void vertex_format_add_position_3d();
void vertex_format_add_normal();
void vertex_format_add_colour();
void vertex_format_add_texcoord();
void vertex_format_add_custom(int type, int usage);
// The id of the format built since vertex_format_begin.
int vertex_format_end();
// Bytes of one vertex; 0 for an unknown format.
int vertex_format_get_stride(int format);

int vertex_create_buffer();
// Starts writing the buffer afresh in the format; a frozen buffer cannot be begun again.
void vertex_begin(int buffer, int format);
// One attribute of the vertex being written, in the format's order. Writing the wrong kind,
// into a buffer not begun, or into a frozen or deleted one is a programming error: it asserts,
// and writes nothing when assertions are off.
void vertex_position_3d(int buffer, double x, double y, double z);
// A normal as a direction (see vertex_type_direction); a zero one stays zero.
void vertex_normal(int buffer, double nx, double ny, double nz);
// The word vertex_normal writes for a normal.
std::uint32_t vertex_direction_word(double nx, double ny, double nz);
// Bytes R, G, B from colour (-1 is white), then alpha x 255 cut to a whole number in 0..255.
void vertex_colour(int buffer, int colour, double alpha);
inline void vertex_color(int buffer, int colour, double alpha) { vertex_colour(buffer, colour, alpha); }
void vertex_texcoord(int buffer, double u, double v);
void vertex_float4(int buffer, double a, double b, double c, double d);
// A whole vertex of a format of position 3d, normal, colour, texture coordinate and colour, in
// one append: the bytes of the five writes one at a time.
struct VertexWhole {
    double x, y, z;
    double nx, ny, nz;
    int colour;
    double alpha;
    double u, v;
    int colour2;
    double alpha2;
};
void vertex_whole(int buffer, const VertexWhole& v);
// Ends writing; a vertex left half written is dropped.
void vertex_end(int buffer);
// Ends writing for good: the buffer can be drawn, never written again.
void vertex_freeze(int buffer);

// Draws the buffer with the current program; primitive as draw_primitive_begin takes it
// (pr_trianglelist, pr_linelist, ...). texture: a GL texture name bound to stage 0 for the
// draw, or -1 to bind nothing. A buffer being written, an unknown buffer or an unknown
// primitive draws nothing.
void vertex_submit(int buffer, int primitive, int texture);

// Frees the bytes and the GPU copy. Unknown and already deleted ids are ignored.
void vertex_delete_buffer(int buffer);
bool vertex_buffer_exists(int buffer);
// How many buffers are alive: tests use it to find leaks.
int vertex_buffer_count();
// Whole vertices written; 0 for an unknown buffer.
int vertex_get_number(int buffer);
// A copy of the vertices written so far, in order; empty for an unknown buffer.
std::vector<std::uint8_t> vertex_get_bytes(int buffer);
// Whether the buffer holds a GPU copy (made by its first submit).
bool vertex_buffer_uploaded(int buffer);

// Vertex batches: the triangles of many frozen buffers of one format in one GPU buffer, drawn a
// range of buffers per call. The vertices of the batch's buffer i carry slot i; a slot holds
// values (five vec4) that the program reads from its kv_shapes block in place of per-draw
// uniforms (see gpu_program.h). The slots come in blocks of vertex_batch_block_slots, and one
// draw stays within one block. Each slot keeps its values in vertex_batch_variants sets, so
// passes that give the same shapes different values (an identity colour of their own) take turns
// without sending them again.
constexpr int vertex_batch_block_slots = 128;
constexpr int vertex_batch_slot_values = 20;
constexpr int vertex_batch_variants = 3;

int vertex_batch_create();
void vertex_batch_delete(int batch);
// False for an unknown batch, and for one whose GPU copy went with its GL context: it must be
// built again.
bool vertex_batch_usable(int batch);
// Fills the batch with the whole triangles of the buffers, in order, leaving out the first
// `skip` vertices of each. False (the batch left empty) when a buffer is not frozen or the
// buffers differ in format.
bool vertex_batch_build(int batch, std::span<const int> buffers, int skip);
// The boxes the batch's buffers (its slots) take before their slots' matrices: per buffer, the
// least x, y, z of its vertices' positions, then the most. Empty when the format has no position
// of three numbers; a buffer without vertices has least above most.
std::span<const float> vertex_batch_bounds(int batch);
// The values of a slot in one of its sets, as single-precision uniforms take them; sent to the
// GPU with the next draw of that set, and only when they changed.
void vertex_batch_set_slot(int batch, int slot, const double (&values)[vertex_batch_slot_values], int variant = 0);
// Draws the triangles of buffers from to to - 1 (in one block) with the current program, reading
// the slots' values of the set. False, drawing nothing, when the program does not read the
// kv_shapes block or the range or set is wrong.
bool vertex_batch_submit(int batch, int from, int to, int variant = 0);
int vertex_batch_count();
// Batches built and blocks of slot values sent to the GPU since the program started, and the
// bytes the batches now hold in the program's memory (their triangles until the GPU has them,
// their slot values). An uploaded batch holds the vertices of each buffer it took whole (all but
// the first ones it left out), and the buffer gives its own copy up until it needs it again;
// buffers_held counts those buffers.
struct VertexBatchWork {
    unsigned long builds = 0, blocks_sent = 0;
    std::size_t bytes_held = 0, buffers_held = 0;
};
VertexBatchWork vertex_batch_work();

// The GL objects of every buffer go with the GL context; the bytes stay, and the next submit
// uploads them again.
void vertex_buffers_context_closing();
