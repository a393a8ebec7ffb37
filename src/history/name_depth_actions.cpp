/*
 * Changes the names of selected elements and the depths of parts as undo steps, and replays those
 * steps. A user action opens a variable entry, records the old and new value of each element it
 * changes and then writes the new one. Undo and redo share one loop that writes recorded values
 * back to elements found by save id, so the arguments and the selection of the moment do not
 * matter to them.
 */
#include "history/name_depth_actions.h"

#include "model/element_tree.h"
#include "model/history_state.h"
#include "model/model_hooks.h"
#include "runtime/containers.h"

namespace {

Value run_name(const ScriptArgs& a) {
    action_el_name(a[0].str());
    return {};
}

constinit const ScriptRef name_depth_scripts[] = {
    {"action_el_name", &run_name},
    {"action_el_depth", &script_of_relative<action_el_depth>},
};

// The recorded elements of the entry being replayed, each with its old (undo) or new value.
template <class F>
void replay(F&& set) {
    const History& h = history_replay_entry();
    // Undo reads the old values and redo the new ones; both lists run parallel to the save ids.
    const auto& values = app_history()->history_undo ? h.save_var_old_value : h.save_var_new_value;
    for (std::size_t i = 0; i < std::size_t(h.save_var_amount) && i < h.save_var_save_id.size() && i < values.size(); ++i)
        if (ModelElement* el = element_get(save_id_find(h.save_var_save_id[i]))) set(*el, values[i]);
}

bool replaying() { return app_history()->history_undo || app_history()->history_redo; }

}  // namespace

const ScriptRef& script_action_el_name = name_depth_scripts[0];
const ScriptRef& script_action_el_depth = name_depth_scripts[1];

void action_el_name(const std::string& name) {
    if (replaying()) {
        replay([](ModelElement& el, const Value& v) { el.name = v.str(); });
    } else {
        History& entry = history_save_var_start(script_action_el_name, true);
        with_all<ModelElement>([&](ModelElement& el) {
            if (!el.selected) return;
            history_save_var(entry, el.id, el.name, name);
            el.name = name;
        });
    }
    // Needed after a replay as well, since undo and redo change names too.
    name_warning_refresh();
}

void action_el_depth(double value, double add) {
    if (replaying()) {
        // In recorded order, each part sorted in as its depth is set.
        replay([](ModelElement& el, const Value& v) {
            if (!el.is_part()) return;
            el.depth = depth_single(v.real());
            part_update_depth(el);
        });
        return;
    }
    History& entry = history_save_var_start(script_action_el_depth, true);
    with_all<ModelElement>([&](ModelElement& el) {
        if (el.selected && el.is_part()) action_el_depth_tree(el.id, value, add, entry);
    });
}

void action_el_depth_tree(int id, double value, double add, History& entry) {
    ModelElement* el = element_get(id);
    if (!el || !el->is_part()) return;
    // add scales the old depth: with add 1 and value 2 a depth of 5 becomes 7, with add 0 it
    // becomes 2 whatever it was.
    const double depth = depth_single(double(el->depth) * add + value);
    // Recorded while the field still holds the old depth, so it must stay ahead of the assignment.
    history_save_var(entry, el->id, double(el->depth), depth);
    el->depth = float(depth);
    part_update_depth(*el);
    // A selected part inside is reached by the action itself, so every part changes once.
    const auto* parts = ds_list_values(el->part_list);
    for (std::size_t i = 0; parts && i < parts->size(); ++i) {
        const ModelElement* child = rec<ModelElement>((*parts)[i]);
        if (child && !child->selected) action_el_depth_tree(child->id, value, add, entry);
    }
}
