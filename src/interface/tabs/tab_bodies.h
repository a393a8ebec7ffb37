// The bodies of the tabs' categories, as the scripts the panels run for an expanded category.
// Each draws its rows from the layout cursor (ui/panels/tabs.h); until a category's controls are
// built its body draws nothing and takes no room.
#pragma once
#include "runtime/scripts.h"

extern const ScriptRef script_tab_assets_model_properties, script_tab_assets_elements, script_tab_assets_textures;
extern const ScriptRef script_tab_element_editor_position, script_tab_element_editor_offset,
    script_tab_element_editor_rotation, script_tab_element_editor_size, script_tab_element_editor_scale,
    script_tab_element_editor_bend, script_tab_element_editor_material, script_tab_element_editor_appearance,
    script_tab_element_editor_wind, script_tab_element_editor_orrelan;
extern const ScriptRef script_tab_preview_background, script_tab_preview_render, script_tab_preview_export;
extern const ScriptRef script_tab_settings_general, script_tab_settings_controls, script_tab_settings_interface,
    script_tab_settings_graphics;
