#include "render/render.h"

#include "runtime/containers.h"

int render_list = -1;

// The render passes and their state arrive with the rendering code.
void render_startup() {
    if (!ds_list_exists(render_list)) render_list = ds_list_create();
}
