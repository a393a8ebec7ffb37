// The bend matrix of a part: the turn by its bend angle about the pivot where its bend begins.
#pragma once
#include "model/element_derived.h"

// Per axis the angle held to the part's bend range, negated when inverted, 0 when the part does
// not bend about that axis; then scaled and moved to position, whose component on the bend
// side's axis is the part's bend offset. Reads the bend fields of a part (or a shape's copies).
mat4 model_part_get_bend_matrix(const PartDerived& part, const vec3& angle, const point3D& position,
                                const vec3& scale = vec3(1));
// The side's axis: 0 (x) for right and left, 1 (y) for front and back, 2 (z) for upper and
// lower; -1 for noone or anything else.
int bend_part_axis(int bend_part);
