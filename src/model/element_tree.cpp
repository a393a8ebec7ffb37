/*
 * Makes elements and keeps two orders: the child lists of parents, which el_set_parent edits, and
 * render_list, which holds parts by ascending depth. A new part is entered in both before its id
 * is returned, while a shape waits for its maker to attach it. The element type has to be set
 * before attaching, since it decides which of the parent's lists is used.
 */
#include "model/element_tree.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "model/model_revision.h"
#include "model/model_root.h"
#include "model/render_list.h"
#include "model/selection.h"
#include "runtime/containers.h"
#include "runtime/maths.h"
#include "util/data_checks.h"

int render_list = -1;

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
        // A 3D plane is a "plane" here too; only the EXTRUDE value from element_kind_values sets
        // it apart.
        el->type = kind == el_type_block ? "block" : "plane";
    }
    return el->id;
}

void element_kind_values(ModelElement& el, int kind) {
    if (kind == el_type_plane) {
        el.value[OFFSET_Y] = 0;
    } else if (kind == el_type_plane_3d) {
        el.value[EXTRUDE] = 1;
        el.value[OFFSET_Y] = -0.5;
    }
}

void el_set_parent(ModelElement& el, int parent, double index) {
    model_revision_bump();
    // The old list lets go first, so index counts the siblings without el: moving the first of
    // three to index 1 puts it between the other two.
    if (el.parent != noone) element_list_remove(element_get_list(el.parent, el), el.id);
    int list = element_get_list(parent, el);
    if (!ds_list_exists(list)) {
        // Naming a parent that cannot hold it would drop the element out of the tree unseen.
        el.parent = noone;
        return;
    }
    el.parent = parent;
    int size = ds_list_size(list);
    // The default index of -1 keeps this position and so appends.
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
    model_revision_bump();
    // Leaving the list first keeps a part whose depth changed from being listed twice.
    element_list_remove(render_list, part.id);
    const auto* values = ds_list_values(render_list);
    if (!values) return;
    const double depth = part.depth;
    std::size_t pos = 0;
    for (; pos < values->size(); ++pos) {
        const ModelElement* other = rec<ModelElement>((*values)[pos]);
        // Stopping only at a greater depth puts the part behind its equals: with depths 0, 1, 1, 2
        // listed, a part of depth 1 goes in at position 3.
        if (other && real_greater(other->depth, depth)) break;
    }
    ds_list_insert(render_list, int(pos), part.id);
}

namespace {

double depth_of(const Value& v) {
    const ModelElement* el = rec<ModelElement>(v);
    return el ? el->depth : 0;
}

// True when sorting in one part at a time comes to a stable sort: the list is in order and no
// two depths are close enough for the tolerance to count them equal without being equal.
bool stable_sort_matches(const std::vector<Value>& list, std::span<const int> parts) {
    std::vector<double> depths;
    depths.reserve(list.size() + parts.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!rec<ModelElement>(list[i])) return false;
        depths.push_back(depth_of(list[i]));
        if (i > 0 && depths[i] < depths[i - 1]) return false;
    }
    for (int id : parts) depths.push_back(depth_of(Value(id)));
    // Not-a-number would break the ordering std::sort relies on, so it is ruled out first.
    for (double d : depths)
        if (!std::isfinite(d)) return false;
    // Once sorted, the closest depths are neighbours, so comparing each with the one before is
    // enough.
    std::sort(depths.begin(), depths.end());
    for (std::size_t i = 1; i < depths.size(); ++i)
        if (depths[i] != depths[i - 1] && !real_greater(depths[i], depths[i - 1])) return false;
    return true;
}

}  // namespace

void parts_sort_in(std::span<const int> parts) {
    const std::vector<Value>* values = ds_list_values(render_list);
    if (!values || parts.empty()) return;
    model_revision_bump();
    if (!stable_sort_matches(*values, parts)) {
        for (int id : parts)
            if (ModelElement* part = element_get(id)) part_update_depth(*part);
        return;
    }
    struct Entry {
        double depth;
        int id;
    };
    std::vector<Entry> order;
    order.reserve(values->size() + parts.size());
    for (const Value& v : *values) order.push_back({depth_of(v), v.id()});
    // New parts follow the listed ones, so the stable sort leaves them behind at equal depth: a
    // and b at 0 and 1, joined by c at 1 and d at 0, give a, d, b, c.
    for (int id : parts) order.push_back({depth_of(Value(id)), id});
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
    ds_list_clear(render_list);
    for (const Entry& e : order) ds_list_add(render_list, e.id);
}
