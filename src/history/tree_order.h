// Walks over the model tree in the order of the element list with every row open: each part,
// then its shapes, then its child parts. Undo records whose order decides a result (which element
// ends up edited, which save ids copies draw) walk this way rather than in record creation order,
// which undo changes when it makes removed records again.
#pragma once
#include "model/element_record.h"
#include "model/model_root.h"
#include "runtime/containers.h"

namespace tree_order_detail {

template <class F>
void walk_list(int list, F& f);

template <class F>
void walk_part(ModelElement& part, F& f) {
    f(part);
    walk_list(part.shape_list, f);
    walk_list(part.part_list, f);
}

// f must leave the tree as it is.
template <class F>
void walk_list(int list, F& f) {
    const auto* values = ds_list_values(list);
    if (!values) return;
    for (std::size_t i = 0; i < values->size(); ++i) {
        ModelElement* el = rec<ModelElement>((*values)[i]);
        if (!el) continue;
        if (el->is_part()) walk_part(*el, f);
        else f(*el);
    }
}

}  // namespace tree_order_detail

// Visits every element in the tree under the model root; f must not change the tree.
template <class F>
void el_walk_tree(F&& f) {
    if (app_root()) tree_order_detail::walk_list(app_root()->part_list, f);
}
