// The application's undo history: entry ids, [0] the newest; history[0 .. history_pos - 1] are
// undone. Also the state of a tree drag in the element list, kept from frame to frame.
#pragma once
#include <string>
#include <vector>

#include "runtime/value.h"

struct HistoryState {
    std::vector<int> history;
    int history_amount = 0, history_pos = 0;
    bool history_undo = false, history_redo = false;  // set only while a replay runs

    // The tree drag (window_busy "elementmove"): its obj_data record (the id stays after the drag
    // ends, so readers test window_busy first), how many parts and shapes it carries, the widest
    // carried name in pixels, and the parts opened by resting the pointer on them (save ids).
    int element_move_obj = noone;
    int element_move_parts = 0, element_move_shapes = 0;
    double element_move_width = 0;
    std::vector<std::string> element_move_extend;
    int element_move_extend_amount = 0;
    // This frame's drop target, set by the rows: the part or root (noone: none), and the position
    // in its list counted without the carried elements (noone: after its last child of the kind).
    int element_move_parent = noone;
    int element_move_index = noone;
};

// The application's undo history; null until the application record exists.
HistoryState* app_history();
