#include "interface/window_draw.h"

#include "interface/themes.h"
#include "runtime/draw.h"

void window_draw() { draw_clear(c_background); }
