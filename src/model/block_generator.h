// The vertex buffer of a block shape.
#pragma once
#include "model/element_record.h"

// Builds the block's box in shape space (its own rotation and its part's bend at angle built
// in, not its position), textured from the box net at its UV position, and returns the frozen
// buffer, which the caller owns. A bending block is cut into rings along its bend side's axis,
// each turned by the bend reached there. The writer state carries the shape's brightness and
// wind while its triangles are written and is back at its start-up values afterwards.
int model_shape_generate_block(const ModelElement& shape, const vec3& angle);

// The shape's brightness and wind as the writer state, set right after vbuffer_start so the
// opening triangle keeps the start-up values; and the start-up values back, before vbuffer_done.
void shape_vertex_state_set(const ModelElement& shape);
void shape_vertex_state_reset();
