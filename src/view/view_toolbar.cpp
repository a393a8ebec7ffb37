/*
 * Draws the two floating bars of the modelling mode, one to add elements and choose a tool, the
 * other to switch snapping and set its size. Both start with bar_open, which puts the shared panel
 * cursor inside the bar, sets the fade goal and leaves the bar's alpha as the draw alpha; the
 * buttons then go through the view_toolbar_widgets hooks while the cursor moves along. A tip's
 * shortcut is set before its button, and shortcut and draw alpha are reset before a bar is left,
 * as later drawing shares them.
 */
#include "view/view_toolbar.h"

#include <iterator>

#include "bridge/window_state.h"
#include "model/element_values.h"
#include "render/widget_drawing.h"
#include "runtime/draw.h"
#include "runtime/hook.h"
#include "runtime/records.h"
#include "runtime/scripts.h"
#include "settings/panel_state.h"
#include "settings/settings_defaults.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "view/icons.h"
#include "view/mouse_box.h"
#include "view/view.h"
#include "view/view_state.h"

namespace {

// button_step is the 28 of a button plus a gap of 4.
constexpr double button_size = 28, button_step = 32, bar_inset = 4, divider_step = 4, fade_margin = 80;
constexpr double alpha_dim = 0.25, snap_field_gap = 38, snap_field_width = 64;

// The actions of the floor above, registered by name before the interface starts.
const ScriptByName action_element_create{"action_element_create"}, action_setting_snap{"action_setting_snap"},
    action_setting_snap_size{"action_setting_snap_size"};

void element_create_script(int kind) { script_execute(action_element_create, {kind}); }

// True on a click. The add and tool buttons pass noone as script and act on the result themselves;
// the snap button passes its action and ignores the result.
bool button_icon(std::string_view name, double x, double y, bool active, int icon, int script, std::string_view tip) {
    return hook_call(view_toolbar_widgets.button_icon, "view_toolbar_widgets.button_icon", name, x, y, button_size,
                     button_size, active, icon, script, false, tip);
}

// Has to run before the button whose tip shows the shortcut; a key of -1 stands for no shortcut.
void tip_shortcut(double key, bool control) {
    hook_call(view_toolbar_widgets.tip_set_shortcut, "view_toolbar_widgets.tip_set_shortcut", key, control);
}

struct AddButton {
    const char* key;
    int icon;
    int kind;
};
// The table's order is the order on the bar, and key serves as both the button's name and its tip.
constexpr AddButton add_buttons[] = {
    {"toolsetaddpart", icon_add_part, el_type_part},
    {"toolsetaddblock", icon_add_block, el_type_block},
    {"toolsetaddplane", icon_add_plane, el_type_plane},
    {"toolsetaddplane3d", icon_add_plane_3d, el_type_plane_3d},
};

// The shortcuts are pointers to settings members, read at each draw, so a changed key binding
// shows in the tip without touching this table.
struct ToolButton {
    const char* key;
    int icon;
    int tool;
    double SettingsState::*shortcut;
    bool SettingsState::*shortcut_control;
};
constexpr ToolButton tool_buttons[] = {
    {"toolsettoolselect", icon_tool_select, tool_select, &SettingsState::setting_key_tool_select,
     &SettingsState::setting_key_tool_select_control},
    {"toolsettoolpivot", icon_tool_pivot, tool_pivot, &SettingsState::setting_key_tool_pivot,
     &SettingsState::setting_key_tool_pivot_control},
    {"toolsettoolmove", icon_tool_move, tool_move, &SettingsState::setting_key_tool_move,
     &SettingsState::setting_key_tool_move_control},
    {"toolsettoolrotate", icon_tool_rotate, tool_rotate, &SettingsState::setting_key_tool_rotate,
     &SettingsState::setting_key_tool_rotate_control},
    {"toolsettoolscale", icon_tool_scale, tool_scale, &SettingsState::setting_key_tool_scale,
     &SettingsState::setting_key_tool_scale_control},
    {"toolsettooltransform", icon_tool_transform, tool_transform, &SettingsState::setting_key_tool_transform,
     &SettingsState::setting_key_tool_transform_control},
};

// What both bars begin with: the cursor in the box, the pointer test, the fade goal, the bar's
// alpha and its background. False in the preview mode, where neither bar shows.
bool bar_open(double x, double y, double width, double height, double alpha, double& alpha_goal, bool lit) {
    WindowState& win = *app_window();
    // Leaves before any panel, window or draw state is changed, so a caller that gets false has
    // nothing to reset.
    if (win.program_mode != program_mode_modeling) return false;
    PanelState& p = *app_panels();
    p.dx = x;
    p.dy = y;
    p.dw = width;
    p.dh = height;
    const bool free = view_pointer_free();
    // Stricter than the fade test below: only the bar's own box counts, without the margin.
    win.content_mouseon = app_mouse_box(x, y, width, height) && free;
    // The bar brightens near the pointer even while a drag of the view owns the mouse.
    const bool near = app_mouse_box_busy(x - fade_margin, y - fade_margin, width + fade_margin * 2,
                                         height + fade_margin * 2, win.window_busy) &&
                      free;
    // A bar at x 100 and 36 wide brightens for a pointer between x 20 and 216. lit holds it bright
    // wherever the pointer is. Only the goal is written here; this draw still uses the alpha
    // passed in.
    alpha_goal = near || lit ? 1 : alpha_dim;

    // Stays in force after the return, so that the caller's buttons fade with the bar; the caller
    // sets it back to 1.
    draw_set_alpha(alpha);
    // Our shadow image is dark under the box's edge too, so it goes first; it takes no draw
    // alpha of its own, and a faded bar fades its shadow with it.
    draw_dropshadow(x, y, width, height, c_black, alpha);
    draw_box(x, y, width, height, false, c_background, 1);
    // Only the cursor moves in; dw and dh keep the full size of the bar, from which
    // view_toolbar_draw takes its direction.
    p.dx += bar_inset;
    p.dy += bar_inset;
    return true;
}

}  // namespace

// view_toolbar_draw calls through this pointer without a null test, so a replacement must be a
// real function.
void (*view_toolbar_element_create)(int kind) = &element_create_script;
ViewToolbarWidgets view_toolbar_widgets;

void view_toolbar_draw(double x, double y, double width, double height) {
    ViewState& v = *app_view();
    if (!bar_open(x, y, width, height, v.toolset_alpha, v.toolset_alpha_goal, false)) return;
    PanelState& p = *app_panels();
    WindowState& win = *app_window();
    const SettingsState& s = *app_settings();
    p.dx_start = x;
    p.dy_start = y;
    // Beside an upright bar the tips go to the right. The flag is shared panel state, hence the
    // reset at the end.
    if (height > width) p.tip_force_right = true;
    const bool across = p.dw > p.dh;
    // The conditional yields the cursor member itself, so the step is added to dx on a lying bar
    // and to dy on an upright one.
    auto advance = [&](double by) { (across ? p.dx : p.dy) += by; };

    for (const AddButton& b : add_buttons) {
        if (button_icon(b.key, p.dx, p.dy, false, b.icon, noone, b.key)) view_toolbar_element_create(b.kind);
        advance(button_step);
    }

    // The divider stands across the bar's direction: 1 by 28 on a lying bar, 28 by 1 on an upright
    // one.
    draw_box(p.dx, p.dy, across ? 1 : button_size, across ? button_size : 1, false, c_border, a_border);
    advance(divider_step);

    // A click changes tool_selected in the middle of the loop, so buttons drawn before it keep
    // their old look until the next draw.
    for (std::size_t i = 0; i < std::size(tool_buttons); ++i) {
        const ToolButton& t = tool_buttons[i];
        tip_shortcut(s.*t.shortcut, s.*t.shortcut_control);
        // A tool is chosen, never switched off: a click on the active one keeps it.
        if (button_icon(t.key, p.dx, p.dy, win.tool_selected == t.tool, t.icon, noone, t.key))
            win.tool_selected = t.tool;
        // No step after the last button. Four add buttons take 128, the divider 4 and the six
        // tools 5 * 32 + 28 = 188, so the row is 320 long, or 328 with the inset at both ends.
        if (i + 1 < std::size(tool_buttons)) advance(button_step);
    }

    draw_set_alpha(1);
    tip_shortcut(-1, false);
    p.tip_force_right = false;
}

// Laid out from left to right whatever the box's proportions, as only dx moves. While snapping is
// on the bar is passed as lit and its goal stays at full opacity.
void view_toolbar_snap_draw(double x, double y, double width, double height) {
    ViewState& v = *app_view();
    const SettingsState& s = *app_settings();
    if (!bar_open(x, y, width, height, v.toolset_snap_alpha, v.toolset_snap_alpha_goal, s.setting_snap)) return;
    PanelState& p = *app_panels();

    tip_shortcut(s.setting_key_snap, s.setting_key_snap_control);
    button_icon("toolsetsnap", p.dx, p.dy, s.setting_snap, icon_snap, action_setting_snap,
                s.setting_snap ? "tooltipsnapdisable" : "tooltipsnapenable");
    tip_shortcut(-1, false);
    // The 28 of the button and a gap of 10; the field then ends 4 + 38 + 64 = 106 from the bar's
    // left edge.
    p.dx += snap_field_gap;

    hook_call(view_toolbar_widgets.textfield_num, "view_toolbar_widgets.textfield_num", "toolsetsnapsize", p.dx, p.dy,
              snap_field_width, s.setting_snap_size, 0.01, snap_size_min, snap_size_max, 1, snap_size_min,
              v.tbx_snap_size, int(action_setting_snap_size), !s.setting_snap);
    draw_set_alpha(1);
}
