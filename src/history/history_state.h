// The application's undo history: entry ids, [0] the newest; history[0 .. history_pos - 1] are
// undone.
#pragma once
#include <vector>

struct HistoryState {
    std::vector<int> history;
    int history_amount = 0, history_pos = 0;
    bool history_undo = false, history_redo = false;  // set only while a replay runs
};

// The application's undo history; null until the application record exists.
HistoryState* app_history();
