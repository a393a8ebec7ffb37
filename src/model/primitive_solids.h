// Whole frozen buffers of simple solids centred on the origin, white with alpha 1, written with
// the writer state in force. corner1 is the top left and corner2 the bottom right of the
// texture rectangle used. invert turns the faces to be seen from inside.
#pragma once
#include "util/vectors.h"

// detail columns around z and detail - 2 rows from the lower pole up, one triangle a cell at
// the poles; u runs from corner2's down to corner1's, both shifted by 0.25, v from corner1's at
// the top to corner2's at the bottom. A detail below 3 gives the opening triangle alone.
int vbuffer_create_sphere(double radius, const vec2& corner1, const vec2& corner2, double detail, bool invert);
// The cube from -size to size. With cube_layout each face takes its cell of a 3 x 2 grid of
// the texture, mirrored by a negative mirror_u or mirror_v; without it every face shows the
// rectangle from corner1 to corner2.
int vbuffer_create_cube(double size, const vec2& corner1, const vec2& corner2, double mirror_u, double mirror_v,
                        bool invert, bool cube_layout);
// The square from -size to size in x and z at y = 0, facing +y; u grows with x, corner1's v at
// z = size.
int vbuffer_create_surface(double size, const vec2& corner1, const vec2& corner2, bool invert);
