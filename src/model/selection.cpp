#include "model/selection.h"

#include "model/model_hooks.h"
#include "model/model_revision.h"
#include "model/model_root.h"
#include "runtime/containers.h"

int el_edit = noone;
int el_edit_amount = 0;
int res_edit = noone;
int axis_edit = 0;

namespace {

// How many selected elements are parts and how many shapes: the element editor asks after every
// single selection, so walking the model there would make a large selection quadratic.
int selected_parts = 0, selected_shapes = 0;

void count_selected(const ModelElement& el, int change) {
    (el.is_part() ? selected_parts : selected_shapes) += change;
}

template <class F>
void each_element(int list, F&& f) {
    if (const auto* values = ds_list_values(list))
        for (std::size_t i = 0; i < values->size(); ++i)
            if (ModelElement* el = rec<ModelElement>((*values)[i])) f(*el);
}

}  // namespace

void el_deselect_all() {
    model_selection_bump();
    with_all<ModelElement>([](ModelElement& el) {
        el.selected = false;
        el.parent_is_selected = false;
    });
    el_edit_amount = 0;
    el_edit = noone;
    selected_parts = selected_shapes = 0;
}

int el_selected_parts() { return selected_parts; }
int el_selected_shapes() { return selected_shapes; }

void el_selection_forget(ModelElement& el) {
    if (!el.selected) return;
    model_selection_bump();
    el.selected = false;
    --el_edit_amount;
    count_selected(el, -1);
}

void el_select(ModelElement& el) {
    if (el.selected) return;
    model_selection_bump();
    el.selected = true;
    ++el_edit_amount;
    count_selected(el, 1);
    el_edit = el.id;
    el_edit_refresh();
    el_update_parent_is_selected(el);
}

void el_select_single(ModelElement& el) {
    model_selection_bump();
    with_all<ModelElement>([&](ModelElement& other) {
        if (&other == &el) return;
        other.selected = false;
        other.parent_is_selected = false;
    });
    el_edit_amount = 1;
    el_edit = el.id;
    el.selected = true;
    selected_parts = selected_shapes = 0;
    count_selected(el, 1);
    el_update_parent_is_selected(el);
    el_edit_refresh();
}

void el_deselect(ModelElement& el) {
    if (!el.selected) return;
    model_selection_bump();
    el.selected = false;
    --el_edit_amount;
    count_selected(el, -1);
    el_edit = noone;
    // The earliest created of those still selected: the last one a newest-first walk meets.
    with_all<ModelElement>([](ModelElement& other) {
        if (other.selected) el_edit = other.id;
    });
    el_update_parent_is_selected(el);
}

namespace {

// The model revision that the last select-all left: while it stands, every part is selected.
std::uint64_t all_selected_revision = ~std::uint64_t(0);

}  // namespace

bool el_selection_is_all() { return model_revision == all_selected_revision; }

void el_select_all() {
    if (!app_root()) return;
    model_selection_bump();
    bool first = true;
    // Positions whose record is gone are passed over, so the count matches the flags.
    each_element(app_root()->part_list, [&](ModelElement& part) {
        if (!part.selected) {
            part.selected = true;
            ++el_edit_amount;
            count_selected(part, 1);
        }
        el_update_parent_is_selected(part);
        if (first) el_edit = part.id;
        first = false;
    });
    all_selected_revision = model_revision;
}

namespace {

// Passes the element's state down to everything below it; the walk knows each one's parent, so it
// looks none up.
void pass_selected_down(const ModelElement& el) {
    const bool above = el.selected || el.parent_is_selected;
    const auto down = [above](ModelElement& child) {
        child.parent_is_selected = above;
        pass_selected_down(child);
    };
    each_element(el.shape_list, down);
    each_element(el.part_list, down);
}

}  // namespace

void el_update_parent_is_selected(ModelElement& el) {
    model_selection_bump();
    el.parent_is_selected = false;
    if (!is_model_root(el.parent))
        if (const ModelElement* parent = element_get(el.parent))
            el.parent_is_selected = parent->selected || parent->parent_is_selected;
    pass_selected_down(el);
}

namespace {

using TreeFlag = bool ModelElement::*;

// Passes the flag down from the record: a part's tree flag says whether an ancestor part has the
// user flag, a shape's whether its part or an ancestor does.
void update_tree(bool above, int start, TreeFlag tree_flag, TreeFlag own_flag) {
    model_revision_bump();
    ModelElement* el = element_get(start);
    if (!el && !is_model_root(start)) return;
    bool flag = above;
    if (el) {
        el->*tree_flag = flag;
        flag = flag || el->*own_flag;
    }
    each_element(record_part_list(start),
                 [&](ModelElement& part) { update_tree(flag, part.id, tree_flag, own_flag); });
    each_element(record_shape_list(start), [&](ModelElement& shape) { shape.*tree_flag = flag; });
}

}  // namespace

void el_update_hidden_tree(bool hidden_above) {
    if (app_root()) el_update_hidden_tree(hidden_above, app_root()->id);
}

void el_update_hidden_tree(bool hidden_above, int el) {
    update_tree(hidden_above, el, &ModelElement::tree_hidden, &ModelElement::hidden);
}

void el_update_lock_tree(bool locked_above) {
    if (app_root()) el_update_lock_tree(locked_above, app_root()->id);
}

void el_update_lock_tree(bool locked_above, int el) {
    update_tree(locked_above, el, &ModelElement::tree_locked, &ModelElement::locked);
}
