#include "interface/tabs/tab_headers.h"

namespace {

// Nothing yet: the headers' controls arrive with their tabs' contents.
Value header_element_editor(const ScriptArgs&) { return {}; }
Value header_recent_models(const ScriptArgs&) { return {}; }
Value header_menu_panel(const ScriptArgs&) { return {}; }

}  // namespace

constinit const ScriptRef script_header_element_editor{"header_element_editor", &header_element_editor};
constinit const ScriptRef script_header_recent_models{"header_recent_models", &header_recent_models};
constinit const ScriptRef script_header_menu_panel{"header_menu_panel", &header_menu_panel};
