// The batch behind all 2-D drawing: primitives, lines, points, glyphs, sprite frames and surfaces
// gather as indexed triangles in one vertex list and reach the GPU as one draw. The batch is
// drawn (flushed) before anything that would change what it draws: a change of texture stage,
// program, uniform, matrix, blending, culling or other GPU state, of the drawing target, before
// a read-back, a clear or a draw of a vertex buffer, and at the end of the frame. With the
// runtime's default program one batch holds up to eight textures, so boxes, text and icons of a
// frame draw together; with another program the stage 0 image is the batch's texture.
#pragma once
#include <cstddef>
#include <cstdint>

// What the GPU reads of a 2-D vertex (24 bytes): the position, the colour as red, green, blue
// and alpha bytes, the texture coordinates and the default program's texture slot.
struct BatchVertex {
    float x, y;
    std::uint8_t colour[4];
    float u, v;
    std::uint8_t slot;
    std::uint8_t pad[3];
};
static_assert(sizeof(BatchVertex) == 24);

// The slot of a vertex that samples no texture.
constexpr std::uint8_t batch_untextured = 255;

// Room reserved in the batch: the vertices to fill, the indices to fill (relative to the batch,
// so the first vertex reserved is `first`), and the slot the vertices give to sample the texture.
struct BatchSpan {
    BatchVertex* vertices = nullptr;
    std::uint32_t* indices = nullptr;
    std::uint32_t first = 0;
    std::uint8_t slot = batch_untextured;
};

// One primitive's part of a batch: its vertices, its indices and the slot its vertices sample.
struct BatchPrimitive {
    std::uint32_t first_vertex = 0, vertex_count = 0, first_index = 0, index_count = 0;
    std::uint8_t slot = batch_untextured;
};

// Reserves room for one primitive. With textured set the vertices sample the texture (a GL name):
// under the default program through a slot of the batch, under another program from stage 0,
// which is set to it. False, reserving nothing, without a GL context or for a textured draw
// without a texture. The span stays valid until the next reserve or flush.
bool draw_batch_reserve(unsigned texture, bool textured, std::size_t vertices, std::size_t indices, BatchSpan& out);
// Draws what the batch holds, in one draw (or hands it to the frame being gathered,
// runtime/frame_drawing.h).
void draw_batch_flush();
// Draws vertices by indices relative to the first of them, the slots' textures bound, under the
// state as it stands now, in one draw.
void draw_batch_submit(const BatchVertex* vertices, std::size_t vertex_count, const std::uint32_t* indices,
                       std::size_t index_count, const unsigned* slots, int slot_count);
// True while the batch holds something not drawn yet.
bool draw_batch_pending();
// The GL objects go with the GL context; what was gathered is dropped.
void draw_batch_context_closing();

// A rectangle of the drawing target in the coordinates 2-D drawing gives it.
struct DrawBounds {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return !(right > left && bottom > top); }
};
// While recording, everything the batch draws widens a rectangle (under the world matrix, before
// the view and projection): a caller that drew little on a large target clears or copies that
// part alone. Starting empties it; the recorded rectangle includes what was pending.
void draw_bounds_start();
DrawBounds draw_bounds_stop();
