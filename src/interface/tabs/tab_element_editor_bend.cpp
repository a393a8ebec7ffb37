/*
 * Draws the bend category: a section for each of the three labelled axes, then the settings that
 * the whole bend shares. Values are read from the edited element and each control is given the
 * script that acts on a change. The axis scripts take no axis argument here, so the shared
 * axis_edit has to be set before a section is drawn. Captions follow the label position, while
 * values, collapse settings and text boxes follow the model axis.
 */
#include "interface/tabs/tab_element_editor_bend.h"

#include "bridge/texts.h"
#include "history/value_actions.h"
#include "interface/tabs/tab_element_editor.h"
#include "interface/tabs/tab_rows.h"
#include "model/selection.h"
#include "settings/panel_state.h"
#include "settings/settings_state.h"
#include "ui/panels/tabs.h"
#include "ui/widgets/buttons.h"
#include "ui/textbox/meters.h"
#include "ui/widgets/toggles.h"

namespace {

// angle_limit is in degrees and serves both signs. size_min keeps the lower bound of the custom
// size above zero, and size_reset is the value its field resets to.
constexpr double angle_limit = 180, size_min = 0.0001, size_reset = 4;

const ScriptByName action_collapse_bend_axis{"action_collapse_bend_axis"};

// By label position.
constexpr const char* axis_keys[3] = {"elementeditorbendaxisx", "elementeditorbendaxisy", "elementeditorbendaxisz"};
constexpr const char* invert_keys[3] = {"elementeditorbendinvertx", "elementeditorbendinverty",
                                        "elementeditorbendinvertz"};
constexpr const char* range_keys[3] = {"elementeditorbendrangex", "elementeditorbendrangey", "elementeditorbendrangez"};
constexpr const char* angle_keys[3] = {"elementeditorbendanglex", "elementeditorbendangley", "elementeditorbendanglez"};
// By BEND_PART.
constexpr const char* part_keys[6] = {"elementeditorbendpartright", "elementeditorbendpartleft",
                                      "elementeditorbendpartfront", "elementeditorbendpartback",
                                      "elementeditorbendpartupper", "elementeditorbendpartlower"};

// The rows of the label position's axis a.
void axis_rows(const ModelElement& el, int label, int a) {
    PanelState& p = *app_panels();
    const ElementEditorTab& tab = element_editor_boxes();
    // The ids of one property must lie in x, y, z order for the addition to work. With y up, label
    // 1 comes with a = 2, so the row captioned y reads BEND_AXIS_X + 2.
    const bool on = editor_flag(el, BEND_AXIS_X + a);
    // Stored by model axis, so a section stays collapsed with its axis when the up-axis setting
    // moves it to another label.
    const bool expanded = !app_settings()->setting_collapse_bend_axis[std::size_t(a)];
    tab_control_switch();
    draw_button_collapse(axis_keys[label], expanded, action_collapse_bend_axis, !on);
    draw_switch(axis_keys[label], p.dx, p.dy, on, script_action_el_bend_axis);
    tab_next();
    // An axis that is off hides its options even if its section is set to expanded; that setting
    // is left as it is and counts again once the axis is on.
    if (!expanded || !on) return;

    tab_switch_row(invert_keys[label], editor_flag(el, BEND_INVERT_X + a), script_action_el_bend_invert);
    const std::size_t i = std::size_t(a);
    // The two limits are the values of the range meter and also the ends of the angle meter below
    // it: with -45 and 90 the angle runs from -45 to 90.
    const double min = editor_value(el, BEND_MIN_X + a), max = editor_value(el, BEND_MAX_X + a);
    tab_control_meter();
    // The full range is passed twice, as the ends of the meter and as the resets of its two
    // values, so a reset opens the limit to -180 or 180.
    draw_meter_range(range_keys[label], p.dx, p.dy, p.dw, -angle_limit, angle_limit, 1, min, max, -angle_limit,
                     angle_limit, tab.bend.tbx_min[i], tab.bend.tbx_max[i], script_action_el_bend_min,
                     script_action_el_bend_max);
    tab_next();
    tab_meter_row(angle_keys[label], editor_value(el, BEND_ANGLE_X + a), min, max, 0, 1, tab.bend.tbx_angle[i], script_action_el_bend_angle);
}

// The caption of a side; a side no list item offers (a file may hold one) shows none.
std::string_view part_text(double part) {
    // The comparison is exact: 2.0 finds the third key, while 2.5 or 7 matches no side and falls
    // through to the empty text.
    for (int side = 0; side < 6; ++side)
        if (part == side) return text_get(part_keys[side]);
    return {};
}

}  // namespace

void tab_element_editor_bend() {
    const ModelElement* el = element_editor_edited();
    if (!el) return;
    // Sections appear in label order; with y up, axis_edit takes the values 0, 2 and 1 in turn.
    for (int label = 0; label < 3; ++label) {
        // The axis's collapse button, switch and meters act on it as they are drawn.
        axis_edit = element_editor_axis(label);
        axis_rows(*el, label, axis_edit);
    }

    const ElementEditorTab& tab = element_editor_boxes();
    const double snap_value = app_settings()->snap_value;
    // Taken from its own value, not worked out from the three axis flags, so the two must be kept
    // in step. It disables the shared rows below but does not hide them.
    const bool off = !editor_flag(*el, BEND_ENABLED);
    tab_switch_row("elementeditorbendinheritangles", editor_flag(*el, INHERIT_BEND),
                          script_action_el_inherit_bend, "elementeditorbendinheritangleshelp", off);
    // The raw side goes along with the caption, so a side without a caption still reaches the
    // button as it is stored.
    element_editor_menu("elementeditorbendpart", editor_value(*el, BEND_PART), part_text(editor_value(*el, BEND_PART)),
                        script_action_el_bend_part, off);
    element_editor_field("elementeditorbendoffset", editor_value(*el, BEND_OFFSET), -element_editor_limit, 0,
                         snap_value, tab.bend.tbx_offset, script_action_el_bend_offset, off);
    const bool custom = editor_flag(*el, BEND_SIZE_CUSTOM);
    tab_switch_row("elementeditorbendcustomsize", custom, script_action_el_bend_size_custom,
                          "elementeditorbendcustomsizehelp", off);
    // The size row exists only while the custom size is on. If the bend is off as well, the row
    // stays visible but disabled.
    if (custom)
        element_editor_field("elementeditorbendsize", editor_value(*el, BEND_SIZE), size_min, size_reset, snap_value,
                             tab.bend.tbx_size, script_action_el_bend_size, off);
}
