// The undo entry record and the reading of the undo list, on the model's floor: the value editing
// path records its steps into entries and replays them; the undo history (history/history.h)
// makes, keeps and clears them.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files.h"
#include "runtime/object_types.h"
#include "runtime/records.h"
#include "runtime/value.h"

// One undo entry. Which of its fields are used depends on the action that made it (its kind).
// Save ids one after another in one text: a selection of a large model holds hundreds of
// thousands of them, where a std::string each would take 32 bytes before its text.
class SaveIdList {
public:
    void clear() {
        text_.clear();
        ends_.clear();
    }
    void reserve(std::size_t ids) { ends_.reserve(ids); }
    void push_back(std::string_view id) {
        text_ += id;
        ends_.push_back(text_.size());
    }
    // Gives back the room grown past what the ids take.
    void shrink_to_fit() {
        text_.shrink_to_fit();
        ends_.shrink_to_fit();
    }
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t i) const {
        const std::size_t from = i ? ends_[i - 1] : 0;
        return std::string_view(text_).substr(from, ends_[i] - from);
    }
    friend bool operator==(const SaveIdList&, const SaveIdList&) = default;
    friend bool operator==(const SaveIdList& list, const std::vector<std::string>& ids) {
        if (list.size() != ids.size()) return false;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (list[i] != ids[i]) return false;
        return true;
    }

private:
    std::string text_;
    std::vector<std::size_t> ends_;  // where each id's text ends
};

struct History : Record {
    static constexpr int object_index = obj_history;

    // Every kind: the script undo and redo run without arguments, the action of a value entry,
    // and the edit context when the entry was made.
    int script = noone;
    int par_script = noone;
    std::string save_el_edit, save_res_edit;
    int save_axis_edit = 0;
    double save_save_id_seed = 0;

    // Plain variables: old values of the first step, save ids and new values of the latest.
    // Selecting a texture keeps one old and one new value at index 0.
    bool first = false;
    int save_var_amount = 0;
    std::vector<std::string> save_var_save_id;
    std::vector<Value> save_var_old_value, save_var_new_value;

    // Element values: rows e (elements, by save id, fixed when made) and slots p (value ids).
    // A tree move keeps its moved elements in element_save_id too.
    int el_set_amount = 0;
    std::vector<std::string> element_save_id;
    int par_set_amount = 0;
    int par_set_n = 0;
    std::vector<int> value;
    std::vector<std::vector<Value>> set_old_value, set_new_value;  // [e][p]

    // Selection before and after, the element the action was given, Shift, opened ancestors.
    int element_sel_amount = 0;
    SaveIdList element_sel_save_id;
    int el_sel_new_amount = 0;
    SaveIdList el_sel_new_save_id;
    std::string element_select_save_id;
    bool shift = false;
    int extend_amount = 0;
    std::vector<std::string> extend_save_id;
    std::vector<bool> extend_value;

    // Removed subtrees (saved copies).
    int el_save_amount = 0;
    std::vector<int> el_save_obj;

    // Created elements.
    int spawn_amount = 0;
    std::vector<std::string> spawn_save_id, spawn_save_par;
    std::vector<int> spawn_save_type;
    std::vector<bool> spawn_save_extend;
    bool spawn_parent_extend = false;

    // Tree moves.
    int element_amount = 0;
    std::vector<std::string> element_old_par_save_id, element_new_par_save_id;
    std::vector<int> element_old_index, element_new_index;
    std::string parent_new_save_id;
    bool parent_new_extend = false;
    int element_extend_amount = 0;
    std::vector<std::string> element_extend;

    // Textures: a removed one's saved copy; the image an add was given and the record it made;
    // the copy of the image the add made in the model folder, with its stamp then, so that undo
    // deletes that copy only while it is still the same file.
    int save_tex = noone;
    std::string filename;
    std::string tex_save_id;
    std::string tex_copy_path;
    FileStamp tex_copy_stamp;
    int loaded_amount = 0;
    std::vector<std::string> loaded_save_id;
};

// The entry being recorded, undone or redone (noone before any).
extern int history_data;

// The entry at a position of the list, null when there is none.
History* history_get(int pos);
