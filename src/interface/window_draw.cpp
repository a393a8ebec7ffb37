#include "interface/window_draw.h"

#include "bridge/window_state.h"
#include "runtime/draw.h"
#include "settings/theme_colors.h"
#include "ui/lists/button_menu.h"
#include "ui/lists/context_menu.h"
#include "ui/lists/menu.h"
#include "ui/panels/menu_panel.h"
#include "ui/panels/panel_area.h"
#include "ui/panels/popup.h"
#include "ui/panels/tooltip.h"

void (*debug_draw_info_hook)() = nullptr;

void window_draw() {
    draw_clear(c_background);
    if (app_window()->window_state != "startup") {
        panel_area_draw();
        menu_panel_draw();
    }
    popup_draw();
    menu_draw();
    button_menu_draw();
    tip_draw();
    context_menu_draw();
    if (debug_draw_info_hook) debug_draw_info_hook();
}
