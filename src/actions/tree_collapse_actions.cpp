#include "actions/tree_collapse_actions.h"

#include "history/history.h"
#include "model/element_record.h"
#include "model/history_state.h"

namespace {

constinit const ScriptRef tree_collapse_scripts[] = {
    {"action_collapse_all", &script_of<action_collapse_all>},
    {"action_expand_all", &script_of<action_expand_all>},
};

// Every part whose row is not yet open (closed) gets it so, recorded by save id; replays put
// back the recorded old or new states of the parts that still exist.
void set_all(const ScriptRef& script, bool open) {
    const HistoryState& hist = *app_history();
    if (hist.history_undo || hist.history_redo) {
        const History& h = history_replay_entry();
        const auto& values = hist.history_undo ? h.save_var_old_value : h.save_var_new_value;
        for (std::size_t i = 0; i < std::size_t(h.save_var_amount) && i < h.save_var_save_id.size() && i < values.size(); ++i)
            if (ModelElement* el = element_get(save_id_find(h.save_var_save_id[i]))) el->extend = values[i].real() > 0.5;
        return;
    }
    History& h = history_save_var_start(script, true);
    with_all<ModelElement>([&](ModelElement& el) {
        if (!el.is_part() || el.extend == open) return;
        history_save_var(h, el.id, el.extend, open);
        el.extend = open;
    });
}

}  // namespace

std::span<const ScriptRef> tree_collapse_action_scripts() { return tree_collapse_scripts; }

void action_collapse_all() { set_all(tree_collapse_scripts[0], false); }

void action_expand_all() { set_all(tree_collapse_scripts[1], true); }
