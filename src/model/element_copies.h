// Copies of elements: the tree fields into another record or a saved copy, the saved parent as a
// save id and back, and duplicates of whole subtrees.
#pragma once
#include <string>
#include <string_view>

#include "model/element_record.h"
#include "runtime/value.h"

// A save id as a copy keeps it: the 16 characters of a made id in place.
class KeptSaveId {
public:
    KeptSaveId& operator=(const std::string& text) {
        text_.assign(text);
        return *this;
    }
    std::string str() const { return std::string(view()); }
    // The id where it is kept, valid while the copy is unchanged.
    std::string_view view() const { return text_.view(); }
    operator std::string() const { return str(); }
    friend bool operator==(const KeptSaveId& a, const std::string& b) { return a.view() == b; }

private:
    ShortText text_;
};

// A saved copy's parent: a record id, or after el_get_save_ids that record's save id. Kept as a
// copy keeps its own id: a made id takes no allocation of its own, which a copy of every
// element of a large model would.
class CopyParent {
public:
    CopyParent(int id = noone) : id_(id) {}
    CopyParent& operator=(int id);
    CopyParent& operator=(const std::string& text);
    bool is_text() const { return text_; }
    bool is_number() const { return !text_; }
    int id() const { return text_ ? noone : id_; }
    std::string str() const { return text_ ? saved_.str() : std::string(); }
    // True when the parent is held as this save id.
    bool names(const std::string& save_id) const { return text_ && saved_ == save_id; }
    operator Value() const { return text_ ? Value(saved_.str()) : Value(id_); }
    friend bool operator==(const CopyParent& a, const Value& b) { return Value(a) == b; }

private:
    bool text_ = false;
    int id_ = noone;
    KeptSaveId saved_;
};

// The tree fields of an element as a saved copy keeps them (the undo history's copies of removed
// elements hold one). Its parent is a record id, or a save id after el_get_save_ids.
struct ElementCopy {
    // In an order that leaves no gaps: a removal of a large model makes a copy of every element.
    SharedText type{"block"};  // a pointer's room, where a string takes four in every copy
    CompactText name, display_name;  // most elements have none
    CopyParent parent;
    int element_type = element_type_part;
    float depth = 0;
    int parent_tree_index = -1;
    bool locked = false, tree_locked = false, hidden = false, tree_hidden = false;
    bool extend = false;
};

// Copies type, element_type, name, display_name, the lock and hide flags, depth, extend and parent
// into target, and parent_tree_index: the source element's present position in its parent's list,
// or the saved copy's own.
void el_copy(const ModelElement& source, ModelElement& target);
void el_copy(const ModelElement& source, ElementCopy& target);
// The same with the source's position given, for callers walking the parent's list.
void el_copy(const ModelElement& source, ElementCopy& target, int parent_tree_index);
void el_copy(const ElementCopy& source, ModelElement& target);
// The saved copy's parent becomes its save id ("root" for the model root, "" for none).
void el_get_save_ids(ElementCopy& copy);
// The restored element's parent, held as a save id, becomes the record again (noone if none).
void el_find_save_ids(ModelElement& el);
// A new element with el's tree fields and values, and for a part copies of its shapes and child
// parts under it, made depth first. The copy names el's parent but is in no list; copied parts
// are sorted into the drawing order. Sets el.copy.
int el_duplicate(ModelElement& el);
