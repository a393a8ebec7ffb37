#include "model/element_record.h"

#include <unordered_set>

#include "bridge/texts.h"
#include "model/model_revision.h"
#include "model/model_root.h"
#include "model/render_list.h"
#include "model/selection.h"
#include "model/vbuffers.h"
#include "runtime/containers.h"
#include "util/data_checks.h"

bool is_model_root(int id) {
    const ModelRoot* root = app_root();
    return root && id == root->id && id != noone;
}

int record_part_list(int id) {
    if (is_model_root(id)) return app_root()->part_list;
    if (const ModelElement* el = element_get(id)) return el->part_list;
    return noone;
}

int record_shape_list(int id) {
    if (is_model_root(id)) return app_root()->shape_list;
    if (const ModelElement* el = element_get(id)) return el->shape_list;
    return noone;
}

bool* record_extend(int id) {
    if (is_model_root(id)) return &app_root()->extend;
    if (ModelElement* el = element_get(id)) return &el->extend;
    return nullptr;
}

int element_get_list(int parent, const ModelElement& el) {
    return el.is_part() ? record_part_list(parent) : record_shape_list(parent);
}

const std::string& SharedText::shared(const std::string& text) {
    static std::unordered_set<std::string> texts;
    // Records are mostly made alike, one after another.
    static const std::string* last = nullptr;
    if (last && *last == text) return *last;
    last = &*texts.insert(text).first;
    return *last;
}

void element_event_create(Record& r) {
    // A record is built fresh with its fields at rest: only what depends on the model is set.
    auto& el = static_cast<ModelElement&>(r);
    model_revision_bump();
    el.save_id = save_id_create();
    el.value_default = FixedValueTable(app_root() ? app_root()->value_default : element_value_defaults());
    el.value_inherit = el.value_default;
    el.value = el.value_default;
}

void element_list_remove(int list, int id) {
    const std::vector<Value>* values = ds_list_values(list);
    if (!values) return;
    model_revision_bump();
    for (std::size_t i = values->size(); i-- > 0;) {
        const Value& v = (*values)[i];
        if (v.is_number() && v.num == id) {
            ds_list_delete(list, int(i));
            return;
        }
    }
}

namespace {

// Destroys every record the list names, first to last, then the list. The entries are taken out
// first, so no child has to search the list for itself; a damaged list (a record already gone,
// or one that names another parent) cannot stall the loop either.
void destroy_children(int& list) {
    if (list == noone) return;
    std::vector<Value> children;
    if (const std::vector<Value>* values = ds_list_values(list)) children = *values;
    ds_list_clear(list);
    for (const Value& child : children)
        if (child.is_number()) instance_destroy(int(child.num));
    ds_list_destroy(list);
    list = noone;
}

}  // namespace

void element_event_destroy(Record& r) {
    auto& el = static_cast<ModelElement&>(r);
    model_revision_bump();
    el_selection_forget(el);
    if (el.is_part()) element_list_remove(render_list, el.id);
    if (instance_exists(el.parent)) element_list_remove(element_get_list(el.parent, el), el.id);
    destroy_children(el.shape_list);
    destroy_children(el.part_list);
    if (el.shape_vbuffer != noone) {
        vbuffer_destroy(el.shape_vbuffer);
        el.shape_vbuffer = noone;
    }
}

std::string element_name_get(const ModelElement& el) {
    if (!el.name.empty()) return el.name;
    return text_get(el.is_part() ? "assetsnewpart" : "assetsnewshape");
}

namespace {

void flag_shapes(int list) {
    if (const auto* values = ds_list_values(list))
        for (const Value& v : *values)
            if (ModelElement* shape = rec<ModelElement>(v)) shape->update_vbuffer = true;
}

}  // namespace

void element_tree_update_vbuffer(ModelElement& el) {
    if (el.element_type == element_type_shape) {
        el.update_vbuffer = true;
        return;
    }
    flag_shapes(el.shape_list);
    if (const auto* values = ds_list_values(el.part_list))
        for (std::size_t i = 0; i < values->size(); ++i)
            if (ModelElement* part = rec<ModelElement>((*values)[i])) element_tree_update_vbuffer(*part);
}
