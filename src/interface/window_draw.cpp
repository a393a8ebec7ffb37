#include "interface/window_draw.h"

#include "runtime/draw.h"
#include "settings/theme_colors.h"
#include "ui/panels/popup.h"
#include "ui/panels/tooltip.h"

void (*debug_draw_info_hook)() = nullptr;

void window_draw() {
    draw_clear(c_background);
    popup_draw();
    tip_draw();
    if (debug_draw_info_hook) debug_draw_info_hook();
}
