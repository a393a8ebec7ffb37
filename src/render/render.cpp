#include "render/render.h"

// The render passes and their state arrive with the rendering code.
void render_startup() {}
