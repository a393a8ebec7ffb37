// The vertex buffer of a flat plane shape.
#pragma once
#include "model/element_record.h"

// Builds the plane's rectangle at y = from[1] in shape space (its own rotation and its part's
// bend at angle built in, not its position), its front facing +y and its back -y, each left
// out when hidden, and returns the frozen buffer, which the caller owns. A plane bending at a
// right or left side is cut into strips along x, any other along z; without a bend it is one
// strip. The writer state is handled as for blocks.
int model_shape_generate_plane(const ModelElement& shape, const vec3& angle);
