/*
 * Creates the five tabs, their categories and the text boxes used to edit values in them, and
 * stores the ids in the interface state. Each category is tied to the script that draws its body,
 * and a body finds its boxes through the stored ids, so app_startup_interface_tabs has to run
 * before the tabs are drawn. A tab is made before its categories because tab_add_category takes
 * its id. The helpers that set suffixes and copy values look the record up first and do nothing
 * when the id names none.
 */
#include "interface/tabs/tab_catalogue.h"

#include <string>
#include <utility>

#include "interface/interface_state.h"
#include "interface/tabs/tab_bodies.h"
#include "interface/tabs/tab_headers.h"
#include "runtime/object_types.h"
#include "runtime/records.h"
#include "settings/panel_state.h"
#include "settings/settings_state.h"
#include "ui/panels/panels.h"
#include "ui/panels/tabs.h"
#include "ui/textbox/textbox.h"
#include "util/vectors.h"
#include "view/list_state.h"

namespace {

const char* const degrees = "\u00B0";

void suffix(int box, std::string text) {
    if (Textbox* t = rec<Textbox>(box)) t->suffix = std::move(text);
}

// Gives a category its starting copy values: the calls below pass 0 on each axis for position,
// pivot offset and rotation, 1 for scale and 8 for size.
void copy(int category, vec3 values) {
    if (Category* c = rec<Category>(category)) c->copy = values;
}

// Fills c in place with a category and three number boxes, joined in a ring in x, y, z order. The
// category is made before the call to copy, which needs its id.
void axis_category(AxisCategory& c, int tab, const char* name, int script, vec3 copied) {
    c.category = tab_add_category(tab, name, script, false);
    c.tbx_x = new_textbox_ndecimals();
    c.tbx_y = new_textbox_ndecimals();
    c.tbx_z = new_textbox_ndecimals();
    textbox_ring({c.tbx_x, c.tbx_y, c.tbx_z});
    copy(c.category, copied);
}

int free_text() { return new_textbox(true, 0, ""); }

// Clears the whole tab-move state: ids to noone, the name to empty and the measures to 0, so that
// no tab counts as being moved when the interface starts.
void tab_moving_at_rest() {
    PanelState& p = *app_panels();
    p.tab_move = noone;
    p.tab_move_name.clear();
    p.tab_move_x = p.tab_move_width = 0;
    p.tab_move_direction = 0;
    p.tab_move_box_x = p.tab_move_box_y = p.tab_move_box_width = p.tab_move_box_height = 0;
    p.tab_move_mouseon_panel = noone;
    p.tab_move_mouseon_position = 0;
}

void assets(InterfaceState& ui, const SettingsState& s) {
    AssetsTab& a = ui.assets_tab;
    ui.assets = new_tab(Value(s.setting_assets_location), true);
    a.model_properties.category = tab_add_category(ui.assets, "modelproperties", script_tab_assets_model_properties, false);
    a.model_properties.tbx_model_name = free_text();
    a.model_properties.tbx_model_scale = new_textbox_decimals();
    a.elements = tab_add_category(ui.assets, "elements", script_tab_assets_elements, false);
    a.textures.category = tab_add_category(ui.assets, "textures", script_tab_assets_textures, false);
    a.textures.preview = instance_create(obj_preview);
    a.textures.tbx_texture_scale = new_textbox_integer();
    // The list state keeps the id of the same preview instance that the category draws, so both
    // work on one object.
    app_lists()->tex_preview = a.textures.preview;
}

void element_editor(InterfaceState& ui, const SettingsState& s) {
    ElementEditorTab& e = ui.element_editor_tab;
    const int tab = ui.element_editor = new_tab(Value(s.setting_element_editor_location), false, script_header_element_editor);
    e.tbx_name = free_text();
    e.tbx_depth = new_textbox_ninteger();
    axis_category(e.position, tab, "position", script_tab_element_editor_position, {0, 0, 0});
    axis_category(e.pivot_offset, tab, "pivotoffset", script_tab_element_editor_offset, {0, 0, 0});
    axis_category(e.rotation, tab, "rotation", script_tab_element_editor_rotation, {0, 0, 0});

    // Written out instead of going through axis_category because its boxes are width, length and
    // height, not x, y and z; the ring follows that order.
    e.size.category = tab_add_category(tab, "size", script_tab_element_editor_size, false);
    e.size.tbx_width = new_textbox_ndecimals();
    e.size.tbx_length = new_textbox_ndecimals();
    e.size.tbx_height = new_textbox_ndecimals();
    textbox_ring({e.size.tbx_width, e.size.tbx_length, e.size.tbx_height});
    copy(e.size.category, {8, 8, 8});

    axis_category(e.scale, tab, "scale", script_tab_element_editor_scale, {1, 1, 1});

    e.bend.category = tab_add_category(tab, "bend", script_tab_element_editor_bend, false);
    e.bend.tbx_offset = new_textbox_ndecimals();
    e.bend.tbx_size = new_textbox_decimals();
    // The limits and angles of the bend are in degrees and get the sign as suffix; the offset and
    // size boxes above stay without one.
    for (int axis = 0; axis < 3; ++axis) {
        e.bend.tbx_min[axis] = new_textbox_ndecimals();
        suffix(e.bend.tbx_min[axis], degrees);
        e.bend.tbx_max[axis] = new_textbox_ndecimals();
        suffix(e.bend.tbx_max[axis], degrees);
    }
    for (int axis = 0; axis < 3; ++axis) {
        e.bend.tbx_angle[axis] = new_textbox_ndecimals();
        suffix(e.bend.tbx_angle[axis], degrees);
    }

    e.material.category = tab_add_category(tab, "material", script_tab_element_editor_material, false);
    // Looping over pointers to the members writes each new id straight into the material record
    // and gives all three boxes the same type and suffix.
    for (int* box : {&e.material.tbx_mix_amount, &e.material.tbx_opacity, &e.material.tbx_brightness}) {
        *box = new_textbox_integer();
        suffix(*box, "%");
    }
    e.appearance.category = tab_add_category(tab, "appearance", script_tab_element_editor_appearance, false);
    e.appearance.tbx_inflate = new_textbox_ndecimals();
    e.wind.category = tab_add_category(tab, "wind", script_tab_element_editor_wind, false);
    e.wind.tbx_zmin = new_textbox_ndecimals();
    e.wind.tbx_zmax = new_textbox_ndecimals();
    e.orrelan = tab_add_category(tab, "orrelan", script_tab_element_editor_orrelan, false);
}

void preview(InterfaceState& ui, const SettingsState& s) {
    PreviewTab& p = ui.preview_tab;
    ui.preview = new_tab(Value(s.setting_preview_location), false);
    if (Tab* t = rec<Tab>(ui.preview)) t->closeable = false;
    p.background.category = tab_add_category(ui.preview, "background", script_tab_preview_background, true);
    p.background.tbx_light_rotation = new_textbox_decimals();
    suffix(p.background.tbx_light_rotation, degrees);
    p.background.tbx_light_range = new_textbox_decimals();
    p.render = tab_add_category(ui.preview, "render", script_tab_preview_render, false);
    // The returned id is not kept, as the export body uses no text boxes and nothing here needs
    // the category again.
    tab_add_category(ui.preview, "export", script_tab_preview_export, false);
}

void settings(InterfaceState& ui) {
    SettingsTab& s = ui.settings_tab;
    // This tab has no location setting, unlike the assets, element editor and preview tabs, so
    // noone is passed in its place.
    const int tab = ui.settings = new_tab(Value(noone), false, script_header_menu_panel);
    s.general.category = tab_add_category(tab, "general", script_tab_settings_general, false);
    s.general.tbx_backup_time = new_textbox_integer();
    s.general.tbx_backup_amount = new_textbox_integer();
    s.controls.category = tab_add_category(tab, "controls", script_tab_settings_controls, false);
    s.controls.tbx_look_sensitivity = new_textbox_decimals();
    s.interface.category = tab_add_category(tab, "interface", script_tab_settings_interface, false);
    s.interface.tbx_outline_opacity = new_textbox_integer();
    suffix(s.interface.tbx_outline_opacity, "%");
    s.graphics.category = tab_add_category(tab, "graphics", script_tab_settings_graphics, false);
    s.graphics.tbx_wind_speed = new_textbox_integer();
    suffix(s.graphics.tbx_wind_speed, "%");
    s.graphics.tbx_wind_strength = new_textbox_decimals();
}

}  // namespace

// The saved tab locations are read from the settings here, so the settings must hold their loaded
// values before this runs. Calling it again would make a second set of tabs and boxes and
// overwrite the ids of the first.
void app_startup_interface_tabs() {
    InterfaceState& ui = *app_interface();
    const SettingsState& s = *app_settings();
    tab_moving_at_rest();
    assets(ui, s);
    element_editor(ui, s);
    preview(ui, s);
    ui.recent_models = new_tab(Value(noone), false, script_header_recent_models);
    settings(ui);
}
