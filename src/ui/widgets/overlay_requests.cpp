/*
 * Turns calls made by widgets while they draw into requests held in shared state: the tooltip to
 * show, the context menu to open, the popup to close. tip_set tests the setting and the mouse,
 * then reuses the last layout or runs tip_layout and tip_place, in that order because placing
 * needs the measured size. The context_menu_area overloads share open_menu, which on a right
 * release records the name, the value and the mouse position and marks the window busy. Shortcut,
 * wrapping and side options are read from the panel state, so they must be set before tip_set.
 */
#include "ui/widgets/overlay_requests.h"

#include <cmath>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "model/selection.h"
#include "runtime/fonts.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/text_drawing.h"
#include "settings/panel_state.h"
#include "settings/settings_state.h"
#include "util/strings.h"
#include "view/interface_fonts.h"
#include "view/list_state.h"
#include "view/mouse_box.h"

namespace {

// Whether the tip shows the layout made last: the same text at the same place, with the same
// shortcut line and wrapping (a shortcut line makes tip_text differ from the text given).
bool tip_laid_out(const PanelState& s, std::string_view text, double x, double y) {
    return !s.tip_text.empty() && real_equal(s.tip_box_x, x) && real_equal(s.tip_box_y, y) && s.tip_source == text &&
           s.tip_source_shortcut_key == s.tip_shortcut_key &&
           s.tip_source_shortcut_control == s.tip_shortcut_control && s.tip_source_wrap == s.tip_wrap;
}

// Stores the inputs beside the result, so that tip_laid_out can compare the next request with them
// and skip the measuring while they stay the same.
void tip_layout(PanelState& s, std::string_view text) {
    s.tip_source = text;
    s.tip_source_shortcut_key = s.tip_shortcut_key;
    s.tip_source_shortcut_control = s.tip_shortcut_control;
    s.tip_source_wrap = s.tip_wrap;
    s.tip_text = text;
    // A key of -1 stands for no shortcut line.
    s.tip_shortcut_draw = s.tip_shortcut_key != -1;
    if (s.tip_shortcut_draw) {
        s.tip_text += '\n';
        s.tip_text += text_get("tooltipshortcut", text_control_name(s.tip_shortcut_key, s.tip_shortcut_control));
    }
    draw_set_font(app_fonts()->font_caption);
    s.tip_text_wrap = s.tip_wrap ? string_wrap(s.tip_text, 200) : s.tip_text;
    s.tip_text_array = string_line_array(s.tip_text_wrap);
    const double lines = double(s.tip_text_array.size());
    // Each line takes 8 pixels, with 7 between lines and 16 of padding in all: two lines give 7 +
    // 16 + 16 = 39.
    s.tip_h = 7 * (lines - 1) + 8 * lines + 16;
    s.tip_w = string_width(s.tip_text_wrap) + 16;
}

// Below the control and centred on it, shifted at the window's left and right edges, above it
// near the bottom edge; or right of it when the caller forces that.
void tip_place(PanelState& s, double x, double y, double w, double h) {
    const WindowState& win = *app_window();
    if (!s.tip_force_right) {
        s.tip_right = false;
        s.tip_x = x + w / 2 - std::ceil(s.tip_w / 2);
        s.tip_y = y + h + 6;
        s.tip_arrow_x = x + w / 2;
        s.tip_arrow_y = s.tip_y;
        s.tip_arrow_yscale = 1;
        // The shift leaves the arrow 8 pixels inside the tip's edge. With width 100 and the
        // control's centre at 20, the tip starts at -30 and moves by 42 to 12, while the arrow
        // stays at 20. The right edge mirrors this.
        if (s.tip_x < 0) s.tip_x += s.tip_w / 2 - 8;
        if (s.tip_x + s.tip_w > win.window_width) s.tip_x -= s.tip_w / 2 - 8;
        if (s.tip_y + s.tip_h > win.window_height) {
            s.tip_y = y - 6 - s.tip_h;
            s.tip_arrow_y = y - 6;
            s.tip_arrow_yscale = -1;
        }
        // Moves tip and arrow further from the control on whichever side they are: 6 + 8 = 14
        // pixels in all, the same distance as in the forced right case.
        const double gap = s.tip_arrow_yscale == 1 ? 8 : -8;
        s.tip_y += gap;
        s.tip_arrow_y += gap;
    } else {
        s.tip_right = true;
        s.tip_arrow_x = x + w + 14;
        s.tip_arrow_y = y + std::floor(h / 2);
        s.tip_arrow_yscale = 1;
        s.tip_x = x + w + 14;
        s.tip_y = y + std::floor(h / 2 - s.tip_h / 2);
    }
    // Rounded down only at the end, so the centring above works with the exact size.
    s.tip_x = std::floor(s.tip_x);
    s.tip_y = std::floor(s.tip_y);
    s.tip_w = std::floor(s.tip_w);
    s.tip_h = std::floor(s.tip_h);
}


bool open_menu(double x, double y, double w, double h, std::string_view name, bool with_value, const Value& value,
               int type, int script, const Value& default_value) {
    WindowState& win = *app_window();
    // Reports true only in the frame of the right release inside the box, so callers can do their
    // extra setup on that result.
    if (!app_mouse_box(x, y, w, h) || !win.mouse_right_released) return false;
    ListState& l = *app_lists();
    // The open menu is forgotten at once; its levels go when the new one is built.
    if (!l.context_menu_name.empty()) {
        win.context_menu_value = noone;
        l.context_menu_mouseon = false;
        l.context_menu_mouseon_level = 0;
    }
    l.context_menu_name = name;
    win.context_menu_copy_axis_edit = axis_edit;
    win.window_busy = "contextmenu";
    if (with_value) {
        win.context_menu_value = value;
        win.context_menu_value_type = type;
        win.context_menu_value_script = script;
        win.context_menu_value_default = default_value;
        // Reset for each menu with a value; a caller whose value has a Control flag must set it
        // after this returns true, or it would be overwritten here.
        win.context_menu_value_control = noone;
        // Practically no limits and no snapping, for callers that give no range.
        win.context_menu_value_min = -1e300;
        win.context_menu_value_max = 1e300;
        win.context_menu_value_snap = 0;
    }
    l.context_menu_opening = true;
    l.context_menu_open_x = mouse_x;
    l.context_menu_open_y = mouse_y;
    l.context_menu_open_category = l.context_menu_copy_category;
    return true;
}


}  // namespace

bool context_menu_area(double x, double y, double w, double h, std::string_view name) {
    return open_menu(x, y, w, h, name, false, noone, 0, noone, noone);
}

bool context_menu_area(double x, double y, double w, double h, std::string_view name, const Value& value, int type,
                       int script, const Value& default_value) {
    return open_menu(x, y, w, h, name, true, value, type, script, default_value);
}

bool context_menu_area(double x, double y, double w, double h, std::string_view name, const Value& value, int type,
                       int script, const Value& default_value, double min, double max, double snap_step) {
    if (!open_menu(x, y, w, h, name, true, value, type, script, default_value)) return false;
    WindowState& win = *app_window();
    // Written after open_menu, which has just filled these three with its defaults.
    win.context_menu_value_min = min;
    win.context_menu_value_max = max;
    win.context_menu_value_snap = snap_step;
    return true;
}

void tip_set(std::string_view text, double x, double y, double w, double h, bool hover_test) {
    if (text.empty()) return;
    PanelState& s = *app_panels();
    // Without hover_test the caller vouches for the hover, and only the setting can hold the tip
    // back.
    const bool counts = app_settings()->setting_tip_show &&
                        (!hover_test || (app_mouse_box(x, y, w, h) && app_window()->content_mouseon));
    if (counts) {
        if (!tip_laid_out(s, text, x, y)) {
            tip_layout(s, text);
            tip_place(s, x, y, w, h);
        }
        s.tip_show = true;
        // Stored after the comparison above, which needs the place of the previous tip.
        s.tip_box_x = x;
        s.tip_box_y = y;
    }
    // Wrapping is turned off for one tip at a time: it comes back on here even when the tip was
    // not shown, though not after an empty text.
    s.tip_wrap = true;
}

// Must come before the tip_set it is meant for; tip_set reads both fields and does not clear them.
void tip_set_shortcut(double key, bool control) {
    PanelState& s = *app_panels();
    s.tip_shortcut_key = key;
    s.tip_shortcut_control = control;
}

// Frees the window and its focus at once, while the popup's closing animation is only requested
// here.
void popup_close() {
    WindowState& w = *app_window();
    w.window_busy.clear();
    w.window_focus.clear();
    app_panels()->popup_ani_type = "hide";
    app_mouse_clear();
}

bool context_menu_under_mouse() {
    const ListState& l = *app_lists();
    for (int i = 0; i < l.context_menu_box_count; ++i) {
        const auto& [x, y, w, h] = l.context_menu_boxes[std::size_t(i)];
        // The right and bottom edges are outside, so boxes that touch do not overlap: x 10 with
        // width 20 covers 10 up to but not including 30.
        if (mouse_x >= x && mouse_x < x + w && mouse_y >= y && mouse_y < y + h) return true;
    }
    return false;
}
