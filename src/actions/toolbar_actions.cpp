/*
 * Makes the program mode switch an undo step, while the two display toggles write straight to the
 * settings and leave no history. The mode action serves both user and replay: with history_undo or
 * history_redo set it takes the mode from the entry, otherwise it records and sets the one given.
 */
#include "actions/toolbar_actions.h"

#include "actions/action_hooks.h"
#include "bridge/log.h"
#include "bridge/window_state.h"
#include "history/history.h"
#include "model/history_state.h"
#include "model/model_root.h"
#include "settings/settings_state.h"

namespace {

Value run_program_mode(const ScriptArgs& a) {
    // A replay passes no argument; whatever is read here then goes unused.
    action_toolbar_program_mode(int(a.real(0)));
    return {};
}

constinit const ScriptRef toolbar_scripts[] = {
    {"action_toolbar_program_mode", &run_program_mode},
    {"action_toolbar_show_uv_editor", &script_of_flag<action_toolbar_show_uv_editor>},
    {"action_toolbar_preview_overlay", &script_of_flag<action_toolbar_preview_overlay>},
};

// Takes a double so that a recorded fraction is refused before the int cast could truncate it to a
// mode.
bool is_mode(double mode) { return mode == program_mode_modeling || mode == program_mode_preview; }

}  // namespace

const ScriptRef& script_action_toolbar_program_mode = toolbar_scripts[0];

std::span<const ScriptRef> toolbar_action_scripts() { return toolbar_scripts; }

void action_toolbar_program_mode(int mode) {
    const HistoryState& hist = *app_history();
    WindowState& window = *app_window();
    if (hist.history_undo || hist.history_redo) {
        const History& h = history_replay_entry();
        const auto& values = hist.history_undo ? h.save_var_old_value : h.save_var_new_value;
        // An entry that holds no mode (or a damaged one) puts nothing back.
        if (!values.empty() && is_mode(values[0].real())) window.program_mode = int(values[0].real());
    } else {
        if (!is_mode(mode)) {
            log("Program mode refused", mode);
            return;
        }
        History& h = history_save_var_start(script_action_toolbar_program_mode, true);
        // Must precede the assignment, while program_mode still holds the old mode; replays read
        // it back as values[0].
        history_save_var(h, app_root()->id, window.program_mode, mode);
        window.program_mode = mode;
    }
    actions_program_mode_apply();
}

void action_toolbar_show_uv_editor(bool show) { app_settings()->setting_show_uv_editor = show; }

void action_toolbar_preview_overlay(bool show) { app_settings()->setting_preview_overlay = show; }
