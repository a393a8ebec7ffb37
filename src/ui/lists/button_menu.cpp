/*
 * Draws an options button and the menu that slides out below it. A release over the button fills
 * the button_menu_ fields of ListState, and button_menu_draw then works from those fields each
 * frame until the slide out ends and the list is destroyed. While the menu is open, window_busy
 * holds "buttonmenu" to keep the mouse from other widgets; the draw lifts that hold for its own
 * rows and puts it back afterwards.
 */
#include "ui/lists/button_menu.h"

#include <cmath>

#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/data_images.h"
#include "runtime/draw.h"
#include "settings/theme_colors.h"
#include "ui/lists/list.h"
#include "ui/lists/list_catalogue.h"
#include "ui/lists/list_item_draw.h"
#include "ui/lists/menu.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "util/easing.h"
#include "view/list_state.h"
#include "view/mouse_box.h"

namespace {

// The menu starts at the button's bottom edge and ends 16 below it; three rows make it 84 high.
constexpr double row_h = 28, drop = 16;

}  // namespace

void button_menu_open(std::string_view name, double x, double y, double w, double h) {
    ListState& l = *app_lists();
    WindowState& win = *app_window();
    win.window_busy = "buttonmenu";
    // Without this, button_menu_draw could see the release that opened the menu and close it at
    // once.
    app_mouse_clear();
    l.button_menu_name = name;
    l.button_menu_ani = 0;
    l.button_menu_ani_type = "show";
    // This is the centre of the menu, not its left edge: a button at x 100 with width 28 gives
    // 114.
    l.button_menu_x = x + w / 2;
    l.button_menu_y = y + h;
    // A menu still closing gives its list up now; nothing else would destroy it.
    list_destroy(l.button_menu_list);
    l.button_menu_list = list_init(name);
    l.button_menu_amount = list_size(l.button_menu_list);
    const List* list = rec<List>(l.button_menu_list);
    l.button_menu_w = list ? list->width : 0;
    // In a window 800 wide, a menu 200 wide centred on 750 would end at 850, so its centre moves
    // to 700.
    if (l.button_menu_x + l.button_menu_w / 2 > win.window_width) l.button_menu_x = win.window_width - l.button_menu_w / 2;
}

void button_menu_draw() {
    ListState& l = *app_lists();
    WindowState& win = *app_window();

    if (menu_slide(l.button_menu_ani, l.button_menu_ani_type)) {
        l.button_menu_name.clear();
        list_destroy(l.button_menu_list);
        // Forgetting the id keeps the next opening from destroying the same list twice.
        l.button_menu_list = noone;
        return;
    }
    if (l.button_menu_name.empty()) return;

    const double e = ease(l.button_menu_ani_type == "show" ? "easeoutexpo" : "easeinexpo", l.button_menu_ani);
    const double x = l.button_menu_x - std::ceil(l.button_menu_w / 2), y = l.button_menu_y + drop * e;
    const double w = l.button_menu_w, h = row_h * l.button_menu_amount;
    win.content_x = x;
    win.content_y = y;
    win.content_width = w;
    win.content_height = h;
    // Tested before the hold is lifted below, since it asks for the mouse under the name
    // "buttonmenu".
    win.content_mouseon = app_mouse_box_busy(x, y, w, h, "buttonmenu");
    // The rows test the mouse as on a free interface.
    if (win.window_busy == "buttonmenu") win.window_busy.clear();

    draw_set_alpha(e);
    draw_dropshadow(x, y, w, h, c_black, e);
    draw_outline(x, y, w, h, 1, c_border, a_border * e);
    draw_box(x, y, w, h, false, c_background, 1);
    for (int i = 0; i < l.button_menu_amount; ++i)
        if (const ListItem* row = list_row(l.button_menu_list, i)) draw_list_item(row->id, x, y + row_h * i, w, row_h, false, 4);

    // The pointer takes the look of the first row.
    draw_image(image_pointer, 0, l.button_menu_x, y, 1, 1, c_background, e);
    const ListItem* first = l.button_menu_amount > 0 ? list_row(l.button_menu_list, 0) : nullptr;
    if (first && first->hover) {
        if (win.mouse_left)
            draw_image(image_pointer, 0, l.button_menu_x, y, 1, 1, c_accent_overlay, a_accent_overlay * e);
        else
            draw_image(image_pointer, 0, l.button_menu_x, y, 1, 1, c_overlay, a_overlay * e);
    }
    draw_image(image_pointer, 1, l.button_menu_x, y, 1, 1, c_border, a_border * e);
    draw_set_alpha(1);

    // This comes after the rows are drawn, so a row under the mouse still sees the release before
    // the menu starts to close.
    if (win.mouse_left_released) {
        l.button_menu_ani = 1;
        l.button_menu_ani_type = "hide";
        win.window_busy.clear();
    }
    // The hold is not taken back once the menu is closing, so other widgets can use the mouse
    // during the slide out.
    if (win.window_busy.empty() && l.button_menu_ani_type != "hide") win.window_busy = "buttonmenu";
}

void draw_button_options(std::string_view name, double x, double y, double w, double h) {
    const WindowState& win = *app_window();
    const ListState& lists = *app_lists();
    // A culled button returns before the mouse tests, so it cannot open its menu.
    if (widget_culled(x, y, w, h)) return;
    control_trace(name, x, y, w, h);
    const bool over = widget_mouse_over(x, y, w, h);
    const bool holding = over && widget_mouse_left();
    if (over) widget_hand_cursor();
    microani_set(name, noone, over, holding, false);
    // Opening takes the mouse, so no widget after this one sees the release.
    if (over && widget_mouse_left_released()) button_menu_open(name, x, y, w, h);
    draw_accent_fill(x, y, w, h, mcroani_arr[0], mcroani_arr[2]);
    // Read after the opening above, so the button looks open in the same frame. The name check
    // keeps other options buttons from looking open too.
    const bool open = win.window_busy == "buttonmenu" && lists.button_menu_name == name;
    // An animation value from 0 to 1 picks image 0 to 15; 0.5 gives 7.
    draw_image(image_arrow_dropdown, std::floor(mcroani_arr[3] * 15), x + w / 2, y + h / 2, 1, 1, c_background, 1);
    // While its menu is open the button keeps its pressed look and its arrow turns open.
    microani_update(over || open, holding || open, open);
}
