/*
 * Copies elements between live records and ElementCopy values, and duplicates whole subtrees. The
 * tree fields are copied the same way throughout; what differs is the parent, held as an id or as
 * save id text. To carry a parent over as text, el_get_save_ids converts it in the copy, el_copy
 * puts the text in the record's parent_save_id, and el_find_save_ids finds the id again.
 * Duplication works on live records alone and calls itself down through shapes and parts.
 */
#include "model/element_copies.h"

#include "model/element_tree.h"
#include "runtime/containers.h"

// Each assignment clears the other form, so a parent is either a number or text and text_ tells
// which.
CopyParent& CopyParent::operator=(int id) {
    text_ = false;
    id_ = id;
    saved_ = std::string();
    return *this;
}

CopyParent& CopyParent::operator=(const std::string& text) {
    text_ = true;
    id_ = noone;
    saved_ = text;
    return *this;
}

namespace {

// A template because the source and target may be records or copies. The parent, its index and the
// element's values are left to the callers.
template <class Source, class Target>
void copy_tree_fields(const Source& source, Target& target) {
    target.type = source.type;
    target.element_type = source.element_type;
    target.name = source.name;
    target.display_name = source.display_name;
    target.locked = source.locked;
    target.tree_locked = source.tree_locked;
    target.hidden = source.hidden;
    target.tree_hidden = source.tree_hidden;
    target.depth = source.depth;
    target.extend = source.extend;
}

int position_in_parent(const ModelElement& el) {
    return ds_list_find_index(element_get_list(el.parent, el), el.id);
}

void copy_element(const ModelElement& source, ModelElement& target, int parent_tree_index) {
    copy_tree_fields(source, target);
    target.parent = source.parent;
    // The parent is known by id here, so text left from an earlier load must not remain to be
    // looked up.
    target.parent_save_id.clear();
    target.parent_tree_index = parent_tree_index;
}

}  // namespace

void el_copy(const ModelElement& source, ModelElement& target) {
    copy_element(source, target, position_in_parent(source));
}

void el_copy(const ModelElement& source, ElementCopy& target) {
    el_copy(source, target, position_in_parent(source));
}

void el_copy(const ModelElement& source, ElementCopy& target, int parent_tree_index) {
    copy_tree_fields(source, target);
    target.parent = source.parent;
    target.parent_tree_index = parent_tree_index;
}

void el_copy(const ElementCopy& source, ModelElement& target) {
    copy_tree_fields(source, target);
    if (source.parent.is_text()) {
        // The parent stays unset until el_find_save_ids resolves the text.
        target.parent = noone;
        target.parent_save_id = source.parent.str();
    } else {
        target.parent = source.parent.id();
        target.parent_save_id.clear();
    }
    target.parent_tree_index = source.parent_tree_index;
}

void el_get_save_ids(ElementCopy& copy) {
    // Run this once per copy: a parent that is already text is replaced by empty text.
    copy.parent = copy.parent.is_number() ? save_id_get(copy.parent.id()) : std::string();
}

void el_find_save_ids(ModelElement& el) {
    // The lookup needs the text, so it is cleared only afterwards.
    el.parent = save_id_find(el.parent_save_id);
    el.parent_save_id.clear();
}

namespace {

int duplicate(ModelElement& el, int parent_tree_index);

// Appends duplicates of the records the list names to the copy's list, each with the copy as
// its parent. The size is read again every turn, as the list is walked while records are made.
void duplicate_children(int source_list, int target_list, int copy_id) {
    for (int i = 0; i < ds_list_size(source_list); ++i) {
        ModelElement* child = rec<ModelElement>(ds_list_find_value(source_list, i));
        if (!child) continue;
        int dup = duplicate(*child, i);
        ds_list_add(target_list, dup);
        // The child was copied with its source's parent, so it is moved under the new part here;
        // the topmost duplicate keeps the source's parent.
        if (ModelElement* d = element_get(dup)) d->parent = copy_id;
    }
}

// The position is passed in where the caller knows it, so copying a long list does not search
// it once per child.
int duplicate(ModelElement& el, int parent_tree_index) {
    ModelElement* copy = instance_new<ModelElement>();
    if (!copy) return noone;
    // The source remembers its duplicate, while the duplicate's own links are reset below.
    el.copy = copy->id;
    copy_element(el, *copy, parent_tree_index);
    copy->root_copy = noone;
    copy->copy = noone;
    copy->value = el.value;
    if (!el.is_part()) {
        // A shape has no children to copy, and the flag marks its vertex buffer as still to be
        // built.
        copy->update_vbuffer = true;
        return copy->id;
    }
    // The copy needs lists of its own; taking over the source's list ids would make both parts
    // share their children.
    copy->part_list = ds_list_create();
    copy->shape_list = ds_list_create();
    duplicate_children(el.shape_list, copy->shape_list, copy->id);
    duplicate_children(el.part_list, copy->part_list, copy->id);
    // Runs after the children are attached, so the lists are complete at this level.
    part_update_depth(*copy);
    return copy->id;
}

}  // namespace

// The duplicate is not added to the parent's list here; that is left to the caller.
int el_duplicate(ModelElement& el) { return duplicate(el, position_in_parent(el)); }
