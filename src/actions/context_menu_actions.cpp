/*
 * Carries out the entries of the context menus. Text box entries only raise flags in the shared
 * text box state, while value entries run the script the menu remembered for its control, so the
 * control's own action makes the change. Copy and paste meet in the window state, where a copied
 * value is kept together with its kind until another copy replaces it.
 */
#include "actions/context_menu_actions.h"

#include <algorithm>
#include <cmath>

#include "bridge/window_state.h"
#include "runtime/clipboard.h"
#include "ui/textbox/textbox_state.h"
#include "util/scalars.h"

namespace {

// An argument that is not text leaves the system clipboard as it was.
Value run_copy_text(const ScriptArgs& a) {
    if (a[0].is_text()) action_copy_text(a[0].str());
    return {};
}

constinit const ScriptRef context_menu_scripts[] = {
    {"action_textbox_cut", &script_of<action_textbox_cut>},
    {"action_textbox_copy", &script_of<action_textbox_copy>},
    {"action_textbox_paste", &script_of<action_textbox_paste>},
    {"action_textbox_select_all", &script_of<action_textbox_select_all>},
    {"action_value_cut", &script_of<action_value_cut>},
    {"action_value_copy", &script_of<action_value_copy>},
    {"action_value_paste", &script_of<action_value_paste>},
    {"action_value_reset", &script_of<action_value_reset>},
    {"action_keycontrol", &script_of<action_keycontrol>},
    {"action_copy_text", &run_copy_text},
};

// Two flags go up together: the general one, saying that a menu request is waiting, and the one
// for the command passed in.
void textbox_request(bool TextboxState::*command) {
    TextboxState& t = *app_textbox();
    t.context_menu_tbx_action = true;
    t.*command = true;
}

}  // namespace

std::span<const ScriptRef> context_menu_action_scripts() { return context_menu_scripts; }

void action_textbox_cut() { textbox_request(&TextboxState::context_menu_tbx_cut); }
void action_textbox_copy() { textbox_request(&TextboxState::context_menu_tbx_copy); }
void action_textbox_paste() { textbox_request(&TextboxState::context_menu_tbx_paste); }
void action_textbox_select_all() { textbox_request(&TextboxState::context_menu_tbx_select_all); }

void action_value_copy() {
    WindowState& w = *app_window();
    w.context_menu_copy_type = w.context_menu_value_type;
    w.context_menu_copy = w.context_menu_value;
}

void action_value_cut() {
    action_value_copy();
    action_value_reset();
}

void action_value_paste() {
    const WindowState& w = *app_window();
    // The none kind is refused by itself, because two controls without a kind would otherwise
    // compare as equal.
    if (w.context_menu_value_type == context_menu_type_none || w.context_menu_copy_type != w.context_menu_value_type)
        return;
    double v = w.context_menu_copy.real();
    // Clamping would let a value that is not a number pass through unchanged, so it is stopped
    // here.
    if (!w.context_menu_copy.is_number() || !std::isfinite(v)) return;
    // A value copied from another control may lie beyond this one's step and limits.
    if (w.context_menu_value_snap > 0) v = snap(v, w.context_menu_value_snap);
    // Limits come after the step so that they have the last word: 20 pasted into a control limited
    // to 0 to 16 gives 16, even when 16 is not on a step.
    v = std::clamp(v, w.context_menu_value_min, w.context_menu_value_max);
    script_execute(w.context_menu_value_script, {v, 0});
}

void action_value_reset() {
    const WindowState& w = *app_window();
    script_execute(w.context_menu_value_script, {w.context_menu_value_default, 0});
}

void action_keycontrol() {
    const WindowState& w = *app_window();
    const Value key = w.context_menu_value;
    const Value flag = w.context_menu_value_control;
    // An undefined flag and the number noone both mean that the default has no flag.
    if (flag.is_undefined() || (flag.is_number() && flag.num == noone)) script_execute(w.context_menu_value_script, {key});
    else script_execute(w.context_menu_value_script, {key, flag});
}

void action_copy_text(const std::string& text) { clipboard_set_text(text); }
