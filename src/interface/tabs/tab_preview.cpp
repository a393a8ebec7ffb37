#include "interface/tabs/tab_bodies.h"

namespace {

// Nothing yet: the category's controls arrive with its tab's contents.
Value tab_preview_background(const ScriptArgs&) { return {}; }
Value tab_preview_render(const ScriptArgs&) { return {}; }
Value tab_preview_export(const ScriptArgs&) { return {}; }

}  // namespace

constinit const ScriptRef script_tab_preview_background{"tab_preview_background", &tab_preview_background};
constinit const ScriptRef script_tab_preview_render{"tab_preview_render", &tab_preview_render};
constinit const ScriptRef script_tab_preview_export{"tab_preview_export", &tab_preview_export};
