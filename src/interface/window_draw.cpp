/*
 * Paints one frame from back to front through a table of function pointers, so a part called later
 * covers the ones before it. The window state picks the start screen or the editor, and the
 * overlays then run in both cases. Two overlays are written here: the rows of a dragged element,
 * which follow the mouse, and the loop over the notifications. Both work on the shared panel
 * state, so what they write there stays for code that runs after them.
 */
#include "interface/window_draw.h"

#include "bridge/shell_state.h"
#include "bridge/window_state.h"
#include "history/tree_move.h"
#include "interface/start_screen.h"
#include "interface/toolbar.h"
#include "model/element_record.h"
#include "model/element_values.h"
#include "model/history_state.h"
#include "render/widget_drawing.h"
#include "runtime/containers.h"
#include "runtime/draw.h"
#include "runtime/hook.h"
#include "runtime/input.h"
#include "runtime/text_drawing.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/lists/button_menu.h"
#include "ui/lists/context_menu.h"
#include "ui/lists/menu.h"
#include "ui/panels/menu_panel.h"
#include "ui/panels/panel_area.h"
#include "ui/panels/popup.h"
#include "ui/panels/snackbar.h"
#include "ui/panels/tooltip.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/label.h"
#include "view/icons.h"
#include "view/interface_fonts.h"

void (*debug_draw_info_hook)() = nullptr;

// The entries are matched to the struct's fields by position and share one signature, so two
// swapped entries would still compile but draw in the wrong place.
WindowDrawParts window_draw_parts_default() {
    return {window_draw_startup,      panel_area_draw, menu_panel_draw, toolbar_draw,
            window_draw_element_move, popup_draw,      [] { menu_draw(); }, button_menu_draw,
            window_draw_snackbar,     tip_draw,        context_menu_draw};
}

WindowDrawParts window_draw_parts = window_draw_parts_default();

void window_draw() {
    const WindowDrawParts& d = window_draw_parts;
    draw_clear(c_background);
    // Both mouse steps run before any part, so what they settle is known while the panels
    // underneath draw, although the popup and notifications are drawn later.
    popup_mouse_now();
    snackbar_mouse_now();
    if (app_window()->window_state == "startup") {
        d.startup();
    } else {
        d.panel_area();
        d.menu_panel();
        d.toolbar();
    }
    d.element_move();
    d.popup();
    d.menu();
    d.button_menu();
    d.snackbar();
    d.tip();
    d.context_menu();
    hook_call(debug_draw_info_hook, "debug_draw_info_hook");
}

// The order of the tests matters: EXTRUDE is read only once parts and blocks are ruled out, and
// any other type counts as a plane.
int element_move_icon(const ModelElement& el) {
    if (el.is_part()) return icon_part;
    if (el.type == "block") return icon_block;
    return el.value[EXTRUDE] != 0 ? icon_plane_3d : icon_plane;
}

void window_draw_element_move() {
    WindowState& window = *app_window();
    const HistoryState& history = *app_history();
    const DragData* drag = rec<DragData>(history.element_move_obj);
    if (window.window_busy != "elementmove" || !drag) return;
    PanelState& panels = *app_panels();
    // 36 pixels lead up to the name and 8 follow it: a name width of 100 with 3 elements gives a
    // box of 144 by 84.
    const double w = 36 + history.element_move_width + 8, h = drag->elements * 28.0;
    panels.dx = mouse_x;
    panels.dy = mouse_y;
    // The ghost belongs to no panel, so the content area becomes the whole window; it is not put
    // back afterwards.
    window.content_x = window.content_y = 0;
    window.content_width = window.window_width;
    window.content_height = window.window_height;
    draw_box(panels.dx, panels.dy, w, h, false, c_accent_overlay, a_accent_overlay);
    draw_outline(panels.dx, panels.dy, w, h, 2, c_accent, 1);
    for (int i = 0; i < drag->elements; ++i) {
        if (const ModelElement* el = element_get(ds_list_find_value(drag->elements_list, i).id())) {
            draw_image(image_icons, element_move_icon(*el), panels.dx + 14, panels.dy + 14, 1, 1, c_text_tertiary,
                       a_text_tertiary);
            draw_label_literal(element_name_get(*el), panels.dx + 36, panels.dy + 14, fa_left, fa_middle,
                               c_text_main, a_text_main, app_fonts()->font_value);
        }
        // Moves on even when the element was not found, which keeps the rows in step with the box
        // height taken from the count.
        panels.dy += 28;
    }
}

void window_draw_snackbar() {
    PanelState& panels = *app_panels();
    panels.snackbar_mouseon = false;
    // The count comes from the shell state and the ids from the panel state's list, so the list
    // must hold at least this many.
    const int amount = app_shell()->snackbar_amount;
    for (int i = 0; i < amount; ++i) snackbar_draw(ds_list_find_value(panels.snackbar_list, i).id());
}
