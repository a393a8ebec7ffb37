#include "interface/window_draw.h"

#include "runtime/draw.h"
#include "settings/theme_colors.h"
#include "ui/lists/button_menu.h"
#include "ui/lists/context_menu.h"
#include "ui/lists/menu.h"
#include "ui/panels/popup.h"
#include "ui/panels/tooltip.h"

void (*debug_draw_info_hook)() = nullptr;

void window_draw() {
    draw_clear(c_background);
    popup_draw();
    menu_draw();
    button_menu_draw();
    tip_draw();
    context_menu_draw();
    if (debug_draw_info_hook) debug_draw_info_hook();
}
