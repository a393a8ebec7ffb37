// The element record: a part, which holds child parts and shapes, or a shape (block, plane or 3D
// plane), which owns the vertex buffer that draws it. Every setting of an element is one entry of
// its value table; the model root (the application record) heads the tree.
#pragma once
#include <memory>
#include <ostream>
#include <optional>
#include <string>

#include "model/element_derived.h"
#include "model/element_values.h"
#include "model/save_ids.h"
#include "runtime/object_types.h"
#include "runtime/records.h"
#include "util/vectors.h"

// A shape's request that the next Step build its vertex buffer again. Every request is
// counted, so the Step learns without a walk over the model whether any came.
class RebuildFlag {
public:
    RebuildFlag() = default;
    RebuildFlag(const RebuildFlag& other) = default;
    // Gives the value, as an assignment to a plain flag does, so chains of them read alike.
    bool operator=(bool on) {
        if (on && !on_) ++shape_rebuild_requests;
        on_ = on;
        return on;
    }
    bool operator=(const RebuildFlag& other) { return *this = other.on_; }
    operator bool() const { return on_; }

    // Requests made since the program started.
    static inline unsigned long shape_rebuild_requests = 0;

private:
    bool on_ = false;
};

// A text that most elements leave empty: an empty one takes the room of a pointer and no
// allocation, where a std::string takes four pointers in every record of a large model.
class CompactText {
public:
    CompactText() = default;
    CompactText(const std::string& text) { *this = text; }
    CompactText(const CompactText& other) { *this = other.str(); }
    CompactText& operator=(const CompactText& other) { return *this = other.str(); }
    CompactText& operator=(const std::string& text) {
        if (text.empty()) text_.reset();
        else if (text_) *text_ = text;
        else text_ = std::make_unique<std::string>(text);
        return *this;
    }
    CompactText& operator=(const char* text) { return *this = std::string(text); }
    const std::string& str() const { return text_ ? *text_ : empty_text(); }
    operator const std::string&() const { return str(); }
    bool empty() const { return !text_; }
    void clear() { text_.reset(); }
    friend bool operator==(const CompactText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const CompactText& a, const char* b) { return a.str() == b; }

private:
    static const std::string& empty_text() {
        static const std::string none;
        return none;
    }
    std::unique_ptr<std::string> text_;
};

// A text or none, in the room of one pointer: none, an empty text (which allocates nothing) or a
// text of its own.
class OptionalText {
public:
    OptionalText() = default;
    OptionalText(const OptionalText&) = delete;
    OptionalText& operator=(const OptionalText&) = delete;
    ~OptionalText() { clear(); }
    OptionalText& operator=(const std::string& text) {
        clear();
        text_ = text.empty() ? &empty_text() : new std::string(text);
        return *this;
    }
    OptionalText& operator=(const char* text) { return *this = std::string(text); }
    OptionalText& operator=(const std::optional<std::string>& text) {
        if (text) return *this = *text;
        clear();
        return *this;
    }
    OptionalText& operator=(std::nullopt_t) {
        clear();
        return *this;
    }
    explicit operator bool() const { return text_ != nullptr; }
    bool has_value() const { return text_ != nullptr; }
    const std::string& operator*() const { return *text_; }
    const std::string* operator->() const { return text_; }

private:
    static const std::string& empty_text() {
        static const std::string none;
        return none;
    }
    void clear() {
        if (text_ != &empty_text()) delete text_;
        text_ = nullptr;
    }
    const std::string* text_ = nullptr;
};

// A text of which every record holds one of a few values (a shape's kind): one pointer to a copy
// shared by all that hold the same text, where a std::string takes four pointers in every record.
// The copies are kept for good; a file can only add as many as the distinct texts it holds.
class SharedText {
public:
    SharedText(const std::string& text) : text_(&shared(text)) {}
    SharedText(const char* text) : SharedText(std::string(text)) {}
    SharedText& operator=(const std::string& text) {
        text_ = &shared(text);
        return *this;
    }
    SharedText& operator=(const char* text) { return *this = std::string(text); }
    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }
    friend bool operator==(const SharedText& a, const std::string& b) { return *a.text_ == b; }
    friend bool operator==(const SharedText& a, const char* b) { return *a.text_ == b; }
    friend std::string operator+(const char* a, const SharedText& b) { return a + *b.text_; }
    friend std::string operator+(const std::string& a, const SharedText& b) { return a + *b.text_; }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << *text.text_; }

private:
    static const std::string& shared(const std::string& text);
    const std::string* text_;
};

// The derived values (PartDerived, ShapeDerived) are recomputed from the value table by every
// walk of el_update_part.
struct ModelElement : Record, PartDerived, ShapeDerived {
    static constexpr int object_index = obj_model_element;
    // Every field has its start value below, so a record made in a pool slot is written once,
    // not cleared first.
    ModelElement() {}

    SaveId save_id{this};
    std::string name;  // "" means unnamed
    CompactText display_name;
    bool name_duplicate = false;
    bool name_empty = true;
    int element_type = element_type_part;
    SharedText type{"block"};  // shapes: "block" or "plane"
    int parent = noone;  // the part or model root whose list holds it
    bool parent_is_selected = false;
    bool selected = false;
    int res = noone;  // the texture in use
    int part_list = noone;  // parts only
    int shape_list = noone;  // parts only
    bool hidden = false, tree_hidden = false;
    bool locked = false, tree_locked = false;
    int shape_vbuffer = noone;
    bool extend = false;
    RebuildFlag update_vbuffer;
    bool list_mouseon = false;
    // The root's defaults at the element's making, shared with the others made alike.
    FixedValueTable value_default, value_inherit;
    ElementValues value;
    // Set by the model reader: the texture file name it found ("" for none; none on an import
    // target whose file names no main texture), and on an import target the file's model name,
    // scale and skin flag.
    OptionalText texture_name;
    CompactText model_name;
    double root_scale = 1;
    bool player_skin = false;

    // Kept by the value editing path and the copies.
    bool edit = false;
    int parent_tree_index = -1;
    int copy = noone, root_copy = noone;
    // A parent given as a save id by a saved copy, until el_find_save_ids resolves it.
    CompactText parent_save_id;

    bool is_part() const { return element_type == element_type_part; }
};

void element_event_create(Record& r);
void element_event_destroy(Record& r);

// The element with this id; null for anything else.
inline ModelElement* element_get(int id) { return rec<ModelElement>(id); }
// True for the id of the model root.
bool is_model_root(int id);
// The part list or shape list of the model root or of an element; noone for anything else.
int record_part_list(int id);
int record_shape_list(int id);
// Whether the element list shows the children of the model root or of a part (its row is open);
// null for anything else.
bool* record_extend(int id);

// The list of parent that holds (or would hold) el: its part list for a part, else its shape list.
int element_get_list(int parent, const ModelElement& el);
// The name shown for the element: its own, or the language text for an unnamed part or shape.
std::string element_name_get(const ModelElement& el);
// Takes the element's id out of a list that holds it at most once (a child list, render_list).
// The search runs from the end, where the newest elements sit, so emptying a large model newest
// first stays linear.
void element_list_remove(int list, int id);
// Flags for a vertex buffer rebuild the shape itself, or every shape under the part.
void element_tree_update_vbuffer(ModelElement& el);
