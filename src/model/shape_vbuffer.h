// Building the vertex buffers of shapes.
#pragma once

// Destroys the shape's vertex buffer and builds it again from the shape's current values.
void shape_update_vbuffer(int shape);
