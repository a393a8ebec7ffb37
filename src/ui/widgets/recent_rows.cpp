#include "ui/widgets/recent_rows.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bridge/file_lib.h"
#include "bridge/messages.h"
#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "model/model_files.h"
#include "render/widget_drawing.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/control_trace.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/maths.h"
#include "runtime/records.h"
#include "runtime/scripts.h"
#include "runtime/text_drawing.h"
#include "runtime/value_text.h"
#include "settings/panel_state.h"
#include "settings/recent_models.h"
#include "settings/recent_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/scrollbar.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/label.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "util/scalars.h"
#include "util/strings.h"
#include "view/icons.h"
#include "view/interface_fonts.h"
#include "view/list_state.h"
#include "view/mouse_box.h"

namespace {

// The recent actions lie above the interface; they are run by their names.
const ScriptByName action_recent_pin{"action_recent_pin"}, action_recent_remove{"action_recent_remove"},
    action_recent_sort_filename{"action_recent_sort_filename"}, action_recent_sort_date{"action_recent_sort_date"};

constexpr double row_height = 44;

// Names built every frame, kept with their capacity.
std::string pin_name, row_key;

// The texts of the rows in view, by their place on screen: cut to their columns and with the
// date in words, they are made again only when the place shows another entry, a column changes
// width, the date's words would change or the language does, so idle frames make none.
struct RowTexts {
    int entry = noone;
    double last_opened = 0, name_width = -1, date_width = -1;
    RecentTime when;
    int language = -1;
    std::string file, name, date;  // the whole file name, and the cut texts
};
std::vector<RowTexts> row_texts[2];  // the "simple" form's, the "list" form's

// The text on one line cut to width in font_value, with the cut mark when it does not fit.
std::string cut(std::string_view text, double width, int font) {
    static std::string buffer;
    draw_set_font(font);
    return std::string(string_limit_line_font(text, width, font, buffer));
}

const RowTexts& texts_of(std::size_t slot, const Recent& entry, double name_width, double date_width) {
    std::vector<RowTexts>& form = row_texts[date_width < 0 ? 0 : 1];
    if (slot >= form.size()) form.resize(slot + 1);
    RowTexts& t = form[slot];
    const RecentTime when = date_width < 0 ? RecentTime{} : recent_time_of(entry.last_opened);
    if (t.entry == entry.id && t.last_opened == entry.last_opened && t.when == when && t.language == language_serial &&
        t.name_width == name_width && t.date_width == date_width)
        return t;
    const int font = app_fonts()->font_value;
    // The name as the title and the sort take it: a backslash is part of a Linux file name.
    std::string file = filename_name(entry.filename);
    std::string name = cut(file, name_width, font);
    t = {entry.id, entry.last_opened, name_width, date_width, when, language_serial, std::move(file), std::move(name),
         date_width < 0 ? std::string() : cut(recent_time_string(entry.last_opened), date_width, font)};
    return t;
}

struct Columns {
    double name_x, date_x, width;
};

// One row of an entry. Returns true when the row was clicked and its model is opening.
bool recent_row(const Recent& entry, std::size_t slot, double x, double row_y, double w, bool list,
                const Columns& cols) {
    const WindowState& win = *app_window();
    const PanelState& panels = *app_panels();
    const RowTexts& t = list ? texts_of(slot, entry, cols.width, cols.width) : texts_of(slot, entry, w - 76, -1);
    control_trace(t.file, x, row_y, w, row_height);
    const bool under = app_mouse_box(x, row_y, w, row_height) && !panels.popup_mouseon && !panels.snackbar_mouseon &&
                       !app_lists()->context_menu_mouseon;
    bool hover = under;

    double button_x = x + w - 8 - 28;
    if (under) {
        if (draw_button_icon("recentdelete", button_x, row_y + 8, 28, 28, false, icon_delete, noone, false,
                             "tooltipremove"))
            script_execute(action_recent_remove, {entry.id});
        if (app_mouse_box(button_x, row_y + 8, 28, 28)) hover = false;
    }
    button_x -= 28;
    if (list && (under || entry.pinned)) {
        pin_name.assign("recentpin");
        pin_name.append(entry.filename);
        if (draw_button_icon(pin_name, button_x, row_y + 8, 28, 28, entry.pinned, icon_pin, noone, false,
                             "tooltippin"))
            script_execute(action_recent_pin, {entry.id});
        if (app_mouse_box(button_x, row_y + 8, 28, 28)) hover = false;
    }

    const int font = app_fonts()->font_value;
    const double text_y = row_y + 22;
    if (list) {
        draw_label_literal(t.name, cols.name_x, text_y, fa_left, fa_middle, c_text_main, a_text_main, font);
        draw_label(t.date, cols.date_x, text_y, fa_left, fa_middle, c_text_secondary, a_text_secondary, font);
    } else {
        draw_label_literal(t.name, x + 12, text_y, fa_left, fa_middle, c_text_main, a_text_main, font);
    }
    draw_box(x + 4, row_y + 43, w - 8, 1, false, c_overlay, a_overlay);

    char id[32];
    row_key.assign("recent");
    row_key.append(id, string_write(entry.id, id, sizeof id));
    const bool press = hover && win.mouse_left;
    microani_set(row_key, noone, hover, press, false);
    draw_box(x, row_y, w, row_height, false, c_overlay, a_overlay * mcroani_arr[0]);
    draw_box_hover(x, row_y, w, row_height, mcroani_arr[0]);
    draw_box(x, row_y, w, row_height, false, c_accent_overlay, a_accent_overlay * mcroani_arr[2]);
    microani_update(hover, press, false);

    if (!hover) return false;
    widget_hand_cursor();
    if (!win.mouse_left_released) return false;
    const std::string file = entry.filename;  // the open may change the list
    if (!file_exists_lib(file)) {
        // Moved or deleted since: say so before anything else, and offer to take it off the list.
        if (question(text_get("questionrecentmissing", file))) script_execute(action_recent_remove, {entry.id});
        return true;
    }
    model_load(file);
    return true;
}

// The rows of list from index first, as many whole rows as fit above bottom.
bool recent_rows(int list, int first, double x, double row_y, double w, double bottom, bool list_form,
                 const Columns& cols) {
    const int amount = app_recent()->recent_list_amount;
    for (int i = first; i < amount; ++i) {
        if (row_y + row_height > bottom) break;
        if (const Recent* entry = rec<Recent>(ds_list_find_value(list, i)))
            if (recent_row(*entry, std::size_t(i - first), x, row_y, w, list_form, cols)) return true;
        row_y += row_height;
    }
    return false;
}

// A column title with its sort button, shown while the mouse is over the column's header or the
// list is sorted by it.
void sort_header(std::string_view title_key, std::string_view button, double x, double y, double w, bool sorted,
                 bool ascending, const ScriptByName& script) {
    const InterfaceFonts& fonts = *app_fonts();
    const std::string& title = text_get(title_key);
    draw_label(title, x, y + 14, fa_left, fa_middle, c_text_secondary, a_text_secondary, fonts.font_emphasis);
    if (!app_mouse_box(x, y, w, 28) && !sorted) return;
    if (draw_button_icon(button, x + string_width(title) + 12, y, 28, 28, sorted,
                         ascending ? icon_sort_ascending : icon_sort_descending))
        script_execute(script.id());  // looked up only when clicked
}

}  // namespace

void draw_recent(double x, double y, double w, double h, std::string_view mode) {
    RecentState& recent = *app_recent();
    if (mode.empty()) mode = recent.recent_display_mode;
    const double bottom = y + h;
    if (mode == "simple") {
        if (recent_rows(recent.recent_list, 0, x, y, w, bottom, false, {})) return;
    } else if (mode == "list") {
        int first = 0;
        if (Scrollbar* sb = rec<Scrollbar>(recent.recent_scrollbar)) {
            sb->snap_value = row_height;
            if (recent.recent_list_amount * row_height > h - 28) {
                app_window()->window_scroll_focus = ScrollbarIdText(sb->id).view();
                scrollbar_draw(sb->id, 0, x + w - 9, y + 28, h - 28, recent.recent_list_amount * row_height);
                first = int(snap(sb->value / row_height, 1));
                w -= 12;
            }
        }
        if (h < 28) return;
        Columns cols;
        cols.name_x = x + 12;
        cols.width = (w - 36) / 2;
        cols.date_x = cols.name_x + cols.width + 12;
        const int sort = recent.recent_sort_mode;
        sort_header("recentfilename", "recentfilenamesort", cols.name_x, y, cols.width,
                    sort == recent_sort_filename || sort == recent_sort_filename_reverse, sort == recent_sort_filename,
                    action_recent_sort_filename);
        sort_header("recentlastopened", "recentrecentsort", cols.date_x, y, cols.width,
                    sort == recent_sort_date || sort == recent_sort_date_reverse, sort == recent_sort_date,
                    action_recent_sort_date);
        if (recent_rows(recent.recent_list_display, first, x, y + 28, w, bottom, true, cols)) return;
    }
    if (recent.recent_list_update) {
        recent_update();
        recent.recent_list_update = false;
    }
}
