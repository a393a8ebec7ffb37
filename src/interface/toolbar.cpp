/*
 * Draws the bar along the top of the window and switches the program mode when one of its tabs is
 * pressed. toolbar_draw first stores the bar's area and hover state in WindowState, which the tabs
 * read, and then moves the shared cursor past the menu button, undo and redo, the centred tabs and
 * the button that belongs to the current mode. The tabs only set goals for the underline;
 * toolbar_draw draws it and eases it towards them.
 */
#include "interface/toolbar.h"

#include <algorithm>

#include "bridge/frame_clock.h"
#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "interface/interface_state.h"
#include "model/history_state.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "runtime/text_drawing.h"
#include "runtime/window.h"
#include "settings/panel_state.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "ui/panels/panel_draw.h"
#include "ui/panels/tooltip.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/label.h"
#include "ui/widgets/menu_button.h"
#include "ui/widgets/micro_animation.h"
#include "util/strings.h"
#include "view/icons.h"
#include "view/interface_fonts.h"
#include "view/mouse_box.h"

namespace {

// The actions live on the floor above; the buttons find them by name.
const ScriptByName action_toolbar_undo{"action_toolbar_undo"}, action_toolbar_redo{"action_toolbar_redo"},
    action_toolbar_program_mode{"action_toolbar_program_mode"},
    action_toolbar_show_uv_editor{"action_toolbar_show_uv_editor"},
    action_toolbar_preview_overlay{"action_toolbar_preview_overlay"};

constexpr double bar_height = toolbar_height, shadow_height = 5, icon_size = 28;

// The tab's width: its label in the button font with 8 pixels each side.
double tab_width(std::string_view name) { return string_width_font(text_get(name), app_fonts()->font_button) + 16; }

}  // namespace

// Relies on content_height and content_mouseon being set for the bar beforehand, and moves
// panels.dx past the tab for the next one. It returns true only on the press that asks for another
// mode.
bool draw_toolbar_button(std::string_view name, double x, double y, int mode, int current, int script) {
    WindowState& win = *app_window();
    PanelState& panels = *app_panels();
    InterfaceState& ui = *app_interface();
    const double w = tab_width(name), h = win.content_height;
    control_trace(name, x, y, w, h);

    const bool mouseon = app_mouse_box(x, y, w, h) && win.content_mouseon && win.window_busy.empty();
    // Stays true while the button is held and in the frame of its release, so it drives the
    // animation and not the mode change by itself.
    const bool clicking = mouseon && (win.mouse_left || win.mouse_left_released);
    const bool selected = current == mode;
    microani_set(name, script, mouseon, clicking, selected);
    if (mouseon) win.mouse_cursor = cr_handpoint;

    // Read after microani_set has prepared the values for this tab. s moves the label from the
    // secondary text colour to the full accent, and v fades in the box behind it.
    const double s = mcroani_arr[3], v = mcroani_arr[0];
    draw_box(x, y, w, h, false, c_accent_overlay, lerp(0.0, a_accent_overlay, v));
    draw_label(text_get(name), x + w / 2, y + 27, fa_center, fa_bottom, merge_color(c_text_secondary, c_accent, s),
               lerp(a_text_secondary, 1.0, s), app_fonts()->font_button);
    // The 16-pixel gap must match the one counted in the strip width in toolbar_draw, or the tabs
    // lose their centring.
    panels.dx += w + 16;
    microani_update(mouseon, clicking, selected);

    if (selected) {
        // A hovered tab is underlined over its full width. Otherwise the line shrinks by 8 pixels
        // on each side, which is exactly the label's width: a label of 84 makes a tab of 100 and a
        // line of 84.
        if (mouseon && !win.mouse_left) {
            ui.toolbar_line_x_goal = x;
            ui.toolbar_line_width_goal = w;
        } else {
            ui.toolbar_line_x_goal = x + 8;
            ui.toolbar_line_width_goal = w - 16;
        }
        // The first frame puts the underline in place instead of sliding it in from the left.
        if (!mouseon && ui.toolbar_line_x == 0) {
            ui.toolbar_line_x = ui.toolbar_line_x_goal;
            ui.toolbar_line_width = ui.toolbar_line_width_goal;
        }
    }

    // mouse_left_pressed narrows the held state to the frame of the press, so holding the button
    // runs the action once. A press on the mode already active does nothing.
    if (clicking && win.mouse_left_pressed && win.program_mode != mode) {
        script_execute(action_toolbar_program_mode, {mode});
        // This tab was not selected when the goals were set above, so they are pointed at it here.
        ui.toolbar_line_x_goal = x + 8;
        ui.toolbar_line_width_goal = w - 16;
        return true;
    }
    return false;
}

void toolbar_draw() {
    WindowState& win = *app_window();
    PanelState& panels = *app_panels();
    InterfaceState& ui = *app_interface();
    const HistoryState& history = *app_history();
    const SettingsState& settings = *app_settings();
    const double x = 0, y = 0, w = win.window_width, h = bar_height;

    win.content_x = x;
    win.content_y = y;
    win.content_width = w;
    win.content_height = h;
    // Other layers over the panels block hovering for the whole bar, even with the mouse inside
    // its rectangle.
    win.content_mouseon = app_mouse_box(x, y, w, h) && nothing_above_panels();
    panels.dx = x + 4;
    panels.dy = y;

    draw_box(x, y, w, h, false, c_background, 1);
    draw_gradient(x, y + h, w, shadow_height, c_black, 0.1, 0.1, 0, 0);

    draw_menu_button(panels.dx, panels.dy, h, h);
    panels.dx += h + 4;
    // Only the icon buttons use this offset; the tabs are drawn from y because they fill the bar's
    // height.
    panels.dy += 4;

    // The position counts back from the newest step. With 5 steps held, position 0 allows only
    // undo and position 5 only redo; with an empty history both are disabled.
    draw_button_icon("toolbarundo", panels.dx, panels.dy, icon_size, icon_size, false, icon_undo, action_toolbar_undo,
                     history.history_pos == history.history_amount, "tooltipundo");
    panels.dx += 32;
    draw_button_icon("toolbarredo", panels.dx, panels.dy, icon_size, icon_size, false, icon_redo, action_toolbar_redo,
                     history.history_pos == 0, "tooltipredo");

    draw_set_font(app_fonts()->font_button);
    // Counts a gap after each tab, the last one included, just as draw_toolbar_button advances.
    // Tabs of 100 and 90 give 222, so in a window 1280 wide the strip starts at 640 - 111 = 529.
    const double strip = tab_width("toolbarmodeling") + 16 + tab_width("toolbarpreview") + 16;
    panels.dx = round_even(x + w / 2 - strip / 2);
    // Read once, so both tabs are drawn against the same mode even if a press on the first one
    // changes it.
    const int mode = win.program_mode;
    draw_toolbar_button("toolbarmodeling", panels.dx, y, program_mode_modeling, mode, noone);
    draw_toolbar_button("toolbarpreview", panels.dx, y, program_mode_preview, mode, noone);

    // Drawn where the last frame's easing left it; the tabs have already set this frame's goals.
    draw_box(ui.toolbar_line_x, y + h - 2, ui.toolbar_line_width, 2, false, c_accent, 1);
    // The divisor never drops below 1, so the line cannot overshoot. At a delta of 1 it covers a
    // third of the remaining way in a frame, and from 3 upwards it lands on the goal at once.
    const double divide = std::max(1.0, 3 / delta);
    ui.toolbar_line_x += (ui.toolbar_line_x_goal - ui.toolbar_line_x) / divide;
    ui.toolbar_line_width += (ui.toolbar_line_width_goal - ui.toolbar_line_width) / divide;

    // The 28-pixel button ends 4 pixels before the window's right edge.
    panels.dx = w - 32;
    // The mode is read again here, so the button already follows a change made by the tabs in this
    // frame.
    if (win.program_mode == program_mode_modeling) {
        const bool shown = settings.setting_show_uv_editor;
        // The shortcut is shared tooltip state: it is set just before its button and cleared right
        // after, so that the tooltips of later buttons do not show it.
        tip_set_shortcut(settings.setting_key_uv_editor, settings.setting_key_uv_editor_control);
        draw_button_icon("toolbaruveditor", panels.dx, panels.dy, icon_size, icon_size, shown, icon_uv_editor,
                         action_toolbar_show_uv_editor, false, shown ? "tooltipuveditorhide" : "tooltipuveditorshow");
        tip_set_shortcut(-1, false);
    } else if (win.program_mode == program_mode_preview) {
        const bool shown = settings.setting_preview_overlay;
        draw_button_icon("toolbaroverlay", panels.dx, panels.dy, icon_size, icon_size, shown, icon_overlay,
                         action_toolbar_preview_overlay, false, shown ? "tooltipoverlayhide" : "tooltipoverlayshow");
    }
}
