#include "model/vbuffers.h"

#include "runtime/vertex_buffers.h"

void vbuffer_destroy(int vbuffer) { vertex_delete_buffer(vbuffer); }
