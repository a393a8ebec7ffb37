/*
 * Finds an undo entry's record from its list position.
 */
#include "model/history_record.h"

#include "model/history_state.h"

int history_data = noone;

History* history_get(int pos) {
    const HistoryState* h = app_history();
    // The count is kept apart from the vector, so both bound pos.
    if (!h || pos < 0 || pos >= h->history_amount || std::size_t(pos) >= h->history.size())
        return nullptr;
    return rec<History>(h->history[std::size_t(pos)]);
}
