#include "history/toggle_actions.h"

#include "history/history.h"
#include "model/history_state.h"
#include "model/selection.h"

namespace {

Value run_extend(const ScriptArgs& a) {
    action_el_extend(int(a.real(0)));
    return {};
}
Value run_lock(const ScriptArgs& a) {
    action_el_lock(int(a.real(0)));
    return {};
}
Value run_hide(const ScriptArgs& a) {
    action_el_hide(int(a.real(0)));
    return {};
}

constinit const ScriptRef toggle_scripts[] = {
    {"action_el_extend", &run_extend},
    {"action_el_lock", &run_lock},
    {"action_el_hide", &run_hide},
};

using Flag = bool ModelElement::*;

// Records the toggle in a step that may merge: a toggle of an element the entry names already
// only updates its new value; any other element gets a slot of its own with its own old value,
// so undoing the step puts every toggled element back.
void record(const ScriptRef& script, ModelElement& el, Flag flag) {
    History& h = history_save_var_start(script, true);
    const std::size_t named = h.first ? 0 : h.save_var_save_id.size();
    h.save_var_save_id.resize(named);
    h.save_var_old_value.resize(named);
    h.save_var_new_value.resize(named);
    std::size_t slot = 0;
    while (slot < named && h.save_var_save_id[slot] != std::string(el.save_id)) ++slot;
    if (slot == named) {
        h.save_var_save_id.push_back(el.save_id);
        h.save_var_old_value.push_back(el.*flag);
        h.save_var_new_value.push_back(el.*flag);
    }
    h.save_var_new_value[slot] = !(el.*flag);
    h.save_var_amount = int(h.save_var_save_id.size());
}

// The toggle in its three modes: the user's (recorded, then toggled), undo's and redo's (every
// slot's old or newest value).
void toggle(const ScriptRef& script, int id, Flag flag) {
    const HistoryState& hist = *app_history();
    if (hist.history_undo || hist.history_redo) {
        const History& h = history_replay_entry();
        const auto& values = hist.history_undo ? h.save_var_old_value : h.save_var_new_value;
        for (std::size_t i = 0; i < std::size_t(h.save_var_amount) && i < h.save_var_save_id.size() && i < values.size(); ++i)
            if (ModelElement* el = element_get(save_id_find(h.save_var_save_id[i]))) el->*flag = values[i].real() != 0;
        return;
    }
    ModelElement* el = element_get(id);
    if (!el) return;
    record(script, *el, flag);
    el->*flag = !(el->*flag);
}

}  // namespace

const ScriptRef& script_action_el_extend = toggle_scripts[0];
const ScriptRef& script_action_el_lock = toggle_scripts[1];
const ScriptRef& script_action_el_hide = toggle_scripts[2];

void action_el_extend(int el) { toggle(script_action_el_extend, el, &ModelElement::extend); }

void action_el_lock(int el) {
    toggle(script_action_el_lock, el, &ModelElement::locked);
    el_update_lock_tree(false);
}

void action_el_hide(int el) {
    toggle(script_action_el_hide, el, &ModelElement::hidden);
    el_update_hidden_tree(false);
}
