#include "ui/lists/context_menu.h"

#include <algorithm>
#include <vector>

#include "bridge/window_state.h"
#include "model/selection.h"
#include "render/widget_drawing.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/lists/list.h"
#include "ui/lists/list_catalogue.h"
#include "ui/lists/list_item_draw.h"
#include "view/list_state.h"
#include "view/mouse_box.h"

namespace {

constexpr double menu_row_h = 28, margin = 4, divider_gap = 8, hover_full = 15;

ContextMenuLevel* level_at(int index) {
    return rec<ContextMenuLevel>(ds_list_find_value(app_lists()->context_menu_level, index));
}

// Closes the further level that the row opened.
void close_further_level(ListItem& item) {
    ListState& l = *app_lists();
    item.context_menu_active = false;
    l.context_menu_mouseon_level = 0;
    for (int i = l.context_menu_level_amount - 1; i >= 0; --i) {
        ContextMenuLevel* level = level_at(i);
        if (!level || level->level <= 0 || level->name != item.context_menu_name) continue;
        ds_list_delete(l.context_menu_level, i);
        l.context_menu_level_amount -= 1;
        list_destroy(level->level_list);
        instance_destroy(level->id);
    }
}

// The rows that open a further level count the time the mouse rests on them. Only the open
// levels' rows can name a further level, so only they are walked; a level may open or close on
// the way, so every step looks its records up again.
void hover_times() {
    ListState& l = *app_lists();
    const double step = 60.0 / room_speed;
    for (int li = 0; li < l.context_menu_level_amount; ++li) {
        const ContextMenuLevel* level = level_at(li);
        if (!level) continue;
        const int list = level->level_list;
        for (int i = 0; i < list_size(list); ++i) {
            ListItem* item = list_row(list, i);
            if (!item || item->context_menu_name.empty() || item->disabled) continue;
            // While the mouse is on the row's own further level, its time stays where it is.
            const ContextMenuLevel* further = level_at(1);
            if (l.context_menu_mouseon_level > 0 && further && further->name == item->context_menu_name) continue;
            item->hovertime += item->id == l.context_menu_mouseon_item ? step : -step;
            item->hovertime = std::clamp(item->hovertime, 0.0, hover_full);
            if (!item->context_menu_active && real_equal(item->hovertime, hover_full)) {
                item->context_menu_active = true;
                context_menu_add_level(item->context_menu_name, item->draw_x, item->draw_y);
            } else if (item->context_menu_active && real_equal(item->hovertime, 0)) {
                close_further_level(*item);
            }
        }
    }
}

// Destroys the open levels, keeping the menu's name and value.
void destroy_levels() {
    ListState& l = *app_lists();
    l.context_menu_level_amount = 0;
    ds_list_clear(l.context_menu_level);
    with_all<ContextMenuLevel>([](ContextMenuLevel& level) {
        list_destroy(level.level_list);
        instance_destroy(level.id);
    });
}

// Builds the first level of the menu a right click asked for, in place of any open one.
void open_first_level() {
    ListState& l = *app_lists();
    l.context_menu_opening = false;
    destroy_levels();
    const int font = draw_get_font();
    // The catalogue builds the list as the control that was right-clicked saw it.
    const int category = l.context_menu_copy_category;
    l.context_menu_copy_category = l.context_menu_open_category;
    context_menu_add_level(l.context_menu_name, l.context_menu_open_x, l.context_menu_open_y);
    l.context_menu_copy_category = category;
    // Building the list measures texts in other fonts.
    if (draw_get_font() != font) draw_set_font(font);
}

}  // namespace

RecordType context_menu_level_record_type() {
    return {"obj_context_menu_level", &record_make<ContextMenuLevel>, nullptr, nullptr};
}

int context_menu_add_level(std::string_view name, double x, double y) {
    ListState& l = *app_lists();
    const WindowState& win = *app_window();
    ContextMenuLevel* level = instance_new<ContextMenuLevel>();
    if (!level) return 0;
    level->name = name;
    level->level_list = list_init(name);
    level->level = l.context_menu_level_amount;
    level->level_x = x;
    level->level_y = y;
    const List* list = rec<List>(level->level_list);
    level->level_width = (list ? list->width : 0) + 8;
    const int rows = list_size(level->level_list);
    level->level_height = menu_row_h * rows + 2 * margin;
    for (int i = 0; i < rows; ++i)
        if (list_row(level->level_list, i)->divider) level->level_height += divider_gap;

    if (l.context_menu_level_amount > 0) {
        const ContextMenuLevel* first = level_at(0);
        const double first_width = first ? first->level_width : 0;
        if (level->level_x + level->level_width + first_width < win.window_width)
            level->level_x += first_width;
        else
            level->level_x -= level->level_width;
    }
    if (level->level_x + level->level_width > win.window_width) level->level_x = win.window_width - level->level_width;
    if (level->level_y + level->level_height > win.window_height)
        level->level_y = win.window_height - level->level_height;

    ds_list_add(l.context_menu_level, level->id);
    l.context_menu_level_amount += 1;
    return 0;
}

void context_menu_draw() {
    ListState& l = *app_lists();
    WindowState& win = *app_window();
    if (l.context_menu_opening && !l.context_menu_name.empty()) open_first_level();
    l.context_menu_box_count = 0;
    if (l.context_menu_level_amount == 0) return;
    if (win.window_busy == "contextmenu") win.window_busy.clear();
    l.context_menu_mouseon = false;
    l.context_menu_mouseon_item = noone;
    // The action acts on the axis of the field that was right-clicked.
    axis_edit = win.context_menu_copy_axis_edit;
    if (l.context_menu_mouseon_reset) {
        l.context_menu_mouseon_level = 0;
        l.context_menu_mouseon_reset = false;
    }
    // A chosen row runs its action here, with the menu's state still set.
    for (int i = 0; i < l.context_menu_level_amount; ++i) context_menu_draw_level(i);
    hover_times();

    const ListItem* item = rec<ListItem>(l.context_menu_mouseon_item);
    const bool press_away = (win.mouse_left_pressed || win.mouse_right_pressed) && !l.context_menu_mouseon;
    const bool release_away = win.mouse_left_released &&
                              (!l.context_menu_mouseon || (item && !item->disabled && item->context_menu_name.empty()));
    if (press_away || release_away) context_menu_close();
    // An action that took the mouse for itself keeps it.
    if (win.window_busy.empty() && !l.context_menu_name.empty()) win.window_busy = "contextmenu";
}

void context_menu_draw_level(int index) {
    ListState& l = *app_lists();
    WindowState& win = *app_window();
    PanelState& cursor = *app_panels();
    const ContextMenuLevel* level = level_at(index);
    if (!level) return;
    const int level_id = level->id, list = level->level_list;
    cursor.dx = win.content_x = level->level_x;
    cursor.dy = win.content_y = level->level_y;
    cursor.dw = win.content_width = level->level_width;
    cursor.dh = win.content_height = level->level_height;
    const double x = cursor.dx, w = cursor.dw;
    if (l.context_menu_box_count < int(l.context_menu_boxes.size()))
        l.context_menu_boxes[std::size_t(l.context_menu_box_count++)] = {x, cursor.dy, w, cursor.dh};
    win.content_mouseon = app_mouse_box(x, cursor.dy, w, cursor.dh) && index >= l.context_menu_mouseon_level;
    if (win.content_mouseon) {
        l.context_menu_mouseon = true;
        if (index > l.context_menu_mouseon_level) l.context_menu_mouseon_level = index;
    } else if (index >= l.context_menu_mouseon_level) {
        // The mouse left the deepest level: the next frame lets the levels below take it again.
        l.context_menu_mouseon_reset = true;
    }

    draw_dropshadow(x, cursor.dy, w, cursor.dh, c_black, 1);
    draw_outline(x, cursor.dy, w, cursor.dh, 1, c_border, a_border);
    draw_box(x, cursor.dy, w, cursor.dh, false, c_background, 1);

    cursor.dy += margin;
    for (int i = 0; i < list_size(list); ++i) {
        const ListItem* item = list_row(list, i);
        if (!item) break;
        const int id = item->id;
        if (item->divider) cursor.dy += divider_gap;
        const double row_y = cursor.dy + menu_row_h * i;
        // Found before the row runs its action: an action that takes the mouse for itself must
        // still count as the chosen row, so the menu closes.
        if (app_mouse_box(x, row_y, w, menu_row_h)) l.context_menu_mouseon_item = id;
        draw_list_item(id, x, row_y, w, menu_row_h, item->context_menu_active, 8);
        // The row's action may have closed the menu.
        if (!rec<ContextMenuLevel>(level_id)) break;
    }
}

void context_menu_close() {
    ListState& l = *app_lists();
    WindowState& win = *app_window();
    if (l.context_menu_name.empty()) return;
    l.context_menu_name.clear();
    l.context_menu_opening = false;
    win.context_menu_value = noone;
    if (win.window_busy == "contextmenu") win.window_busy.clear();
    l.context_menu_mouseon = false;
    l.context_menu_mouseon_level = 0;
    l.context_menu_box_count = 0;
    destroy_levels();
}
