/*
 * Turns a sprite frame into one textured quad: sprite_frame gives the frame's rectangle in its
 * texture, that rectangle becomes texture coordinates, and draw_quad_turned gets the position,
 * corner offset, scaled size and rotation. draw_sprite forwards to draw_sprite_ext, and
 * draw_sprite_part_ext to draw_sprite_general. Nothing is drawn when no frame is found.
 */
#include "runtime/sprite_drawing.h"

#include <algorithm>
#include <cmath>

#include "runtime/draw.h"
#include "runtime/draw_quads.h"
#include "runtime/sprites.h"

void draw_sprite(int sprite, double subimage, double x, double y) {
    draw_sprite_ext(sprite, subimage, x, y, 1, 1, 0, c_white, draw_get_alpha());
}

void draw_sprite_ext(int sprite, double subimage, double x, double y, double xscale, double yscale, double rot,
                     int colour, double alpha) {
    SpriteFrame f;
    if (!sprite_frame(sprite, subimage, f)) return;
    // A frame 64 pixels into a texture 256 wide starts at u = 0.25; the cast makes this a float
    // division.
    const float u0 = float(f.left) / f.texture_width, v0 = float(f.top) / f.texture_height;
    const float u1 = float(f.left + f.width) / f.texture_width, v1 = float(f.top + f.height) / f.texture_height;
    // An origin of 16 at xscale 2 puts the left edge 32 to the left of x before turning; colour -1
    // stands for white.
    draw_quad_turned(f.texture, x, y, -f.x_origin * xscale, -f.y_origin * yscale, f.width * xscale, f.height * yscale,
                     rot, u0, v0, u1, v1, quad_colour(colour == -1 ? c_white : colour, alpha));
}

void draw_sprite_part_ext(int sprite, double subimage, double left, double top, double width, double height,
                          double x, double y, double xscale, double yscale, int colour, double alpha) {
    draw_sprite_general(sprite, subimage, left, top, width, height, x, y, xscale, yscale, 0, colour, colour, colour,
                        colour, alpha);
}

// The frame's origin plays no part here: before turning, the top left of the requested part lies
// at x, y.
void draw_sprite_general(int sprite, double subimage, double left, double top, double width, double height, double x,
                         double y, double xscale, double yscale, double rot, int c1, int c2, int c3, int c4,
                         double alpha) {
    SpriteFrame f;
    if (!sprite_frame(sprite, subimage, f)) return;
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(width) || !std::isfinite(height)) return;
    // Cut to the frame; a part that starts left of or above it moves its picture accordingly.
    const double l = std::max(left, 0.0), t = std::max(top, 0.0);
    // With left -4, width 20 and a frame 32 wide, l is 0 and r is 16, so 16 pixels are drawn,
    // starting 4 x xscale from x.
    const double r = std::min(left + width, double(f.width)), b = std::min(top + height, double(f.height));
    if (r <= l || b <= t) return;
    const float u0 = float((f.left + l) / f.texture_width), v0 = float((f.top + t) / f.texture_height);
    const float u1 = float((f.left + r) / f.texture_width), v1 = float((f.top + b) / f.texture_height);
    auto tint = [alpha](int colour) { return quad_colour(colour == -1 ? c_white : colour, alpha); };
    // c1 to c4 go round clockwise from the top left; the quad's corners are in reading order.
    const QuadColour corners[4] = {tint(c1), tint(c2), tint(c4), tint(c3)};
    draw_quad_turned(f.texture, x, y, (l - left) * xscale, (t - top) * yscale, (r - l) * xscale, (b - t) * yscale, rot,
                     u0, v0, u1, v1, corners);
}
