#include "interface/window_draw.h"

#include "runtime/draw.h"
#include "settings/theme_colors.h"

void window_draw() { draw_clear(c_background); }
