// The runtime's own path for textured quads (glyphs now, every 2-D primitive once drawing is
// batched): quads of one texture gather in one vertex list and go to the GPU as one draw when
// the texture changes or the caller flushes.
#pragma once
#include <cstdint>

// A vertex colour as the GPU takes it: red, green, blue and alpha bytes.
struct QuadColour {
    std::uint8_t rgba[4];
};
QuadColour quad_colour(int colour, double alpha);

// The rectangle (x, y, w, h) showing the texture area (u0, v0) to (u1, v1), tinted by the colour.
void draw_quad_textured(unsigned texture, float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                        QuadColour colour);
// Draws the quads gathered so far, through the current program, with their texture at stage 0.
void draw_quads_flush();
