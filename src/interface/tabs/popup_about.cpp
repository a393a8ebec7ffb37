#include "interface/tabs/popup_about.h"

namespace {

// Nothing yet: the about box's contents arrive with its own work.
Value popup_about_draw(const ScriptArgs&) { return {}; }

}  // namespace

constinit const ScriptRef script_popup_about_draw{"popup_about_draw", &popup_about_draw};
