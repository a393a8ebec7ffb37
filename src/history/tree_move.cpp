#include "history/tree_move.h"

#include <algorithm>
#include <vector>

#include "bridge/log.h"
#include "history/history.h"
#include "model/element_record.h"
#include "model/history_state.h"
#include "model/model_root.h"
#include "model/part_update.h"
#include "model/selection.h"
#include "runtime/containers.h"
#include "runtime/fonts.h"
#include "util/data_checks.h"

namespace {

constinit const ScriptRef tree_move_scripts[] = {
    {"action_el_move_start", &script_of<action_el_move_start>},
    {"action_el_move", &script_of<action_el_move>},
    {"action_el_move_restore", &script_of<action_el_move_restore>},
};

int name_width_in_drawing_font(const std::string& name) { return string_width(name); }

DragData* drag() { return rec<DragData>(app_history()->element_move_obj); }

// True for the root and for a part whose chain of parents reaches it: a carried element, or
// anything inside one, is out of the tree.
bool in_tree(int target) {
    if (is_model_root(target)) return true;
    const ModelElement* el = element_get(target);
    if (!el || !el->is_part()) return false;
    // Bounded, so a damaged chain of parents cannot hold the program.
    for (int steps = instance_number(obj_model_element); el && steps >= 0; --steps) {
        if (is_model_root(el->parent)) return true;
        el = element_get(el->parent);
    }
    return false;
}

void unhook(ModelElement& el) {
    if (el.parent != noone) ds_list_delete_value(element_get_list(el.parent, el), el.id);
    el.parent = noone;
}

// Inserts the element into the parent's list that fits it at the index; one past the end, or
// more, appends. False, leaving it alone, when the parent holds no such list.
bool hook(ModelElement& el, int parent, int index) {
    const int list = element_get_list(parent, el);
    if (!ds_list_exists(list)) return false;
    el.parent = parent;
    ds_list_insert(list, std::clamp(index, 0, ds_list_size(list)), el.id);
    return true;
}

// The inherited flags and derived state of the whole tree, once per action.
void update_tree() {
    el_update_lock_tree(false);
    el_update_hidden_tree(false);
    el_update_part(app_root()->id);
}

struct Placing {
    ModelElement* el;
    int parent;
    int index;
};

// Moves the elements to their places, all out first, then in, first to last, so positions
// counted in the lists without them come out right. An element whose parent cannot take it is
// left where it is, so none is ever left out of the tree.
void place(std::vector<Placing> moves) {
    std::erase_if(moves, [](const Placing& m) { return !m.el || !ds_list_exists(element_get_list(m.parent, *m.el)); });
    for (const Placing& m : moves) unhook(*m.el);
    for (const Placing& m : moves) hook(*m.el, m.parent, m.index);
}

// The entry's elements at their new (redo) or old (undo) places.
std::vector<Placing> placings(const History& h, bool old) {
    std::vector<Placing> moves;
    const auto& parents = old ? h.element_old_par_save_id : h.element_new_par_save_id;
    const auto& indexes = old ? h.element_old_index : h.element_new_index;
    const std::size_t n = std::min({std::size_t(std::max(h.element_amount, 0)), h.element_save_id.size(),
                                    parents.size(), indexes.size()});
    for (std::size_t i = 0; i < n; ++i) {
        ModelElement* el = element_get(save_id_find(h.element_save_id[i]));
        const int parent = save_id_find(parents[i]);
        if (!el) log("Moved element not found", h.element_save_id[i]);
        else if (!ds_list_exists(element_get_list(parent, *el))) log("Moved element has no parent", h.element_save_id[i], parents[i]);
        moves.push_back({el, parent, indexes[i]});
    }
    return moves;
}

void set_extend(const std::vector<std::string>& ids, int amount, bool value) {
    for (std::size_t i = 0; i < std::size_t(std::max(amount, 0)) && i < ids.size(); ++i)
        if (ModelElement* el = element_get(save_id_find(ids[i]))) el->extend = value;
}

void undo_move(const History& h) {
    place(placings(h, true));
    if (bool* extend = record_extend(save_id_find(h.parent_new_save_id))) *extend = h.parent_new_extend;
    set_extend(h.element_extend, h.element_extend_amount, false);
    update_tree();
}

void redo_move(const History& h) {
    set_extend(h.element_extend, h.element_extend_amount, true);
    place(placings(h, false));
    if (bool* extend = record_extend(save_id_find(h.parent_new_save_id))) *extend = true;
    update_tree();
}

// The carried elements that still exist, in collection order, with their old places.
struct Carried {
    ModelElement* el;
    std::string parent;
    int index;
};

std::vector<Carried> carried(const DragData& d) {
    std::vector<Carried> out;
    for (int i = 0; i < ds_list_size(d.elements_list); ++i) {
        ModelElement* el = rec<ModelElement>(ds_list_find_value(d.elements_list, i));
        if (!el) continue;
        out.push_back({el, ds_list_find_value(d.save_id_list, i).str(), int(ds_list_find_value(d.index_list, i).real())});
    }
    return out;
}

}  // namespace

const ScriptRef& script_action_el_move_start = tree_move_scripts[0];
const ScriptRef& script_action_el_move = tree_move_scripts[1];
const ScriptRef& script_action_el_move_restore = tree_move_scripts[2];

int (*element_move_name_width)(const std::string& name) = name_width_in_drawing_font;

void action_el_move_start() {
    HistoryState& h = *app_history();
    h.element_move_extend.clear();
    h.element_move_extend_amount = 0;
    h.element_move_parts = 0;
    h.element_move_shapes = 0;
    h.element_move_width = 0;
    DragData* made = instance_new<DragData>();
    h.element_move_obj = made ? made->id : noone;
    if (!made) return;  // out of record ids: nothing is carried
    DragData& d = *made;
    d.elements_list = ds_list_create();
    d.save_id_list = ds_list_create();
    d.index_list = ds_list_create();
    d.elements = 0;
    action_el_move_start_tree(app_root()->id);
    // Only now, with every position taken from the whole tree, do they leave it.
    for (const Carried& c : carried(d)) {
        unhook(*c.el);
        h.element_move_width = std::max(h.element_move_width, double(element_move_name_width(element_name_get(*c.el))));
    }
}

void action_el_move_start_tree(int el) {
    DragData* d = drag();
    if (!d) return;
    HistoryState& h = *app_history();
    const std::string parent = save_id_get(el);
    auto collect = [&](const ModelElement& child, int index) {
        ds_list_add(d->elements_list, child.id);
        ds_list_add(d->save_id_list, parent);
        ds_list_add(d->index_list, index);
        d->elements += 1;
    };
    if (!is_model_root(el)) {
        const auto* shapes = ds_list_values(record_shape_list(el));
        for (std::size_t i = 0; shapes && i < shapes->size(); ++i) {
            const ModelElement* shape = rec<ModelElement>((*shapes)[i]);
            if (!shape || !shape->selected) continue;
            h.element_move_shapes += 1;
            collect(*shape, int(i));
        }
    }
    const auto* parts = ds_list_values(record_part_list(el));
    for (std::size_t i = 0; parts && i < parts->size(); ++i) {
        const ModelElement* part = rec<ModelElement>((*parts)[i]);
        if (!part) continue;
        if (part->selected) {
            h.element_move_parts += 1;
            collect(*part, int(i));
        }
        action_el_move_start_tree(part->id);
    }
}

void action_el_move() {
    HistoryState& hist = *app_history();
    if (hist.history_undo) return undo_move(history_replay_entry());
    if (hist.history_redo) return redo_move(history_replay_entry());

    const DragData* d = drag();
    if (!d) return;
    const std::vector<Carried> elements = carried(*d);
    int parts = 0, shapes = 0;
    for (const Carried& c : elements) ++(c.el->is_part() ? parts : shapes);
    const int target = hist.element_move_parent;
    // The rows never offer these; a target that cannot take the elements is a cancel.
    if (elements.empty() || !in_tree(target) || (shapes > 0 && is_model_root(target))) {
        action_el_move_restore();
        return;
    }

    History& e = history_set(script_action_el_move);
    e.element_amount = int(elements.size());
    e.element_save_id.clear();
    e.element_old_par_save_id.clear();
    e.element_old_index.clear();
    e.element_new_par_save_id.clear();
    e.element_new_index.clear();
    for (const Carried& c : elements) {
        e.element_save_id.push_back(c.el->save_id);
        e.element_old_par_save_id.push_back(c.parent);
        e.element_old_index.push_back(c.index);
    }
    e.element_extend_amount = std::min(hist.element_move_extend_amount, int(hist.element_move_extend.size()));
    e.element_extend.assign(hist.element_move_extend.begin(), hist.element_move_extend.begin() + e.element_extend_amount);
    e.parent_new_save_id = save_id_get(target);
    e.parent_new_extend = *record_extend(target);

    // Sizes are those of the lists without the carried elements, which are out of the tree.
    const int part_size = ds_list_size(record_part_list(target));
    const int shape_size = ds_list_size(record_shape_list(target));
    const bool into = hist.element_move_index == noone;
    const bool mixed = parts > 0 && shapes > 0;
    // A position past the end of the list it counts in appends.
    const int at = into ? 0 : std::clamp(hist.element_move_index, 0, parts > 0 ? part_size : shape_size);
    int parts_placed = 0, shapes_placed = 0;
    for (const Carried& c : elements) {
        const bool part = c.el->is_part();
        int index = 0;
        if (into || (mixed && !part)) index = part ? part_size + parts_placed : shape_size + shapes_placed;
        else index = at + (part ? parts_placed : shapes_placed);
        ++(part ? parts_placed : shapes_placed);
        e.element_new_par_save_id.push_back(e.parent_new_save_id);
        e.element_new_index.push_back(index);
    }
    place(placings(e, false));
    *record_extend(target) = true;
    update_tree();
}

void action_el_move_restore() {
    const DragData* d = drag();
    if (!d) return;
    for (const Carried& c : carried(*d)) {
        if (c.el->parent != noone) continue;  // back already
        if (!hook(*c.el, save_id_find(c.parent), c.index)) log("Moved element has no parent", std::string(c.el->save_id), c.parent);
    }
}
