/*
 * Copies element subtrees and textures into history records, and makes live records from those
 * copies again. Saving goes depth first, each element copy keeping the ids of its child copies;
 * restoring inserts the new element at its old list index before it goes on to the children. Links
 * between records are kept as save ids, because a record made again has another record id. Vertex
 * buffers are taken from the shapes just before removal, lent back on restore, and spared a
 * rebuild only after the shapes' derived values are worked out, so take, restore and keep must run
 * in that order.
 */
#include "history/history_save.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "bridge/log.h"
#include "bridge/window_state.h"
#include "model/element_tree.h"
#include "model/model_files.h"
#include "model/model_root.h"
#include "model/shape_vbuffer.h"
#include "model/vbuffers.h"
#include "model/value_edit.h"
#include "runtime/containers.h"
#include "runtime/heap_pages.h"
#include "settings/model_state.h"

namespace {

// Copies of the elements of the list, each told its position, made for the copy named owner.
std::vector<int> save_children(int owner, int list) {
    std::vector<int> copies;
    const auto* values = ds_list_values(list);
    if (!values) return copies;
    // The position handed on is the index in the live list, so an id without a record leaves a gap
    // in the positions instead of shifting the later ones.
    for (std::size_t i = 0; i < values->size(); ++i)
        if (const ModelElement* child = rec<ModelElement>((*values)[i]))
            copies.push_back(history_save_el(owner, *child, int(i)));
    return copies;
}

using Pick = bool (*)(const ModelElement& el, const Value& wanted);

// Copies made past this many fill fresh heap memory, asked for in huge pages.
constexpr int bulk_copies = 4096;

// The walk shared by the two tree copies: a picked element is copied with its subtree, any other
// part is searched further.
void save_tree(History& entry, int parent, Pick pick, const Value& wanted, std::optional<HeapHugePages>& bulk) {
    // Shapes hold no lists of their own, so the search goes down only from the part list.
    auto copy_list = [&](int list, bool descend) {
        const auto* values = ds_list_values(list);
        if (!values) return;
        for (std::size_t i = 0; i < values->size(); ++i) {
            const ModelElement* el = rec<ModelElement>((*values)[i]);
            if (!el) continue;
            // A picked element is not searched further, since its copy already holds everything
            // below it: a selected part with a selected child gives one entry in el_save_obj, not
            // two.
            if (pick(*el, wanted)) {
                // The count is of picked elements, not of the copies below them. The holder
                // belongs to the caller, so it is made once for the whole recursion and lasts
                // until the walk is over.
                if (!bulk && entry.el_save_amount >= bulk_copies) bulk.emplace();
                if (bulk) HeapHugePages::advise();
                entry.el_save_obj.push_back(history_save_el(entry.id, *el, int(i)));
                entry.el_save_amount += 1;
            } else if (descend) {
                save_tree(entry, el->id, pick, wanted, bulk);
            }
        }
    };
    copy_list(record_shape_list(parent), false);
    copy_list(record_part_list(parent), true);
}

// The list of parent that holds elements of the kind; noone when parent holds none.
int list_for(int parent, bool part) { return part ? record_part_list(parent) : record_shape_list(parent); }

// Plain == would call 0.0 and -0.0 equal and lose the sign, and would call a NaN different from
// itself.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof(double)) == 0; }

// Calls f with the copy and the element, then with each child copy and the child element at the
// same place in the same list when both hold the same save id, and so on below.
template <class F>
void with_pairs(const HistorySave& copy, ModelElement& el, F&& f) {
    // The first pair is taken as given; only the pairs below it are checked by save id.
    f(copy, el);
    if (!el.is_part()) return;
    auto pair_up = [&](const CopyIds& children, int amount, int list) {
        const auto* values = ds_list_values(list);
        if (!values) return;
        // Pairing is by place, so it ends at the shortest of the recorded amount, the copied ids
        // and the live list.
        for (std::size_t i = 0; i < std::size_t(amount) && i < children.size() && i < values->size(); ++i) {
            const HistorySave* child = rec<HistorySave>(children[i]);
            ModelElement* child_el = rec<ModelElement>((*values)[i]);
            // A child that does not match is passed over with its whole subtree, while the places
            // after it are still tried.
            if (child && child_el && child_el->save_id == child->save_id.view()) with_pairs(*child, *child_el, f);
        }
    };
    pair_up(copy.shape_save_obj, copy.shape_amount, el.shape_list);
    pair_up(copy.part_save_obj, copy.part_amount, el.part_list);
}

}  // namespace

CopyIds& CopyIds::operator=(const std::vector<int>& ids) {
    // One block holds the count and then the ids: 7 and 9 are kept as 2, 7, 9. An empty list keeps
    // no block, which size() reads as 0.
    ids_.reset(ids.empty() ? nullptr : new int[ids.size() + 1]);
    if (ids_) {
        ids_[0] = int(ids.size());
        std::copy(ids.begin(), ids.end(), &ids_[1]);
    }
    return *this;
}

void SavedValues::keep(const double* values, std::size_t count) {
    bool floats = true;
    // One value that does not survive the trip through float puts the whole set in doubles: 0.5
    // and 3 fit, but adding 0.1 ends the loop with floats false.
    for (std::size_t i = 0; i < count && floats; ++i) floats = same_bits(double(float(values[i])), values[i]);
    // The flag shares a word with the value bits, so callers must fill differs_ before calling
    // keep; assigning it afterwards would wipe the flag.
    if (floats) differs_[1] |= in_floats;
    if (count == 0) {
        values_.reset();
    } else if (floats) {
        values_.reset(new std::uint32_t[count]);
        for (std::size_t i = 0; i < count; ++i) {
            const float f = float(values[i]);
            std::memcpy(&values_[i], &f, sizeof f);
        }
    } else {
        // A double takes two 32-bit words, so 3 values need 6. They are moved with memcpy because
        // the array is typed and aligned for single words.
        values_.reset(new std::uint32_t[count * 2]);
        std::memcpy(values_.get(), values, count * sizeof(double));
    }
}

void SavedValues::given(double* out) const {
    // The number of kept values is not stored but counted from the bits. The format flag must be
    // masked out, or the count would be one too high.
    const std::size_t count = std::size_t(std::popcount(differs_[0]) + std::popcount(differs_[1] & ~in_floats));
    if (differs_[1] & in_floats) {
        for (std::size_t i = 0; i < count; ++i) {
            float f;
            std::memcpy(&f, &values_[i], sizeof f);
            out[i] = f;
        }
    } else if (count) {
        std::memcpy(out, values_.get(), count * sizeof(double));
    }
}

void SavedValues::save(const ValueTable& values) {
    const ValueTable& defaults = element_value_defaults();
    differs_[0] = differs_[1] = 0;
    double differing[element_value_count];
    std::size_t count = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!same_bits(values[i], defaults[i])) {
            // Value 70 sets bit 6 of the second word, as 70 / 64 is 1 and 70 % 64 is 6.
            differs_[i / 64] |= std::uint64_t(1) << (i % 64);
            differing[count++] = values[i];
        }
    keep(differing, count);
}

void SavedValues::load(ValueTable& values) const {
    values = element_value_defaults();
    double kept[element_value_count];
    given(kept);
    std::size_t n = 0;
    // n moves on only at a set bit, in the same id order as save: with bits 3 and 70 set, the
    // first kept number goes to value 3 and the second to value 70.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (differs_[i / 64] >> (i % 64) & 1) values[i] = kept[n++];
}

void SavedValues::save(const ElementValues& values) {
    // The table already knows which values are set, so nothing is compared with the defaults here.
    // The bits go in first because keep adds its flag to the second word.
    differs_[0] = values.set_bits()[0];
    differs_[1] = values.set_bits()[1];
    keep(values.set_values(), std::size_t(values.set_count()));
}

void SavedValues::load(ElementValues& values) const {
    double kept[element_value_count];
    given(kept);
    // Without the mask the format flag would reach the table as the bit of a value that does not
    // exist.
    const std::uint64_t set[2] = {differs_[0], differs_[1] & ~in_floats};
    values.assign(set, kept);
}

int history_save_el(int owner, const ModelElement& el, int parent_tree_index) {
    HistorySave* made = instance_new<HistorySave>();
    if (!made) return noone;  // out of record ids
    HistorySave& s = *made;
    s.hobj = owner;
    // Callers that are walking a list pass the index they have, which spares a search of the
    // parent's list for each sibling.
    if (parent_tree_index < 0) el_copy(el, s.el);
    else el_copy(el, s.el, parent_tree_index);
    s.save_id = el.save_id;
    el_get_save_ids(s.el);
    s.value.save(el.value);
    // The value holds a record id, which a texture made again by undo would not share, so the save
    // id is kept. "none" gets its own flag to stay apart from the empty text of a texture that is
    // gone.
    const Value texture = el_value_get_save_id(TEXTURE, el.value[TEXTURE]);
    s.texture_none = texture.str() == "none";
    if (!s.texture_none) s.texture = texture.str();
    // Looked up again afterwards rather than held across the making of other copies.
    const int id = s.id;
    std::vector<int> shapes = save_children(id, el.shape_list);
    std::vector<int> parts = save_children(id, el.part_list);
    HistorySave& done = *rec<HistorySave>(id);
    done.shape_amount = int(shapes.size());
    done.shape_save_obj = shapes;
    done.part_amount = int(parts.size());
    done.part_save_obj = parts;
    return id;
}

void history_save_el_tree(History& entry, int part) {
    std::optional<HeapHugePages> bulk;
    save_tree(entry, part, [](const ModelElement& el, const Value&) { return el.selected; }, Value(), bulk);
}

void history_save_el_tree_single(History& entry, int part) {
    std::optional<HeapHugePages> bulk;
    // The match is on the element's id alone; whether it is selected plays no part.
    save_tree(entry, part, [](const ModelElement& el, const Value& wanted) { return wanted == Value(el.id); },
              app_window()->context_menu_value, bulk);
}

namespace {

// history_restore_el with the parent already found: the record its save id names.
int restore_el(const HistorySave& copy, std::vector<int>& parts_made, int parent) {
    const std::string save_id = copy.save_id.str();
    const int list = list_for(parent, copy.el.element_type == element_type_part);
    if (!ds_list_exists(list)) {
        // In-order replay never gets here; a copy with nowhere to go is left out, not made loose.
        log("Saved copy has no parent", save_id, copy.el.parent);
        return noone;
    }
    ModelElement* made = instance_new<ModelElement>();
    if (!made) return noone;  // out of record ids
    ModelElement& el = *made;
    // This fills the element from the copy, links included, so the lines that put in the live
    // parent, values and texture have to come after it.
    el_copy(copy.el, el);
    el.save_id = save_id;
    el.parent = parent;
    el.parent_save_id.clear();
    copy.value.load(el.value);
    el.value[TEXTURE] = el_value_find_save_id(TEXTURE, Value(copy.texture_none ? std::string("none") : copy.texture.str()));
    const int size = ds_list_size(list);
    // Siblings restored in rising order land where they were: with 1 and 3 removed from a list of
    // five, three remain, 1 goes in first and 3 then finds four elements. An index past the end is
    // brought back to the end.
    ds_list_insert(list, std::clamp(el.parent_tree_index, 0, size), el.id);
    if (el.is_part()) {
        el.part_list = ds_list_create();
        el.shape_list = ds_list_create();
        // Room for the children at once: grown a child at a time, a large model's lists would
        // keep room to spare.
        ds_list_reserve(el.part_list, copy.part_save_obj.size());
        ds_list_reserve(el.shape_list, copy.shape_save_obj.size());
        parts_made.push_back(el.id);
    } else {
        el.update_vbuffer = true;
        // The copy keeps the buffer's id and key after lending it, so that a later removal can
        // recognise it. A lent buffer is not handed out again, as two shapes would then hold the
        // same one.
        if (copy.vbuffer != noone && !copy.vbuffer_lent) {
            el.shape_vbuffer = copy.vbuffer;
            copy.vbuffer_lent = true;
        }
    }
    const int id = el.id;
    // Children saved under this element name it by the save id just given back; the newest
    // element holding that id is this one, unless the model root holds it too.
    const bool found_as_parent = !save_id.empty() && !(app_root() && app_root()->save_id == save_id);
    auto restore_children = [&](const CopyIds& children, int amount) {
        for (int i = 0; i < amount && std::size_t(i) < children.size(); ++i)
            if (const HistorySave* child = rec<HistorySave>(children[std::size_t(i)])) {
                // A child that names this element gets its id directly, which saves a lookup for
                // each child; any other parent is searched for by save id.
                const bool mine = found_as_parent && child->el.parent.names(save_id);
                restore_el(*child, parts_made, mine ? id : save_id_find(child->el.parent));
            }
    };
    // By now the element has its save id and its own lists; a child is left out when its parent
    // has no list to go into.
    restore_children(copy.shape_save_obj, copy.shape_amount);
    restore_children(copy.part_save_obj, copy.part_amount);
    return id;
}

}  // namespace

int history_restore_el(const HistorySave& copy, std::vector<int>* parts_made) {
    // The records made take the copies' save ids.
    const SaveIdsKept kept;
    if (!parts_made) {
        std::vector<int> parts;
        const int id = restore_el(copy, parts, save_id_find(copy.el.parent));
        parts_sort_in(parts);
        return id;
    }
    return restore_el(copy, *parts_made, save_id_find(copy.el.parent));
}

void history_save_take_buffers(const HistorySave& copy, ModelElement& el) {
    if (copy.tex) return;
    with_pairs(copy, el, [](const HistorySave& c, ModelElement& e) {
        // A copy that already holds a buffer of its own keeps it; replacing the id would leave
        // that buffer without an owner.
        if (e.is_part() || (c.vbuffer != noone && !c.vbuffer_lent)) return;
        // Worked out before the two resets below, which erase what it compares.
        const bool as_lent = c.vbuffer_lent && e.shape_vbuffer == c.vbuffer;
        c.vbuffer = noone;
        c.vbuffer_lent = false;
        // The copy is left with no buffer here, so a later restore has the shape built again.
        if (!shape_vbuffer_current(e)) return;
        if (!as_lent) c.vbuffer_key = shape_vbuffer_key(e);
        c.vbuffer = e.shape_vbuffer;
        // Ownership passes to the copy, so the shape must let go of the id before it is destroyed.
        e.shape_vbuffer = noone;
    });
}

void history_save_take_buffers(const History& entry) {
    for (int i = 0; i < entry.el_save_amount && std::size_t(i) < entry.el_save_obj.size(); ++i) {
        const HistorySave* copy = rec<HistorySave>(entry.el_save_obj[std::size_t(i)]);
        if (!copy) continue;
        ModelElement* el = element_get(save_id_find(copy->save_id.view()));
        // An element that is not selected keeps its buffers, even when the entry holds a copy of
        // it.
        if (el && el->selected) history_save_take_buffers(*copy, *el);
    }
}

void history_restore_keep_buffers(const HistorySave& copy, int el) {
    ModelElement* made = element_get(el);
    if (!made || copy.tex) return;
    with_pairs(copy, *made, [](const HistorySave& c, ModelElement& e) {
        // The id shows that the shape still has the lent buffer, and the key that its present
        // values are those the buffer was built from; if either differs, the rebuild flag stays
        // set.
        if (!e.is_part() && c.vbuffer_lent && e.shape_vbuffer == c.vbuffer && shape_vbuffer_key(e) == c.vbuffer_key)
            e.update_vbuffer = false;
    });
}

void history_save_event_destroy(Record& r) {
    auto& copy = static_cast<HistorySave&>(r);
    // A lent buffer belongs to the living shape, which would lose it if it were destroyed here.
    if (copy.vbuffer == noone || copy.vbuffer_lent) return;
    vbuffer_destroy(copy.vbuffer);
    copy.vbuffer = noone;
}

void history_restore_element() {
    const History& h = history_replay_entry();
    for (int i = 0; i < h.spawn_amount; ++i) {
        const std::size_t n = std::size_t(i);
        // Type, save id and parent are needed together, so the shortest of the three lists ends
        // the loop. A missing extend flag only counts as false.
        if (n >= h.spawn_save_type.size() || n >= h.spawn_save_id.size() || n >= h.spawn_save_par.size()) break;
        const int kind = h.spawn_save_type[n];
        const int parent = save_id_find(h.spawn_save_par[n]);
        if (!ds_list_exists(list_for(parent, kind <= el_type_part))) {
            log("Created element has no parent", h.spawn_save_id[n], h.spawn_save_par[n]);
            continue;
        }
        ModelElement* el = element_get(new_element(kind));
        if (!el) continue;
        // Given back within the same turn, so that a later entry can find this element as its
        // parent.
        el->save_id = h.spawn_save_id[n];
        el->extend = n < h.spawn_save_extend.size() && h.spawn_save_extend[n];
        element_kind_values(*el, kind);
        el_set_parent(*el, parent);
    }
}

int history_save_tex(History& entry, const Texture& tex) {
    HistorySave* made = instance_new<HistorySave>();
    if (!made) return noone;  // out of record ids
    HistorySave& s = *made;
    s.hobj = entry.id;
    s.tex = std::make_unique<TextureCopy>();
    TextureCopy& t = *s.tex;
    t.filename = tex.filename;
    t.filepath = tex.filepath;
    t.size = tex.size;
    t.scale = tex.scale;
    s.save_id = tex.save_id;
    t.usage_el_texture_amount = 0;
    // Element values are numbers, so the texture's id is compared as a double.
    const double id = tex.id;
    with_all<ModelElement>([&](ModelElement& el) {
        if (el.value[TEXTURE] != id) return;
        t.usage_el_texture_save_id.push_back(el.save_id);
        t.usage_el_texture_amount += 1;
    });
    return s.id;
}

int history_restore_tex(const HistorySave& copy) {
    if (!copy.tex) return noone;  // an element copy
    const TextureCopy& t = *copy.tex;
    Texture* made = instance_new<Texture>();
    if (!made) return noone;  // out of record ids
    Texture& tex = *made;
    tex.filename = t.filename;
    tex.filepath = t.filepath;
    tex.size = t.size;
    tex.scale = t.scale;
    save_folder = load_folder = app_model()->model_folder;
    tex.save_id = copy.save_id;
    tex_load(tex, t.filepath);
    // A stand-in keeps the image size the texture had, which a save writes back.
    if (tex.placeholder) tex.size = t.size;
    // Users are found by save id and pointed at the new record's id; those that no longer exist
    // are skipped.
    for (int i = 0; i < t.usage_el_texture_amount && std::size_t(i) < t.usage_el_texture_save_id.size(); ++i)
        if (ModelElement* el = element_get(save_id_find(t.usage_el_texture_save_id[std::size_t(i)])))
            el->value[TEXTURE] = tex.id;
    return tex.id;
}
