#include "actions/undo_actions.h"

#include "bridge/log.h"
#include "history/history.h"
#include "model/history_state.h"
#include "model/model_edits.h"
#include "model/save_ids.h"
#include "model/selection.h"
#include "settings/model_state.h"

namespace {

// Puts back the edit context the entry was made in, then runs its script without arguments
// while the flag is set.
void replay(History& h, bool& flag, const char* title) {
    history_data = h.id;
    el_edit = save_id_find(h.save_el_edit);
    res_edit = save_id_find(h.save_res_edit);
    axis_edit = h.save_axis_edit;
    save_id_seed = h.save_save_id_seed;
    log(title, script_get_name(h.script));
    flag = true;
    script_execute(h.script);
    flag = false;
    // The model on screen is no longer the one last saved.
    model_mark_changed();
}

constinit const ScriptRef undo_scripts[] = {
    {"action_toolbar_undo", &script_of<action_toolbar_undo>},
    {"action_toolbar_redo", &script_of<action_toolbar_redo>},
};

}  // namespace

std::span<const ScriptRef> undo_action_scripts() { return undo_scripts; }

void action_toolbar_undo() {
    HistoryState& hist = *app_history();
    if (hist.history_pos >= hist.history_amount) return;
    History* h = history_get(hist.history_pos);
    if (!h) return;
    replay(*h, hist.history_undo, "Undo");
    hist.history_pos += 1;
}

void action_toolbar_redo() {
    HistoryState& hist = *app_history();
    if (hist.history_pos <= 0) return;
    History* h = history_get(hist.history_pos - 1);
    if (!h) return;
    hist.history_pos -= 1;
    replay(*h, hist.history_redo, "Redo");
}
