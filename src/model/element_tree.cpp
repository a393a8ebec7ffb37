#include "model/element_tree.h"

#include <algorithm>

#include "model/model_root.h"
#include "model/selection.h"
#include "render/render.h"
#include "runtime/containers.h"
#include "runtime/maths.h"
#include "util/data_checks.h"

int new_element(int kind) {
    ModelElement* el = instance_new<ModelElement>();
    if (!el) return noone;
    if (kind <= el_type_part) {
        el->element_type = element_type_part;
        el->part_list = ds_list_create();
        el->shape_list = ds_list_create();
        el_set_parent_root(*el);
        part_update_depth(*el);
    } else {
        el->element_type = element_type_shape;
        el->update_vbuffer = true;
        el->type = kind == el_type_block ? "block" : "plane";
    }
    return el->id;
}

void el_set_parent(ModelElement& el, int parent, double index) {
    if (el.parent != noone) ds_list_delete_value(element_get_list(el.parent, el), el.id);
    int list = element_get_list(parent, el);
    if (!ds_list_exists(list)) {
        // Naming a parent that cannot hold it would drop the element out of the tree unseen.
        el.parent = noone;
        return;
    }
    el.parent = parent;
    int size = ds_list_size(list);
    int pos = size;
    // A position past the end appends rather than inserting nothing.
    if (real_greater_equal(index, 0)) pos = int(std::min(index < 0 ? 0.0 : index, double(size)));
    ds_list_insert(list, pos, el.id);
}

void el_set_parent_root(ModelElement& part) {
    const ModelElement* edit = element_get(el_edit);
    int parent = edit && edit->element_type == element_type_part ? edit->id : (app_root() ? app_root()->id : noone);
    el_set_parent(part, parent);
}

void part_update_depth(ModelElement& part) {
    ds_list_delete_value(render_list, part.id);
    const auto* values = ds_list_values(render_list);
    if (!values) return;
    const double depth = part.depth;
    std::size_t pos = 0;
    for (; pos < values->size(); ++pos) {
        const ModelElement* other = rec<ModelElement>((*values)[pos]);
        if (other && real_greater(other->depth, depth)) break;
    }
    ds_list_insert(render_list, int(pos), part.id);
}
