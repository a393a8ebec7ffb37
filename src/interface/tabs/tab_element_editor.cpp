/*
 * Builds the common rows of the element editor and the script references that name its category
 * bodies. A body looks up the edited element, picks out its values and hands each one to a row
 * function together with a text box and the script that acts on it. The row functions keep no
 * values themselves: they share the layout cursor in app_panels(), so rows appear in the order in
 * which a body calls them.
 */
#include "interface/tabs/tab_element_editor.h"

#include "interface/interface_state.h"
#include "interface/tabs/tab_bodies.h"
#include "interface/tabs/tab_element_editor_bend.h"
#include "interface/tabs/tab_element_editor_material.h"
#include "interface/tabs/tab_element_editor_transform.h"
#include "interface/tabs/tab_element_editor_wind.h"
#include "interface/tabs/tab_rows.h"
#include "model/selection.h"
#include "runtime/maths.h"
#include "settings/panel_state.h"
#include "settings/settings_state.h"
#include "ui/panels/tabs.h"
#include "ui/textbox/textbox.h"
#include "ui/textbox/textfield_num.h"
#include "ui/lists/dropdown_button.h"

const ModelElement* element_editor_edited() { return element_get(el_edit); }

ElementEditorTab& element_editor_boxes() { return app_interface()->element_editor_tab; }

// With y as the interface's up axis, 3 - label swaps the last two positions: label 1 gives axis 2
// and label 2 gives axis 1, while label 0 stays 0. With z up the label is already the model axis.
// The swap is its own inverse, so the same call also turns an axis back into its label.
int element_editor_axis(int label) {
    if (label == 0 || app_settings()->setting_z_is_up) return label;
    return 3 - label;
}

void element_editor_field(std::string_view key, double value, double min, double reset, double snap, int tbx,
                          int script, bool disabled) {
    // Looked up before any height is taken, so a row without its text box leaves no gap in the
    // tab.
    Textbox* box = rec<Textbox>(tbx);
    if (!box) return;
    PanelState& p = *app_panels();
    tab_control(28);
    // p is a reference, so dx, dy and dw are read here as they stand after tab_control. The upper
    // bound is fixed to the editor's limit; callers choose just the lower one.
    draw_textfield_num(key, p.dx, p.dy, 86, value, element_editor_drag_step, min, element_editor_limit, reset, snap,
                       *box, script, disabled, p.dw);
    tab_next();
}

void element_editor_percent(std::string_view key, double fraction, double reset, int tbx, int script) {
    // The value is scaled here but reset is not: callers give reset in percent, as opacity does
    // with 100. A fraction of 0.125 becomes 12.5 and shows as 12, while 0.375 becomes 37.5 and
    // shows as 38.
    tab_meter_row(key, round_even(fraction * 100), 0, 100, reset, 1, tbx, script);
}

void element_editor_menu(std::string_view key, double value, std::string_view text, int script, bool disabled,
                         int image) {
    PanelState& p = *app_panels();
    tab_control_menu(28);
    // The button's height repeats the 28 given to tab_control_menu; change both together or the
    // button no longer fits the space reserved for it. The value travels beside its text, so the
    // two can differ when a caller has no caption for a value.
    draw_button_menu(key, 0, p.dx, p.dy, p.dw, 28, value, text, script, disabled, image);
    tab_next();
}

// Each reference pairs a body's name as text with script_of instantiated for that body. constinit
// makes the compiler reject an initialiser that would have to run at start-up, so these are ready
// before any dynamic initialisation reads them.
constinit const ScriptRef script_tab_element_editor_position{"tab_element_editor_position",
                                                             &script_of<tab_element_editor_position>};
constinit const ScriptRef script_tab_element_editor_offset{"tab_element_editor_offset",
                                                           &script_of<tab_element_editor_offset>};
constinit const ScriptRef script_tab_element_editor_rotation{"tab_element_editor_rotation",
                                                             &script_of<tab_element_editor_rotation>};
constinit const ScriptRef script_tab_element_editor_size{"tab_element_editor_size",
                                                         &script_of<tab_element_editor_size>};
constinit const ScriptRef script_tab_element_editor_scale{"tab_element_editor_scale",
                                                          &script_of<tab_element_editor_scale>};
constinit const ScriptRef script_tab_element_editor_bend{"tab_element_editor_bend",
                                                         &script_of<tab_element_editor_bend>};
constinit const ScriptRef script_tab_element_editor_material{"tab_element_editor_material",
                                                             &script_of<tab_element_editor_material>};
constinit const ScriptRef script_tab_element_editor_appearance{"tab_element_editor_appearance",
                                                               &script_of<tab_element_editor_appearance>};
constinit const ScriptRef script_tab_element_editor_wind{"tab_element_editor_wind",
                                                         &script_of<tab_element_editor_wind>};
constinit const ScriptRef script_tab_element_editor_orrelan{"tab_element_editor_orrelan",
                                                            &script_of<tab_element_editor_orrelan>};
