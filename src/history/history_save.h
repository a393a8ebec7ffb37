// Saved copies of removed element subtrees and textures (obj_history_save), kept by undo entries
// so that undo can make the records again with their save ids, places and values. A copy is never
// changed after it is made, but for the vertex buffer a shape's copy holds while the shape is gone;
// every copy lives until the history is cleared.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "history/history.h"
#include "model/element_copies.h"
#include "model/element_values.h"
#include "model/texture_record.h"
#include "runtime/object_types.h"
#include "runtime/records.h"
#include "runtime/value.h"
#include "util/vectors.h"

// A value table kept as its differences from the element defaults: a bit a value, and the values
// that differ in id order. Most values of an element are defaults, and removing a large model
// copies every element. Values compare by their bits, so any value comes back exactly.
class SavedValues {
public:
    void save(const ValueTable& values);
    void load(ValueTable& values) const;
    // An element's table, which holds its values over the same defaults: copied as it is kept.
    void save(const ElementValues& values);
    void load(ElementValues& values) const;

private:
    // Past every value's bit: the values are kept in single precision, which a removal of a
    // large model's copies can do for nearly all of them (their numbers are mostly whole or
    // halves), only when every one of them comes back exact.
    static constexpr std::uint64_t in_floats = std::uint64_t(1) << 63;
    static_assert(element_value_count <= 127);

    void keep(const double* values, std::size_t count);
    // The kept values as doubles, into room for every value there can be.
    void given(double* out) const;

    std::uint64_t differs_[2]{};
    std::unique_ptr<std::uint32_t[]> values_;  // floats, or doubles as word pairs
};

// The ids of a copy's child copies, fixed once made: a pointer's room in a copy without any.
class CopyIds {
public:
    CopyIds& operator=(const std::vector<int>& ids);
    std::size_t size() const { return ids_ ? std::size_t(ids_[0]) : 0; }
    int operator[](std::size_t i) const { return ids_[i + 1]; }

private:
    std::unique_ptr<int[]> ids_;  // the count, then the ids
};

// What a texture copy keeps beyond its save id: the many element copies carry none of it.
struct TextureCopy {
    std::string filename, filepath;
    point2D size{};
    double scale = 1;
    // The save ids of the elements that used it.
    int usage_el_texture_amount = 0;
    std::vector<std::string> usage_el_texture_save_id;
};

struct HistorySave : Record {
    static constexpr int object_index = obj_history_save;
    // Every field has its start value below: a record made in a pool slot is written once, not
    // cleared first.
    HistorySave() {}

    // The fields lie in an order that leaves no gaps: a removal of a large model makes a copy of
    // every element.
    int hobj = noone;  // the entry or enclosing copy it was made for; nothing reads it
    int shape_amount = 0, part_amount = 0;
    mutable int vbuffer = noone;  // see vbuffer_key

    // An element copy: its tree fields (parent as a save id), save id and stored values, and
    // copies of its shapes and child parts in list order (shape_save_obj, part_save_obj).
    ElementCopy el;
    KeptSaveId save_id;
    // The values as numbers, but for TEXTURE, which texture_none and texture keep: none, or the
    // texture's save id ("" when it was gone).
    SavedValues value;
    CompactText texture;
    CopyIds shape_save_obj;
    CopyIds part_save_obj;

    // A texture copy.
    std::unique_ptr<TextureCopy> tex;

    // A shape's copy holds the shape's vertex buffer (vbuffer) while the shape is gone, with the key
    // (shape_vbuffer_key) it was built under, so that undo need not build it again. The one part
    // of a copy that changes: taken at each removal, given back at each undo, destroyed with the
    // copy. Lent: the shape made again has it; a redo that finds it there unchanged (a buffer is
    // never written after it is built, and its id never handed out again) takes it back with its
    // key as it is.
    mutable std::uint64_t vbuffer_key = 0;
    bool texture_none = false;
    mutable bool vbuffer_lent = false;
};

// Copies the element and its whole subtree, depth first; owner is the entry or the enclosing copy.
// The element's position in its parent's list is searched for unless given.
int history_save_el(int owner, const ModelElement& el, int parent_tree_index = -1);
// Appends to the entry's el_save_obj a copy of every selected element under the part (or the
// root) that has no selected ancestor there, in tree order.
void history_save_el_tree(History& entry, int part);
// Appends a copy of the element under the part that is the context menu's value.
void history_save_el_tree_single(History& entry, int part);
// Makes the element and its subtree again at its old place with its old save id; noone, with a
// log line, when its parent cannot be found. Selection, lock and hidden flags and the derived
// state are left to the caller. With parts_made, the parts made are added to it for the caller to
// sort into the drawing order at once (parts_sort_in) after restoring many copies; without it
// they are sorted in before the return. A shape whose copy holds a buffer gets it back, still
// flagged for a rebuild that history_restore_keep_buffers may spare it.
int history_restore_el(const HistorySave& copy, std::vector<int>* parts_made = nullptr);
// Hands the vertex buffers of the element and its subtree to the copy made of it and its child
// copies, just before the element is destroyed. A buffer not built from its shape's present
// values stays with the shape and goes with it.
void history_save_take_buffers(const HistorySave& copy, ModelElement& el);
// The same for every copy of the entry whose element, found by its save id, is selected.
void history_save_take_buffers(const History& entry);
// Keeps the buffers history_restore_el gave back to the element made from the copy, and to its
// subtree, where a shape's derived values (worked out since) are those its buffer was built from;
// the others stay flagged and are built again. Without this call every restored shape is built
// again.
void history_restore_keep_buffers(const HistorySave& copy, int el);
// Destroys the buffer a copy holds.
void history_save_event_destroy(Record& r);
// Makes again the elements that history_data's creation entry made.
void history_restore_element();
// Copies the texture and the save ids of the elements that use it.
int history_save_tex(History& entry, const Texture& tex);
// Makes the texture again, loads its image from the path it had (the checker when the file is
// gone; the file is never written or deleted) and gives it back to its users that still exist.
int history_restore_tex(const HistorySave& copy);
