#include "runtime/draw_batch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

#include "runtime/frame_drawing.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/maths.h"
#include "runtime/window.h"

namespace {

// A batch is drawn once it holds this many vertices, so the stream buffer always takes it whole.
constexpr std::size_t batch_vertices_max = std::size_t(1) << 17;
constexpr std::size_t vertex_stream_bytes = std::size_t(1) << 22, index_stream_bytes = std::size_t(1) << 21;

// Both keep their capacity, so drawing allocates nothing once they have grown to a frame's size.
std::vector<BatchVertex> vertices;
std::vector<std::uint32_t> indices;
std::vector<BatchPrimitive> primitives;
std::array<unsigned, gpu_batch_texture_count> slots{};
int slot_count = 0;
bool flushing = false;
bool recording = false;
DrawBounds recorded;

// Widens the recorded rectangle by the batch's vertices, as the world matrix places them.
void record_bounds() {
    const mat4 world = matrix_get(matrix_world);
    for (const BatchVertex& v : vertices) {
        // Rows are vectors multiplied from the left: the position's x and y rows, then the move.
        const float x = float(v.x * world[0] + v.y * world[4] + world[12]);
        const float y = float(v.x * world[1] + v.y * world[5] + world[13]);
        recorded.left = std::min(recorded.left, x);
        recorded.top = std::min(recorded.top, y);
        recorded.right = std::max(recorded.right, x);
        recorded.bottom = std::max(recorded.bottom, y);
    }
}

GLuint vertex_array = 0, vertex_buffer = 0, index_buffer = 0;

struct Stream {
    std::size_t size = 0, used = 0;
};
Stream vertex_stream, index_stream;

void buffers_ready() {
    if (vertex_array) return;
    glGenVertexArrays(1, &vertex_array);
    glGenBuffers(1, &vertex_buffer);
    glGenBuffers(1, &index_buffer);
    glBindVertexArray(vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
    const GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(gpu_attribute_position);
    glVertexAttribPointer(gpu_attribute_position, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, x)));
    glEnableVertexAttribArray(gpu_attribute_colour);
    glVertexAttribPointer(gpu_attribute_colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, colour)));
    glEnableVertexAttribArray(gpu_attribute_texcoord);
    glVertexAttribPointer(gpu_attribute_texcoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, u)));
    glEnableVertexAttribArray(gpu_attribute_slot);
    glVertexAttribIPointer(gpu_attribute_slot, 1, GL_UNSIGNED_BYTE, stride,
                           reinterpret_cast<void*>(offsetof(BatchVertex, slot)));
    vertex_stream = index_stream = Stream{};
}

// Data goes to a stream buffer at increasing offsets, written without waiting for the draws that
// still read earlier ranges; when it is full it gets fresh storage and starts over. The offset
// in bytes, or -1 when the buffer cannot be written. The storage starts at a sixteenth of the
// least size and doubles at each refill up to it: the driver clears fresh storage, and the first
// frames draw little.
long long stream(GLenum target, Stream& s, std::size_t least, const void* data, std::size_t bytes) {
    if (s.used + bytes > s.size) {
        const std::size_t grown = s.size ? std::min(s.size * 2, least) : least / 16;
        s.size = std::max({s.size, bytes, grown});
        glBufferData(target, GLsizeiptr(s.size), nullptr, GL_STREAM_DRAW);
        s.used = 0;
    }
    void* to = glMapBufferRange(target, GLintptr(s.used), GLsizeiptr(bytes),
                                GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (!to) return -1;
    std::memcpy(to, data, bytes);
    glUnmapBuffer(target);
    const long long at = (long long)s.used;
    // Kept aligned for the next vertex.
    s.used += (bytes + sizeof(BatchVertex) - 1) / sizeof(BatchVertex) * sizeof(BatchVertex);
    return at;
}

void clear() {
    vertices.clear();
    indices.clear();
    primitives.clear();
    slot_count = 0;
}

// The slot of the texture in this batch, drawing the batch first when all slots are taken.
std::uint8_t slot_of(unsigned texture) {
    for (int i = 0; i < slot_count; ++i)
        if (slots[std::size_t(i)] == texture) return std::uint8_t(i);
    if (slot_count == gpu_batch_texture_count) draw_batch_flush();
    slots[std::size_t(slot_count)] = texture;
    return std::uint8_t(slot_count++);
}

}  // namespace

bool draw_batch_reserve(unsigned texture, bool textured, std::size_t vertex_count, std::size_t index_count,
                        BatchSpan& out) {
    if (!window_exists() || (textured && !texture)) return false;
    const bool own_program = gpu_program_get() != 0;
    // Another program samples stage 0; setting it draws the batch when the image changes.
    if (textured && own_program) texture_set_stage(0, texture);
    if (!vertices.empty() && vertices.size() + vertex_count > batch_vertices_max) draw_batch_flush();
    out.slot = textured && !own_program ? slot_of(texture) : batch_untextured;
    out.first = std::uint32_t(vertices.size());
    vertices.resize(vertices.size() + vertex_count);
    indices.resize(indices.size() + index_count);
    out.vertices = vertices.data() + out.first;
    out.indices = indices.data() + (indices.size() - index_count);
    primitives.push_back({out.first, std::uint32_t(vertex_count), std::uint32_t(indices.size() - index_count),
                          std::uint32_t(index_count), out.slot});
    return true;
}

void draw_batch_submit(const BatchVertex* vertex_data, std::size_t vertex_count, const std::uint32_t* index_data,
                       std::size_t index_count, const unsigned* slot_textures, int slot_total) {
    if (!index_count || !gpu_draw_prepare(false, false, slot_total)) return;
    if (gpu_program_get() == 0) gpu_batch_textures_bind(slot_textures, slot_total);
    buffers_ready();
    glBindVertexArray(vertex_array);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    const long long vertex_at =
        stream(GL_ARRAY_BUFFER, vertex_stream, vertex_stream_bytes, vertex_data, vertex_count * sizeof(BatchVertex));
    const long long index_at =
        stream(GL_ELEMENT_ARRAY_BUFFER, index_stream, index_stream_bytes, index_data, index_count * sizeof(std::uint32_t));
    if (vertex_at < 0 || index_at < 0) return;
    // Programs read a normal and wave data too: none and no wind. Set per draw, since GL may leave
    // these values undefined after a draw with the arrays enabled.
    glVertexAttrib4f(gpu_attribute_normal, 0, 0, 0, 0);
    glVertexAttrib4f(gpu_attribute_texcoord2, 0, 0, 0, 0);
    glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(index_count), GL_UNSIGNED_INT, reinterpret_cast<void*>(index_at),
                             GLint(vertex_at / (long long)sizeof(BatchVertex)));
}

void draw_batch_flush() {
    if (flushing || vertices.empty()) return;
    flushing = true;
    if (recording) record_bounds();
    if (!frame_drawing_take_batch(vertices.data(), vertices.size(), indices.data(), indices.size(), primitives.data(),
                                  primitives.size(), slots.data(), slot_count))
        draw_batch_submit(vertices.data(), vertices.size(), indices.data(), indices.size(), slots.data(), slot_count);
    clear();
    flushing = false;
}

bool draw_batch_pending() { return !vertices.empty(); }

void draw_bounds_start() {
    draw_batch_flush();
    recording = true;
    // Inside out, so that the first vertex makes it.
    constexpr float far = std::numeric_limits<float>::max();
    recorded = {far, far, -far, -far};
}

DrawBounds draw_bounds_stop() {
    draw_batch_flush();
    recording = false;
    return recorded.empty() ? DrawBounds{} : recorded;
}

void draw_batch_context_closing() {
    if (vertex_array && window_exists()) {
        glDeleteVertexArrays(1, &vertex_array);
        glDeleteBuffers(1, &vertex_buffer);
        glDeleteBuffers(1, &index_buffer);
    }
    vertex_array = vertex_buffer = index_buffer = 0;
    vertex_stream = index_stream = Stream{};
    clear();
}
