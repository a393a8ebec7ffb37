// The runtime's own path for textured quads (glyphs, sprite frames, surfaces): each goes into the
// 2-D batch (draw_batch.h) as four corners and two triangles.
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
// The rectangle (left, top, w, h) around the point (x, y), turned counter-clockwise by rot
// degrees about that point, showing the texture area (u0, v0) to (u1, v1). A negative width or
// height mirrors it, which also turns its winding round.
void draw_quad_turned(unsigned texture, double x, double y, double left, double top, double w, double h, double rot,
                      float u0, float v0, float u1, float v1, QuadColour colour);
// The same with a colour per corner: top left, top right, bottom left, bottom right (as placed,
// before turning), blended across the quad.
void draw_quad_turned(unsigned texture, double x, double y, double left, double top, double w, double h, double rot,
                      float u0, float v0, float u1, float v1, const QuadColour (&corners)[4]);
