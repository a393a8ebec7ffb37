/*
 * Carries out the selection actions and their undo and redo. The actions share one shape: undo
 * restores the selection saved before the action, redo repeats it from the replayed entry, and a
 * user call first opens an entry and saves the current selection. Elements are kept as save ids,
 * so a replay still finds those that were removed and made again. Selecting or deselecting one
 * element also opens its ancestors in the tree and records their old state. The edit state is
 * refreshed last, once the selection flags are final.
 */
#include "history/selection_actions.h"

#include "history/tree_order.h"
#include "model/history_state.h"
#include "model/model_hooks.h"
#include "model/selection.h"
#include "runtime/input.h"

namespace {

Value run_select(const ScriptArgs& a) {
    action_el_select(int(a.real(0)));
    return {};
}
Value run_deselect(const ScriptArgs& a) {
    action_el_deselect(int(a.real(0)));
    return {};
}
Value run_select_list(const ScriptArgs& a) {
    action_el_select_list(int(a.real(0)));
    return {};
}
Value run_select_single(const ScriptArgs& a) { return action_el_select_single(int(a.real(0))); }

constinit const ScriptRef selection_scripts[] = {
    {"action_el_select", &run_select},
    {"action_el_deselect", &run_deselect},
    {"action_el_select_list", &run_select_list},
    {"action_el_select_single", &run_select_single},
    {"action_el_select_all", &script_of<action_el_select_all>},
    {"action_el_deselect_all", &script_of<action_el_deselect_all>},
};

bool undoing() { return app_history()->history_undo; }
bool redoing() { return app_history()->history_redo; }
const History& replayed() { return history_replay_entry(); }

ModelElement* element_by_save_id(const std::string& id) { return element_get(save_id_find(id)); }

void save_selection(int& amount, SaveIdList& ids) {
    amount = 0;
    // Cleared ahead of the early return, so that an empty selection leaves an empty list and not
    // the ids of an earlier save.
    ids.clear();
    // Nothing selected: no walk over a large model for an empty list.
    if (el_edit_amount <= 0) return;
    ids.reserve(std::size_t(el_edit_amount));
    // Ids are stored in tree order, whatever order the elements were selected in.
    el_walk_tree([&](ModelElement& el) {
        if (!el.selected) return;
        ids.push_back(el.save_id.view());
        ++amount;
    });
    ids.shrink_to_fit();
}

void restore_selection(int amount, const SaveIdList& ids) {
    // The saved list is the whole selection, so whatever is selected now has to go first. Saved
    // elements that no longer exist are skipped.
    el_deselect_all();
    for (std::size_t i = 0; i < std::size_t(amount) && i < ids.size(); ++i)
        if (ModelElement* el = element_get(save_id_find(ids[i]))) el_select(*el);
}

// Opens every ancestor of the element, nearest first, recording each with its old extend in the
// entry when one is given.
void open_ancestors(int el, History* entry) {
    const ModelElement* e = element_get(el);
    if (!e) return;
    // The walk ends at the first parent that is not an element; the element itself is not opened.
    for (ModelElement* up = element_get(e->parent); up; up = element_get(up->parent)) {
        if (entry) {
            entry->extend_save_id.push_back(up->save_id);
            // The old flag has to be read before it is overwritten below. Ancestors that were
            // already open are recorded as well, and undo sets them back to open.
            entry->extend_value.push_back(up->extend);
            entry->extend_amount += 1;
        }
        up->extend = true;
    }
}

// Undo of select and deselect: the selection before, and each opened ancestor's old extend.
void undo_select(const History& h) {
    history_restore_el_select(h);
    for (std::size_t i = 0; i < std::size_t(h.extend_amount) && i < h.extend_save_id.size(); ++i)
        if (ModelElement* up = element_by_save_id(h.extend_save_id[i])) up->extend = h.extend_value[i];
    el_edit_refresh();
}

// The select entry of a user action: the element given and the selection before.
History& record(const ScriptRef& script, int el) {
    History& h = history_set(script);
    h.element_select_save_id = save_id_get(el);
    history_save_el_select(h);
    // The lists start empty because open_ancestors only appends to them.
    h.extend_amount = 0;
    h.extend_save_id.clear();
    h.extend_value.clear();
    return h;
}

}  // namespace

const ScriptRef& script_action_el_select = selection_scripts[0];
const ScriptRef& script_action_el_deselect = selection_scripts[1];
const ScriptRef& script_action_el_select_list = selection_scripts[2];
const ScriptRef& script_action_el_select_single = selection_scripts[3];
const ScriptRef& script_action_el_select_all = selection_scripts[4];
const ScriptRef& script_action_el_deselect_all = selection_scripts[5];

void history_save_el_select(History& entry) { save_selection(entry.element_sel_amount, entry.element_sel_save_id); }

void history_save_el_select_new(History& entry) { save_selection(entry.el_sel_new_amount, entry.el_sel_new_save_id); }

void history_restore_el_select(const History& entry) {
    restore_selection(entry.element_sel_amount, entry.element_sel_save_id);
}

void history_restore_el_select_new(const History& entry) {
    restore_selection(entry.el_sel_new_amount, entry.el_sel_new_save_id);
}

void action_el_select(int el) {
    // Undo ignores the argument and works from the entry alone.
    if (undoing()) return undo_select(replayed());
    bool shift = false;
    if (redoing()) {
        const History& h = replayed();
        // The id passed in may belong to a record that is gone, so redo finds the element by its
        // save id.
        el = save_id_find(h.element_select_save_id);
        shift = h.shift;
        // No entry is given on redo: the old flags were recorded by the first run, and adding them
        // again would double the lists.
        open_ancestors(el, nullptr);
    } else {
        // Read once, as the user acts; redo takes it from the entry.
        shift = keyboard_check(vk_shift);
        History& h = record(script_action_el_select, el);
        // Kept in the entry because the key may be in another state when redo runs.
        h.shift = shift;
        open_ancestors(el, &h);
    }
    // Comes after record, which has to see the selection as it was. Without shift the element
    // replaces the selection, with shift it joins it.
    if (!shift) el_deselect_all();
    if (ModelElement* e = element_get(el)) el_select(*e);
    el_edit_refresh();
}

void action_el_deselect(int el) {
    if (undoing()) return undo_select(replayed());
    if (redoing()) {
        el = save_id_find(replayed().element_select_save_id);
        open_ancestors(el, nullptr);
    } else {
        // The selection is saved inside record, before the element loses its flag below.
        open_ancestors(el, &record(script_action_el_deselect, el));
    }
    if (ModelElement* e = element_get(el)) el_deselect(*e);
    el_edit_refresh();
}

void action_el_select_list(int list) {
    if (undoing()) {
        history_restore_el_select(replayed());
    } else if (redoing()) {
        // Redo takes the resulting selection from the entry and does not touch list, which need
        // not exist any more by then.
        history_restore_el_select_new(replayed());
    } else {
        History& h = history_set(script_action_el_select_list);
        history_save_el_select(h);
        // The elements are added to the current selection; nothing is deselected first.
        for (int i = 0; i < ds_list_size(list); ++i)
            if (ModelElement* el = rec<ModelElement>(ds_list_find_value(list, i))) el_select(*el);
        // Saved after the loop, so it holds the earlier selection together with the list's
        // elements.
        history_save_el_select_new(h);
    }
    el_edit_refresh();
}

bool action_el_select_single(int el) {
    if (undoing()) {
        history_restore_el_select(replayed());
        el_edit_refresh();
        return true;
    }
    if (redoing()) {
        el = save_id_find(replayed().element_select_save_id);
    } else {
        // These two checks apply to user calls only and come before history_set, so an unknown
        // element or one that is already the sole selection adds no undo step. The second case
        // still returns true, as the wanted selection is in place.
        if (!element_get(el)) return false;
        if (el_edit_amount == 1 && el_edit == el) return true;
        History& h = history_set(script_action_el_select_single);
        h.element_select_save_id = save_id_get(el);
        history_save_el_select(h);
    }
    if (ModelElement* e = element_get(el)) el_select_single(*e);
    el_edit_select_refresh();
    return true;
}

void action_el_select_all() {
    if (undoing()) {
        history_restore_el_select(replayed());
    } else {
        // Redo leaves the entry as it is and just selects everything again, so no list of the new
        // selection is stored.
        if (!redoing()) history_save_el_select(history_set(script_action_el_select_all));
        // Nothing selected leaves nothing to clear: selecting all sets the flags below every part.
        if (el_edit_amount > 0) el_deselect_all();
        el_select_all();
    }
    el_edit_refresh();
}

void action_el_deselect_all() {
    if (undoing()) history_restore_el_select(replayed());
    else {
        // Saved before the clearing below, which would leave nothing to restore.
        if (!redoing()) history_save_el_select(history_set(script_action_el_deselect_all));
        el_deselect_all();
    }
    el_edit_refresh();
}
