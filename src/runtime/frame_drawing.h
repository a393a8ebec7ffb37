// The application surface drawn only where its picture changed. Between frame_drawing_begin and
// frame_drawing_end, what the 2-D batch and clears would draw into the application surface is
// gathered instead, each batch with the state it was gathered under. At the end the frame is
// compared with the frame before, primitive by primitive in drawing order, and drawn again with
// the scissor around everything that differs, at its old and its new place; the surface keeps
// the rest, which the same primitives drew the same way before. A texture counts by its version
// (gpu_texture_version), so a surface drawn anew (the view's picture) counts as changed where it
// is shown.
//
// Anything that cannot be gathered (a draw into the surface through another program or a vertex
// buffer, reading the surface back, changing the texels of a texture the frame has sampled)
// first draws what was gathered, and the rest of that frame goes straight to the surface, which
// is then drawn whole, as without gathering.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/draw_batch.h"

// A rectangle of the surface in image pixels, row 0 at the top.
struct FrameArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const FrameArea&) const = default;
};

// The areas a frame changed in, apart from each other: a few, so that changes far apart (a
// caret and a hover) are drawn apart, not with everything between them.
struct FrameAreas {
    static constexpr int most = 4;
    FrameArea area[most];
    int count = 0;
    bool empty() const { return count == 0; }
    // Takes in a rectangle: merged with the areas it overlaps or nearly touches, or with the one
    // it grows least when there are as many as there may be.
    void add(const FrameArea& a);
};

// Starts gathering a frame of the application surface (its id and size).
void frame_drawing_begin(int surface, int width, int height);
// Ends the frame: draws into the application surface, the current target, where the frame
// differs from the one before; the areas drawn, none when nothing changed.
FrameAreas frame_drawing_end();
// The next frame is drawn whole: the surface was drawn into outside a frame or resized.
void frame_drawing_forget();

// For the drawing code.
// Takes a batch bound for the application surface into the frame; false when the batch must be
// drawn now (no frame gathered, another target or another program).
bool frame_drawing_take_batch(const BatchVertex* vertices, std::size_t vertex_count, const std::uint32_t* indices,
                              std::size_t index_count, const BatchPrimitive* primitives, std::size_t primitive_count,
                              const unsigned* slots, int slot_count);
// Takes a clear of the application surface (red, green, blue, alpha) into the frame.
bool frame_drawing_take_clear(const float colour[4]);
// Before a draw or clear that is not taken, to the current target.
void frame_drawing_before_draw();
// Before the texels of a texture change.
void frame_drawing_texture_changing(unsigned texture);
// Before a surface is read back.
void frame_drawing_reading(int surface);
