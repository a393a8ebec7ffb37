#include "model/vertex_format.h"

#include "app/log.h"

void vertex_format_startup() {
    log("Create vertex format");
    // The format itself arrives with the vertex buffers of the geometry code.
}
