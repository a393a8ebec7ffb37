// Drawing sprite frames into the 2-D batch, each frame a textured quad from its sprite's texture.
// A subimage's whole part picks the frame, counted round the sprite's number of frames.
#pragma once

// The frame with its origin at (x, y), white at the draw alpha.
void draw_sprite(int sprite, double subimage, double x, double y);
// Scaled about the origin (a negative scale mirrors the frame and turns its winding round, so
// culling may take it), turned counter-clockwise by rot degrees about the origin, tinted by the
// colour (-1 is white) at the alpha.
void draw_sprite_ext(int sprite, double subimage, double x, double y, double xscale, double yscale, double rot,
                     int colour, double alpha);
// The part (left, top, width, height) of the frame, cut to the frame, with its top-left corner
// at (x, y) (the origin is not used), scaled and tinted.
void draw_sprite_part_ext(int sprite, double subimage, double left, double top, double width, double height,
                          double x, double y, double xscale, double yscale, int colour, double alpha);
// The part as draw_sprite_part_ext takes it, turned counter-clockwise by rot degrees about (x, y),
// with a blend colour per corner, clockwise from the top left (c1 top left, c2 top right, c3
// bottom right, c4 bottom left; -1 is white), blended across the part.
void draw_sprite_general(int sprite, double subimage, double left, double top, double width, double height, double x,
                         double y, double xscale, double yscale, double rot, int c1, int c2, int c3, int c4,
                         double alpha);
