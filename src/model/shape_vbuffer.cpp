#include "model/shape_vbuffer.h"

// The shape geometry arrives with its own code; until then no buffer is built.
void shape_update_vbuffer(int) {}
