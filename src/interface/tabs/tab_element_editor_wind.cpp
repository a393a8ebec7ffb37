/*
 * Draws the wind category and the category with an element's depth and position-tab flag. The wind
 * body starts with the sway axis, whose value decides whether the height limits follow; each limit
 * is a switch with a number field that appears while the switch is on. Captions that name the up
 * axis come in pairs, picked by the up-axis setting.
 */
#include "interface/tabs/tab_element_editor_wind.h"

#include "bridge/texts.h"
#include "history/name_depth_actions.h"
#include "history/value_actions.h"
#include "interface/tabs/tab_element_editor.h"
#include "settings/settings_state.h"

namespace {

// By the up axis's letter: "y", then "z" while z is up.
constexpr const char* axis_y_keys[2] = {"elementeditorwindaxisy", "elementeditorwindaxisz"};
// Just the switches name the axis; the number fields under them use one key for both settings.
constexpr const char* minimum_keys[2] = {"elementeditorwindminimumy", "elementeditorwindminimumz"};
constexpr const char* maximum_keys[2] = {"elementeditorwindmaximumy", "elementeditorwindmaximumz"};

// up is 0 or 1 and matters for the y axis alone. A value that is neither of the two named axes
// gets the caption for none.
std::string_view axis_text(double axis, int up) {
    if (axis == wind_axis_all) return text_get("elementeditorwindaxisall");
    if (axis == wind_axis_y) return text_get(axis_y_keys[up]);
    return text_get("elementeditorwindaxisnone");
}

}  // namespace

void tab_element_editor_wind() {
    const ModelElement* el = element_editor_edited();
    if (!el) return;
    // Turned into an index for the paired key tables.
    const int up = app_settings()->setting_z_is_up ? 1 : 0;
    const double axis = editor_value(*el, WIND_AXIS);
    element_editor_menu("elementeditorwindaxis", axis, axis_text(axis, up), script_action_el_wind_axis);
    // The axis menu is already drawn at this point, so it stays available for turning the sway on
    // again.
    if (axis == wind_axis_none) return;

    // The limits stay in the element while their rows are hidden.
    const auto& boxes = element_editor_boxes().wind;
    const double snap_value = app_settings()->snap_value;
    // The switch row is drawn in both states; the flag decides only whether the field follows it.
    // The minimum and the maximum are independent, so one limit can be on without the other.
    const bool min_on = editor_flag(*el, WIND_ZMIN_ENABLE);
    tab_switch_row(minimum_keys[up], min_on, script_action_el_wind_zmin_enable);
    if (min_on)
        element_editor_field("elementeditorwindminimum", editor_value(*el, WIND_ZMIN), -element_editor_limit, 0,
                             snap_value, boxes.tbx_zmin, script_action_el_wind_zmin);
    const bool max_on = editor_flag(*el, WIND_ZMAX_ENABLE);
    tab_switch_row(maximum_keys[up], max_on, script_action_el_wind_zmax_enable);
    if (max_on)
        element_editor_field("elementeditorwindmaximum", editor_value(*el, WIND_ZMAX), -element_editor_limit, 0,
                             snap_value, boxes.tbx_zmax, script_action_el_wind_zmax);
}

// The depth is a member of the element itself, not an entry in its value array like the flag
// below. If the depth text box is missing, that row is left out and the switch moves up.
void tab_element_editor_orrelan() {
    const ModelElement* el = element_editor_edited();
    if (!el) return;
    // Snapped to 1: depths are whole numbers.
    element_editor_field("elementeditordepth", el->depth, -element_editor_limit, 0, 1, element_editor_boxes().tbx_depth,
                         script_action_el_depth);
    tab_switch_row("elementeditoropenpositiontab", editor_flag(*el, OPEN_POSITION_TAB),
                          script_action_el_open_position_tab, "elementeditoropenpositiontabhelp");
}
