#include "interface/tabs/tab_bodies.h"
#include "interface/tabs/tab_element_editor_transform.h"

namespace {

template <void (*Body)()>
Value run(const ScriptArgs&) {
    Body();
    return {};
}

// Nothing yet: the category's controls arrive with its tab's contents.
Value tab_element_editor_bend(const ScriptArgs&) { return {}; }
Value tab_element_editor_material(const ScriptArgs&) { return {}; }
Value tab_element_editor_appearance(const ScriptArgs&) { return {}; }
Value tab_element_editor_wind(const ScriptArgs&) { return {}; }
Value tab_element_editor_orrelan(const ScriptArgs&) { return {}; }

}  // namespace

constinit const ScriptRef script_tab_element_editor_position{"tab_element_editor_position", &run<tab_element_editor_position>};
constinit const ScriptRef script_tab_element_editor_offset{"tab_element_editor_offset", &run<tab_element_editor_offset>};
constinit const ScriptRef script_tab_element_editor_rotation{"tab_element_editor_rotation", &run<tab_element_editor_rotation>};
constinit const ScriptRef script_tab_element_editor_size{"tab_element_editor_size", &run<tab_element_editor_size>};
constinit const ScriptRef script_tab_element_editor_scale{"tab_element_editor_scale", &run<tab_element_editor_scale>};
constinit const ScriptRef script_tab_element_editor_bend{"tab_element_editor_bend", &tab_element_editor_bend};
constinit const ScriptRef script_tab_element_editor_material{"tab_element_editor_material", &tab_element_editor_material};
constinit const ScriptRef script_tab_element_editor_appearance{"tab_element_editor_appearance", &tab_element_editor_appearance};
constinit const ScriptRef script_tab_element_editor_wind{"tab_element_editor_wind", &tab_element_editor_wind};
constinit const ScriptRef script_tab_element_editor_orrelan{"tab_element_editor_orrelan", &tab_element_editor_orrelan};
