#include "history/element_actions.h"

#include <algorithm>
#include <vector>

#include "bridge/log.h"
#include "bridge/window_state.h"
#include "history/history_save.h"
#include "history/selection_actions.h"
#include "history/tree_order.h"
#include "model/element_tree.h"
#include "model/history_state.h"
#include "model/model_hooks.h"
#include "model/part_update.h"
#include "model/selection.h"

namespace {

constinit const ScriptRef element_scripts[] = {
    {"action_el_remove", &script_of<action_el_remove>},
    {"action_el_remove_single", &script_of<action_el_remove_single>},
    {"action_el_duplicate", &script_of<action_el_duplicate>},
};

// What every mode of the three actions ends with: the inherited flags, the editor, the name
// warnings and the derived state of the whole tree, each once.
void finish() {
    el_update_lock_tree(false);
    el_update_hidden_tree(false);
    el_edit_refresh();
    name_warning_refresh();
    el_update_part(app_root()->id);
}

// Destroys every selected element; a selected element inside a selected part goes with it.
void destroy_selected() {
    with_all<ModelElement>([](ModelElement& el) {
        if (el.selected) instance_destroy(el.id);
    });
}

// Undo of a removal: the copies made again in the order they were taken, then the selection.
void undo_remove() {
    const History& h = history_replay_entry();
    // The parts made go into the drawing order in one sort, not one search each.
    std::vector<int> parts;
    // The element made from each copy, noone for none.
    std::vector<int> made(std::size_t(std::max(h.el_save_amount, 0)), noone);
    {
        const SaveIdsKept kept;
        for (int i = 0; i < h.el_save_amount && std::size_t(i) < h.el_save_obj.size(); ++i)
            if (const HistorySave* copy = rec<HistorySave>(h.el_save_obj[std::size_t(i)]))
                made[std::size_t(i)] = history_restore_el(*copy, &parts);
    }
    parts_sort_in(parts);
    history_restore_el_select(h);
    finish();
    // The buffers given back are kept where the derived values just worked out allow.
    for (std::size_t i = 0; i < made.size() && i < h.el_save_obj.size(); ++i)
        if (const HistorySave* copy = rec<HistorySave>(h.el_save_obj[i])) history_restore_keep_buffers(*copy, made[i]);
}

// True when every removed element has its saved copy; without one, undo could not bring it back.
bool copies_complete(const History& h) {
    if (std::find(h.el_save_obj.begin(), h.el_save_obj.end(), noone) == h.el_save_obj.end()) return true;
    log("Elements not removed, no room for their copies");
    return false;
}

// True when the element sits in its parent's list, so a copy of it can go back there.
bool in_tree(const ModelElement& el) {
    return ds_list_find_index(element_get_list(el.parent, el), el.id) >= 0;
}

// Puts every new top copy directly after the element it was made from, one pass per parent list.
void place_copies(const std::vector<int>& originals) {
    std::vector<int> lists;
    for (int id : originals) {
        const ModelElement* el = element_get(id);
        if (!el) continue;
        int list = element_get_list(el->parent, *el);
        if (std::find(lists.begin(), lists.end(), list) == lists.end()) lists.push_back(list);
    }
    std::vector<Value> order;
    for (int list : lists) {
        const auto* values = ds_list_values(list);
        if (!values) continue;
        order.clear();
        order.reserve(values->size() * 2);
        for (const Value& v : *values) {
            order.push_back(v);
            const ModelElement* el = rec<ModelElement>(v);
            if (el && el->root_copy != noone) order.push_back(el->root_copy);
        }
        ds_list_clear(list);
        for (const Value& v : order) ds_list_add(list, v);
    }
}

}  // namespace

const ScriptRef& script_action_el_remove = element_scripts[0];
const ScriptRef& script_action_el_remove_single = element_scripts[1];
const ScriptRef& script_action_el_duplicate = element_scripts[2];

void action_el_remove() {
    if (app_history()->history_undo) return undo_remove();
    if (!element_get(el_edit)) return;
    const History* entry = &history_replay_entry();
    if (!app_history()->history_redo) {
        History& h = history_set(script_action_el_remove);
        h.el_save_amount = 0;
        h.el_save_obj.clear();
        history_save_el_tree(h, app_root()->id);
        history_save_el_select(h);
        if (!copies_complete(h)) return;
        entry = &h;
    }
    history_save_take_buffers(*entry);
    destroy_selected();
    el_deselect_all();
    finish();
}

void action_el_remove_single() {
    if (app_history()->history_undo) return undo_remove();
    if (app_history()->history_redo) {
        // The menu is long closed: the element is found by the save id of its copy.
        const History& h = history_replay_entry();
        for (int i = 0; i < h.el_save_amount && std::size_t(i) < h.el_save_obj.size(); ++i)
            if (const HistorySave* copy = rec<HistorySave>(h.el_save_obj[std::size_t(i)]))
                if (ModelElement* el = element_get(save_id_find(copy->save_id.view()))) {
                    history_save_take_buffers(*copy, *el);
                    instance_destroy(el->id);
                }
    } else {
        // A value that names no element of the tree would record a step that undo cannot undo.
        ModelElement* el = rec<ModelElement>(app_window()->context_menu_value);
        if (!el || !in_tree(*el)) return;
        const int id = el->id;
        History& h = history_set(script_action_el_remove_single);
        h.el_save_amount = 0;
        h.el_save_obj.clear();
        history_save_el_tree_single(h, app_root()->id);
        history_save_el_select(h);
        if (!copies_complete(h)) return;
        for (int copy_id : h.el_save_obj)
            if (const HistorySave* copy = rec<HistorySave>(copy_id))
                if (ModelElement* gone = element_get(id); gone && gone->save_id == copy->save_id.view())
                    history_save_take_buffers(*copy, *gone);
        instance_destroy(id);
    }
    el_deselect_all();
    finish();
}

void action_el_duplicate() {
    HistoryState& hist = *app_history();
    if (hist.history_undo) {
        // After the action (and its redo) the selection is exactly the top copies.
        destroy_selected();
        history_restore_el_select(history_replay_entry());
        finish();
        return;
    }
    if (!element_get(el_edit)) return;
    with_all<ModelElement>([](ModelElement& el) {
        el.root_copy = noone;
        el.copy = noone;
    });
    if (!hist.history_redo) history_save_el_select(history_set(script_action_el_duplicate));

    // Copies are made in tree order, so a redo from the restored seed gives every copy the save id
    // it had, whatever order undo made records in meanwhile.
    std::vector<int> originals;
    el_walk_tree([&](ModelElement& el) {
        if (el.selected && el.copy == noone && !el.parent_is_selected) originals.push_back(el.id);
    });
    for (int id : originals)
        if (ModelElement* el = element_get(id)) el->root_copy = el_duplicate(*el);
    el_deselect_all();
    place_copies(originals);
    for (int id : originals)
        if (const ModelElement* el = element_get(id))
            if (ModelElement* copy = element_get(el->root_copy)) el_select(*copy);
    finish();
}
