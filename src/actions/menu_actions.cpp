#include "actions/menu_actions.h"

#include "interface/interface_state.h"
#include "settings/panel_state.h"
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

constinit const ScriptRef menu_scripts[] = {{"action_open_about", &script_of<action_open_about>},
                                       {"action_open_recent_models", &script_of<action_open_recent_models>},
                                       {"action_open_settings", &script_of<action_open_settings>}};

}  // namespace

std::span<const ScriptRef> menu_action_scripts() { return menu_scripts; }
