/*
 * Runs one shared drop-down from opening to closing, with its whole state in ListState. menu_open
 * sets that state and builds the rows once; menu_draw then moves the slide, draws the box,
 * scrollbar and rows, and turns a left release into a closing slide and, on a row, into the chosen
 * value. menu_open has to set menu_show_amount and menu_amount before it calls
 * menu_focus_selected, which scrolls by them. The list belongs to the drop-down and lives until
 * the slide has closed or another list takes its place.
 */
#include "ui/lists/menu.h"

#include <algorithm>
#include <cmath>

#include "bridge/frame_clock.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "settings/theme_colors.h"
#include "ui/lists/list.h"
#include "ui/lists/list_catalogue.h"
#include "ui/lists/list_item_draw.h"
#include "ui/widgets/scrollbar.h"
#include "util/easing.h"
#include "view/interface_fonts.h"
#include "view/list_state.h"
#include "view/mouse_box.h"

namespace {

// At a delta of 1 a full slide takes 13 steps, since twelve reach only 0.96.
constexpr double slide_step = 0.08;

// Values compared as the menu compares them: numbers within the runtime's tolerance.
bool same_value(const Value& a, const Value& b) {
    return a.is_number() && b.is_number() ? real_equal(a.num, b.num) : a == b;
}

}  // namespace

void menu_open(std::string_view name, int type, double x, double y, double w, double h, const Value& value,
               int script) {
    WindowState& win = *app_window();
    ListState& l = *app_lists();
    win.window_busy = "menu";
    win.window_focus = ScrollbarIdText(l.menu_scroll).view();
    app_mouse_clear();
    l.menu_name = name;
    l.menu_type = type;
    l.menu_script = script;
    l.menu_value = value;
    l.menu_ani = 0;
    l.menu_ani_type = "show";
    // The list opens upwards when fewer than four rows fit below the button: at y 600 with h 28 in
    // a window 720 high, 600 + 28 + 112 is 740, so it flips.
    l.menu_flip = y + h + 4 * h > win.window_height ? 1 : 0;
    l.menu_x = x;
    l.menu_y = y;
    l.menu_w = w;
    l.menu_button_h = h;
    l.menu_item_w = w;
    l.menu_item_h = h;
    if (type == 0) {
        // A drop-down still closing gives its list up now.
        list_destroy(l.menu_list);
        l.menu_list = list_init(name);
        l.menu_amount = list_size(l.menu_list);
    }
    const double room = l.menu_flip ? l.menu_y : win.window_height - (l.menu_y + l.menu_button_h);
    // Only whole rows count, in nine tenths of the room: 392 pixels at 28 a row give 12.6, so 12.
    // A row height of 0 gives no rows instead of a division by zero.
    l.menu_show_amount = l.menu_item_h > 0 ? int(std::max(0.0, std::floor(room * 0.9 / l.menu_item_h))) : 0;
    menu_focus_selected();
}

int menu_focus_selected() {
    ListState& l = *app_lists();
    Scrollbar* sb = rec<Scrollbar>(l.menu_scroll);
    if (!sb) return 0;
    for (int i = 0, n = list_size(l.menu_list); i < n; ++i) {
        // When several rows hold the value, the first one wins.
        if (!same_value(list_row(l.menu_list, i)->value, l.menu_value)) continue;
        // The clamp keeps the last page full: with 20 rows and 8 shown, row 10 starts the view at
        // 6, while row 18 would start it at 14 and is held at 12.
        const double first = std::clamp(double(i - l.menu_show_amount / 2), 0.0,
                                        double(std::max(0, l.menu_amount - l.menu_show_amount)));
        const double per_line = l.menu_item_w > 0 ? std::max(1.0, std::floor(l.menu_w / l.menu_item_w)) : 1;
        sb->value = sb->value_goal = std::floor(first / per_line) * l.menu_item_h;
        return 0;
    }
    // The scroll is shared by every drop-down: one left far down by a longer list would start
    // this one past its end.
    sb->value = sb->value_goal = 0;
    return 0;
}

bool menu_slide(double& ani, std::string& ani_type) {
    if (ani_type == "hide") {
        ani -= slide_step * delta;
        if (ani > 0) return false;
        ani = 0;
        return true;
    }
    if (ani_type == "show") {
        ani += slide_step * delta;
        if (ani >= 1) {
            ani = 1;
            ani_type.clear();
        }
    }
    return false;
}

int menu_draw() {
    ListState& l = *app_lists();
    WindowState& win = *app_window();

    // menu_ani_type stays "hide" after closing, so this branch runs again in the frames that
    // follow, with menu_list already noone, until menu_open sets "show".
    if (menu_slide(l.menu_ani, l.menu_ani_type)) {
        l.menu_name.clear();
        list_destroy(l.menu_list);
        l.menu_list = noone;
        return 0;
    }
    if (l.menu_name.empty()) return 0;

    const double e = ease(l.menu_ani_type == "show" ? "easeoutexpo" : "easeinexpo", l.menu_ani);
    const double h = e * std::min(l.menu_amount, l.menu_show_amount) * l.menu_item_h;
    const bool up = l.menu_flip == 1;
    // An upward list keeps its bottom edge on the button's top, so its y moves as h grows.
    const double y = up ? l.menu_y - h : l.menu_y + l.menu_button_h;
    const double x = l.menu_x, w = l.menu_w;

    // The shadow falls round the drop-down and its button together. It goes first: its image
    // darkens a band inside its box, which the drop-down's own box then covers.
    draw_dropshadow(x - 1, (up ? y : y - l.menu_button_h) - 1, w + 2, h + l.menu_button_h + 2, c_black, e);
    // The outline stays open on the side of the button.
    if (h > 2) draw_outline(x, up ? y : y + 2, w, h - 2, 1, c_border, a_border);
    draw_box(x, y, w, h, false, c_background, 1);
    const double edge = up ? y + h : y;
    draw_line_ext(x, edge, x + w, edge, c_overlay, a_overlay);

    win.content_x = x;
    win.content_y = y;
    win.content_width = w;
    win.content_height = h;
    // The menu's own claim is lifted while its scrollbar and rows are handled. The end of the
    // function puts it back only if nothing else claimed window_busy meanwhile and the menu is not
    // closing.
    if (win.window_busy == "menu") win.window_busy.clear();
    win.content_mouseon = app_mouse_box(x, y, w, h);

    Scrollbar* sb = rec<Scrollbar>(l.menu_scroll);
    double needed = 0;
    if (sb) {
        // While the list slides, the scrollbar counts as not needed, so the rows take the full
        // width and no strip is kept from the release test below.
        if (!l.menu_ani_type.empty()) {
            sb->needed = 0;
        } else {
            if (sb->needed == 1 && win.content_mouseon) win.window_scroll_focus = ScrollbarIdText(sb->id).view();
            sb->snap_value = l.menu_item_h;
            scrollbar_draw(sb->id, 0, x + w - 9, y, h, l.menu_amount * l.menu_item_h);
        }
        needed = sb->needed;
    }

    draw_set_font(app_fonts()->font_value);
    int hovered = noone;
    if (l.menu_type == 0 && l.menu_item_h > 0) {
        // The view starts on a whole row whatever the scroll value: 80 pixels at 28 a row is 2.86,
        // so row 3 is drawn at the top.
        const int first = std::max(0, int(round_even((sb ? sb->value : 0) / l.menu_item_h)));
        for (int i = first; i < l.menu_amount; ++i) {
            const double row_y = y + (i - first) * l.menu_item_h;
            // A row is drawn only once it fits the current height, so rows appear one by one
            // during the slide.
            if (real_greater(row_y + l.menu_item_h, y + h)) break;
            ListItem* row = list_row(l.menu_list, i);
            if (!row) break;
            const int id = row->id;
            draw_list_item(id, x, row_y, w - 12 * needed, l.menu_item_h, same_value(row->value, l.menu_value), 8);
            // The record is looked up again by id because draw_list_item may have run the row's
            // script, and that script may have removed the row.
            if (const ListItem* drawn = rec<ListItem>(id); drawn && drawn->hover) hovered = id;
        }
    }

    // A release on the scrollbar strip leaves the menu open; one anywhere else closes it, also
    // outside the list.
    if (win.mouse_left_released && !app_mouse_box(x + w - 12, y, 12 * needed, h)) {
        l.menu_ani = 1;
        l.menu_ani_type = "hide";
        win.window_busy.clear();
        if (const ListItem* row = rec<ListItem>(hovered)) {
            // A picked row closes from 2 instead of 1, which takes about twice as many steps.
            l.menu_ani = 2;
            l.menu_value = row->value;
            // A row with a script of its own ran it as it was drawn.
            if (row->script < 1) script_execute(l.menu_script, {l.menu_value});
            app_mouse_clear();
        }
    }

    if (win.window_busy.empty() && l.menu_ani_type != "hide") win.window_busy = "menu";
    return 0;
}
