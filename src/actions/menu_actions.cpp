#include "actions/menu_actions.h"

#include "interface/interface_state.h"
#include "ui/panels/panel_state.h"
#include "ui/panels/popup.h"

namespace {

// The entries open their tab and never toggle it: a hide under way turns back into a show.
void open_in_extension(int tab) {
    PanelState& ps = *app_panels();
    ps.menu_panel_ext = tab;
    ps.menu_panel_ext_ani_type = "show";
}

}  // namespace

void action_open_about() { popup_show(app_panels()->popup_about); }
void action_open_recent_models() { open_in_extension(app_interface()->recent_models); }
void action_open_settings() { open_in_extension(app_interface()->settings); }

namespace {

Value run_open_about(const ScriptArgs&) {
    action_open_about();
    return {};
}
Value run_open_recent_models(const ScriptArgs&) {
    action_open_recent_models();
    return {};
}
Value run_open_settings(const ScriptArgs&) {
    action_open_settings();
    return {};
}

constinit const ScriptRef menu_scripts[] = {{"action_open_about", &run_open_about},
                                       {"action_open_recent_models", &run_open_recent_models},
                                       {"action_open_settings", &run_open_settings}};

}  // namespace

std::span<const ScriptRef> menu_action_scripts() { return menu_scripts; }
