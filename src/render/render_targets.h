// Render targets kept at the size a caller needs, drawn, and read back.
#pragma once
#include "model/plane_3d_generator.h"

// The surface to keep from now on: a new one of width x height (each at least 1) when the id is
// negative, freed or lost, the same id resized in place when only its size differs.
int surface_require(int surface, int width, int height);
// The surface unscaled at (x, y), white at the draw alpha; nothing when it does not exist.
void draw_surface_exists(int surface, double x, double y);
// The surface stretched over the rectangle, white at the draw alpha; when it does not exist
// (lost), the rectangle filled black instead.
void draw_surface_size(int surface, double x, double y, double width, double height);
// Every pixel's alpha / 255, at(x, y) with row 0 the top, read through one copy of the surface
// into buffer_current (deleted again, so buffer_current is not to be relied on across the
// call). Empty for a surface that does not exist.
AlphaArray surface_get_alpha_array(int surface);
