// Textures drawn as 2-D quads through the texture program, to the current drawing target in its
// pixels; usable outside the Draw event too (onto a surface set as the target).
#pragma once
#include "runtime/draw.h"

// Makes the texture program the record in use (render_shader_obj) and sets it up.
void draw_texture_start();
// Empties stage 0 and ends the program; render_shader_obj is not put back.
void draw_texture_done();
// The whole texture at (x, y), scaled; white keeps it untinted. The alpha multiplies the draw
// alpha. Brackets itself with draw_texture_start and draw_texture_done.
void draw_texture(int texture, double x, double y, double xscale = 1, double yscale = 1, int colour = c_white,
                  double alpha = 1);
// The rectangle (left, top, width, height) of the texture, in image pixels, with its top left at
// (x, y); the drawn width and height are width x xscale and height x yscale rounded down. Only
// between draw_texture_start and draw_texture_done.
void draw_texture_part(int texture, double x, double y, double left, double top, double width, double height,
                       double xscale = 1, double yscale = 1, int colour = c_white, double alpha = 1);
