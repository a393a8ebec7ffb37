// Vertex buffers of the shapes.
#pragma once

// Frees a built vertex buffer.
void vbuffer_destroy(int vbuffer);
