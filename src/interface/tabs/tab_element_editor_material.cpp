/*
 * Draws the material and appearance categories of the edited element. Material resolves the stored
 * texture value to a live texture for its menu row, then shows colours and percentages. Appearance
 * draws the inflation field and then walks two tables of flags, the second just for planes. Stored
 * values are doubles, so texture ids and colours are brought into range before they are turned
 * into integers.
 */
#include "interface/tabs/tab_element_editor_material.h"

#include <algorithm>

#include "bridge/texts.h"
#include "history/value_actions.h"
#include "interface/tabs/tab_element_editor.h"
#include "model/texture_record.h"
#include "settings/panel_state.h"
#include "settings/settings_state.h"
#include "ui/panels/tabs.h"
#include "ui/widgets/button_color.h"

namespace {

// White is 0xFFFFFF, the largest 24-bit colour, and so also the upper bound to which color_row
// clamps.
constexpr int white = 16777215, black = 0;

// The live texture the value names; null for noone, a removed texture or anything else.
const Texture* texture_of(double value) {
    // Converting a double outside the range of int is undefined, so the range is tested first.
    // Written as a negated test it also turns away NaN, for which both comparisons are false.
    if (!(value >= 0 && value <= 2147483647)) return nullptr;
    return rec<Texture>(int(value));
}

void color_row(std::string_view key, double colour, int reset, int script) {
    PanelState& p = *app_panels();
    tab_control_color();
    // Clamped before the conversion to int: -1 becomes 0 and 20000000 becomes 16777215.
    draw_button_color(key, p.dx, p.dy, int(std::clamp(colour, 0.0, double(white))), reset, script);
    tab_next();
}

// One checkbox: its caption key, the id of the value that holds the flag, and the script it runs.
// A new flag needs no more than a new entry in one of the tables.
struct FlagRow {
    const char* key;
    int id;
    // Held by reference, so the script object must outlive the tables.
    const ScriptRef& script;
};

// Shown for parts and shapes alike, in this order.
const FlagRow shape_flags[] = {
    {"elementeditorbend", BEND_SHAPE, script_action_el_bend},
    {"elementeditormirrortexture", MIRROR_TEXTURE, script_action_el_mirror_texture},
    {"elementeditorinvert", INVERT, script_action_el_invert},
    {"elementeditorfacecamera", FACE_CAMERA, script_action_el_face_camera},
    {"elementeditorhover", HOVER, script_action_el_hover},
};
const FlagRow plane_flags[] = {
    {"elementeditorextrude", EXTRUDE, script_action_el_extrude},
    {"elementeditorhidefront", HIDE_FRONT, script_action_el_hide_front},
    {"elementeditorhideback", HIDE_BACK, script_action_el_hide_back},
};

}  // namespace

void tab_element_editor_material() {
    const ModelElement* el = element_editor_edited();
    if (!el) return;
    const auto& boxes = element_editor_boxes().material;
    // Kept as the raw number, because both branches pass it to the menu; without a live texture
    // the row shows the inherit caption instead of a filename.
    const double texture = editor_value(*el, TEXTURE);
    if (const Texture* t = texture_of(texture))
        element_editor_menu("elementeditortexture", texture, t->filename, script_action_el_texture, false, t->sprite);
    else
        element_editor_menu("elementeditortexture", texture, text_get("elementeditorinherittexture"),
                            script_action_el_texture);
    tab_switch_row("elementeditorinheritcolor", editor_flag(*el, INHERIT_COLOR), script_action_el_inherit_color,
                          "elementeditorinheritcolorhelp");
    color_row("elementeditorblendcolor", editor_value(*el, BLEND_COLOR), white, script_action_el_blend_color);
    color_row("elementeditormixcolor", editor_value(*el, MIX_COLOR), black, script_action_el_mix_color);
    element_editor_percent("elementeditormixamount", editor_value(*el, MIX_AMOUNT), 0, boxes.tbx_mix_amount,
                           script_action_el_mix_amount);
    // The reset of 100 is in percent and stands for a stored opacity of 1; a stored 0.5 shows as
    // 50. The mix amount and brightness rows reset to 0.
    element_editor_percent("elementeditoropacity", editor_value(*el, OPACITY), 100, boxes.tbx_opacity,
                           script_action_el_opacity);
    element_editor_percent("elementeditorbrightness", editor_value(*el, BRIGHTNESS), 0, boxes.tbx_brightness,
                           script_action_el_brightness);
}

void tab_element_editor_appearance() {
    const ModelElement* el = element_editor_edited();
    if (!el) return;
    element_editor_field("elementeditorinflate", editor_value(*el, INFLATE), -element_editor_limit, 0,
                         app_settings()->snap_value, element_editor_boxes().appearance.tbx_inflate,
                         script_action_el_inflate);
    // Each box shows its flag as set when the stored value is above 0.5.
    for (const FlagRow& row : shape_flags) tab_checkbox_row(row.key, editor_flag(*el, row.id), row.script);
    // A 3D plane is a plane too.
    if (el->is_part() || el->type != "plane") return;
    // Reached just by an element that is not a part and has the type "plane"; parts and other
    // shapes have returned above.
    for (const FlagRow& row : plane_flags) tab_checkbox_row(row.key, editor_flag(*el, row.id), row.script);
}
