#include "interface/tabs/tab_bodies.h"

namespace {

// Nothing yet: the category's controls arrive with its tab's contents.
Value tab_settings_general(const ScriptArgs&) { return {}; }
Value tab_settings_controls(const ScriptArgs&) { return {}; }

}  // namespace

constinit const ScriptRef script_tab_settings_general{"tab_settings_general", &tab_settings_general};
constinit const ScriptRef script_tab_settings_controls{"tab_settings_controls", &tab_settings_controls};
