#include "interface/window_draw.h"

#include "runtime/draw.h"
#include "settings/theme_colors.h"

void (*debug_draw_info_hook)() = nullptr;

void window_draw() {
    draw_clear(c_background);
    if (debug_draw_info_hook) debug_draw_info_hook();
}
