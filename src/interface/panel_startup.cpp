/*
 * Creates the four docking panels from the stored sizes and sets the context menu to closed. The
 * panels are found later through panel_map, which leads from a location name to a panel id. The
 * settings must be loaded before this runs, because the sizes are copied here once.
 */
#include "interface/panel_startup.h"

#include <utility>

#include "bridge/window_state.h"
#include "runtime/containers.h"
#include "settings/panel_state.h"
#include "settings/settings_state.h"
#include "ui/panels/panels.h"
#include "ui/textbox/textbox_state.h"
#include "view/list_state.h"

void app_startup_interface_panels() {
    PanelState& p = *app_panels();
    const SettingsState& s = *app_settings();
    p.panel_map = ds_map_create();
    const std::pair<const char*, double> panels[] = {{"left", s.setting_panel_left_size},
                                                     {"right", s.setting_panel_right_size},
                                                     {"left_secondary", s.setting_panel_left_secondary_size},
                                                     {"right_secondary", s.setting_panel_right_secondary_size}};
    for (const auto& [location, size] : panels) {
        Panel* panel = instance_new<Panel>();
        // A panel that could not be made is skipped, so its location has no key in panel_map.
        if (!panel) continue;
        // A stored size below 1 counts as unset: 0 becomes 300, while 250 stays 250.
        panel->size = size < 1 ? 300 : size;
        panel->size_stored = true;
        panel->location = location;
        ds_map_add(p.panel_map, location, panel->id);
    }
    p.panel_area_x = p.panel_area_y = p.panel_area_width = p.panel_area_height = 0;
    p.panel_resize = noone;
    p.panel_resize_size = 0;
}

void app_startup_interface_context_menu() {
    WindowState& w = *app_window();
    ListState& l = *app_lists();
    TextboxState& t = *app_textbox();
    l.context_menu_name.clear();
    w.context_menu_value = noone;
    w.context_menu_copy = noone;
    w.context_menu_value_script = noone;
    l.context_menu_mouseon_item = noone;
    l.context_menu_copy_category = noone;
    w.context_menu_value_type = w.context_menu_copy_type = 0;
    w.context_menu_copy_axis_edit = 0;
    w.context_menu_value_default = 0;
    w.context_menu_value_control = noone;
    // The range starts practically unbounded, but with finite ends.
    w.context_menu_value_min = -1e300;
    w.context_menu_value_max = 1e300;
    w.context_menu_value_snap = 0;
    l.context_menu_level_amount = 0;
    l.context_menu_mouseon_level = 0;
    // The list is created anew on each call and its id replaces the old one, so this step should
    // run once.
    l.context_menu_level = ds_list_create();
    l.context_menu_mouseon = l.context_menu_mouseon_reset = false;
    t.context_menu_tbx_action = t.context_menu_tbx_cut = t.context_menu_tbx_copy = false;
    t.context_menu_tbx_paste = t.context_menu_tbx_select_all = false;
}
