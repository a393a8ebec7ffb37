/*
 * Draws position, pivot offset, rotation, size and scale for the edited element. Position, offset
 * and per-axis scale are described by AxisRow constants and share axis_row, which gathers three
 * fields into a group and then draws them as one row. Rotation draws three wheels, and size builds
 * a group of its own. The per-axis controls map their label to a model axis through
 * element_editor_axis and leave it in the shared axis_edit.
 */
#include "interface/tabs/tab_element_editor_transform.h"

#include "history/value_actions.h"
#include "model/element_record.h"
#include "model/selection.h"
#include "settings/panel_state.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "ui/panels/tabs.h"
#include "ui/textbox/textbox.h"
#include "ui/textbox/textfield_group.h"
#include "ui/textbox/wheel.h"

namespace {

// The scale minimum is above zero, so neither the per-axis fields nor the combined field offers a
// zero or negative scale.
constexpr double value_limit = element_editor_limit, element_scale_min = 0.001;

// A row of three per-axis fields of one value, labelled x, y and z.
struct AxisRow {
    const char* group;
    // By label position, not by model axis.
    const char* fields[3];
    int base;  // the value id of the x axis
    // Shared by the three fields of the row.
    double reset, min;
    const ScriptRef& script;
};

const AxisRow position_row{"elementeditorposition",
                           {"elementeditorpositionx", "elementeditorpositiony", "elementeditorpositionz"},
                           POS_X, 0, -value_limit, script_action_el_pos};
const AxisRow offset_row{"elementeditoroffset",
                         {"elementeditoroffsetx", "elementeditoroffsety", "elementeditoroffsetz"},
                         OFFSET_X, 0, -value_limit, script_action_el_offset};
const AxisRow scale_row{"elementeditorscale", {"elementeditorscalex", "elementeditorscaley", "elementeditorscalez"},
                        SCA_X, 1, element_scale_min, script_action_el_sca};

// The text boxes go by label position, which keeps the Tab ring in the visible order x, y, z. With
// y up, label 1 uses tbx_y and the caption for y, but shows the value at base + 2.
void axis_row(const AxisRow& row, const AxisCategory& category) {
    const ModelElement* el = element_editor_edited();
    if (!el) return;
    PanelState& p = *app_panels();
    const int boxes[3] = {category.tbx_x, category.tbx_y, category.tbx_z};
    tab_control(28);
    for (int label = 0; label < 3; ++label) {
        axis_edit = element_editor_axis(label);
        // The axis is handed over with each field because drawing happens after the loop, when
        // axis_edit holds just the last one: 1 with y up, 2 with z up.
        textfield_group_add(row.fields[label], editor_value(*el, row.base + axis_edit), row.reset, row.script,
                            axis_edit, boxes[label]);
    }
    // Has to follow the last textfield_group_add, since it draws the gathered fields together with
    // one step, range and snap.
    draw_textfield_group(row.group, p.dx, p.dy, p.dw, element_editor_drag_step, row.min, value_limit,
                         app_settings()->snap_value);
    tab_next();
}

}  // namespace

void tab_element_editor_position() { axis_row(position_row, element_editor_boxes().position); }

void tab_element_editor_offset() { axis_row(offset_row, element_editor_boxes().pivot_offset); }

void tab_element_editor_rotation() {
    const ModelElement* el = element_editor_edited();
    if (!el) return;
    PanelState& p = *app_panels();
    const AxisCategory& boxes = element_editor_boxes().rotation;
    // The wheels are centred at one, three and five sixths of the width: 50, 150 and 250 in a row
    // 300 wide. Colours belong to the label, so the wheel labelled y is green whichever model axis
    // it edits.
    const struct {
        const char* key;
        double x;
        int colour, tbx;
    } wheels[3] = {{"elementeditorrotationx", p.dx + p.dw / 6, c_axisred, boxes.tbx_x},
                   {"elementeditorrotationy", p.dx + p.dw / 2, c_axisgreen, boxes.tbx_y},
                   {"elementeditorrotationz", p.dx + p.dw - p.dw / 6, c_axisblue, boxes.tbx_z}};
    tab_control(60);
    for (int label = 0; label < 3; ++label) {
        Textbox* tbx = rec<Textbox>(wheels[label].tbx);
        // Leaves out this wheel alone; the others keep their places because their positions are
        // fixed and the row's height is already taken.
        if (!tbx) continue;
        // Set right before each wheel, as draw_wheel is given no axis, unlike the grouped fields.
        axis_edit = element_editor_axis(label);
        // The raw angle, so that 400 degrees reads 400.
        draw_wheel(wheels[label].key, wheels[label].x, p.dy + 24, wheels[label].colour,
                   editor_value(*el, ROT_X + axis_edit), -value_limit, value_limit, 0, app_settings()->snap_value,
                   false, *tbx, script_action_el_rot, 24, image_wheel, p.dw / 3 - 8);
    }
    tab_next();
}

void tab_element_editor_size() {
    const ModelElement* el = element_editor_edited();
    if (!el) return;
    PanelState& p = *app_panels();
    const auto& boxes = element_editor_boxes().size;
    const double snap_value = app_settings()->snap_value;
    tab_control(28);
    // Width, length and height pass the fixed axes 0, 1 and 2, so the up-axis setting does not
    // swap them.
    textfield_group_add("elementeditorsizew", editor_value(*el, SIZE_X), 0, script_action_el_size, 0, boxes.tbx_width);
    // A plane has no length.
    if (!el->is_part() && el->type == "block")
        textfield_group_add("elementeditorsizel", editor_value(*el, SIZE_Y), 0, script_action_el_size, 1,
                            boxes.tbx_length);
    // Height keeps axis 2 even when no length field was added before it.
    textfield_group_add("elementeditorsizeh", editor_value(*el, SIZE_Z), 0, script_action_el_size, 2, boxes.tbx_height);
    // The drag step is the snap value here, not the 0.1 of the other groups. The lower bound is
    // negative, so sizes below zero can be entered.
    draw_textfield_group("elementeditorsize", p.dx, p.dy, p.dw, snap_value, -value_limit, value_limit, snap_value);
    tab_next();
}

void tab_element_editor_scale() {
    const ModelElement* el = element_editor_edited();
    if (!el) return;
    if (!app_settings()->setting_combine_scale) {
        axis_row(scale_row, element_editor_boxes().scale);
        return;
    }
    // One field stands for three scales and shows that of x: an element scaled 2, 1, 1 reads 2. It
    // borrows the x text box of the per-axis row, which is not drawn in this mode.
    element_editor_field("elementeditorscalexyz", editor_value(*el, SCA_X), element_scale_min, 1, app_settings()->snap_value,
                         element_editor_boxes().scale.tbx_x, script_action_el_sca_xyz);
}
