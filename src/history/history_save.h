// A saved copy of a removed element subtree or texture, kept by undo entries so that undo can
// make the records again with their save ids. Lives until the history is cleared.
#pragma once
#include <string>
#include <vector>

#include "model/element_copies.h"
#include "runtime/object_types.h"
#include "runtime/records.h"
#include "runtime/value.h"
#include "util/vectors.h"

struct HistorySave : Record {
    static constexpr int object_index = obj_history_save;

    int hobj = noone;  // the entry or enclosing copy it was made for

    // An element copy: its tree fields (parent as a save id), save id and stored values.
    ElementCopy el;
    std::string save_id;
    std::vector<Value> value;  // the 67 values, TEXTURE as a save id
    int shape_amount = 0;
    std::vector<int> shape_save_obj;
    int part_amount = 0;
    std::vector<int> part_save_obj;

    // A texture copy and the save ids of the elements that used it.
    std::string filename, filepath;
    point2D size{};
    double scale = 1;
    int usage_el_texture_amount = 0;
    std::vector<std::string> usage_el_texture_save_id;
};
