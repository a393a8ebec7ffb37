/*
 * Keeps the list of undo entries, newest at position 0, with history_pos counting the undone ones
 * at the front. Each function that starts a step first drops those undone entries through
 * history_pop, then either reuses the newest entry or makes room with history_push and stores the
 * id of a new_history record there. Variable steps are then filled target by target with
 * history_save_var. The list, its length and the position live in the shared HistoryState and have
 * to change together.
 */
#include "history/history.h"

#include <algorithm>

#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "history/history_save.h"
#include "model/history_state.h"
#include "model/model_edits.h"
#include "model/save_ids.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "settings/model_state.h"

const History& history_replay_entry() {
    static const History none;
    const History* h = rec<History>(history_data);
    return h ? *h : none;
}

void history_startup() {
    HistoryState& hist = *app_history();
    history_data = noone;
    hist.history.clear();
    hist.history_amount = 0;
    hist.history_pos = 0;
    hist.history_undo = false;
    hist.history_redo = false;
}

// Records are found by type, so an entry that never reached the list is destroyed too. Unlike
// history_startup, this leaves history_data and the undo and redo flags alone.
void history_clear() {
    HistoryState& hist = *app_history();
    hist.history.clear();
    hist.history_amount = 0;
    hist.history_pos = 0;
    with_all<History>([](History& h) { instance_destroy(h.id); });
    with_all<HistorySave>([](HistorySave& s) { instance_destroy(s.id); });
}

History& new_history(int script) {
    History& h = *instance_new<History>();
    h.script = script;
    h.par_script = noone;
    h.save_el_edit = save_id_get(el_edit);
    h.save_res_edit = save_id_get(res_edit);
    h.save_axis_edit = axis_edit;
    // The seed is only useful if taken before the step makes elements, so actions create their
    // entry first.
    h.save_save_id_seed = save_id_seed;
    return h;
}

void history_push() {
    HistoryState& hist = *app_history();
    // The noone is a placeholder; the caller must put the new entry's id in position 0.
    hist.history.insert(hist.history.begin(), noone);
    hist.history_amount += 1;
}

void history_pop() {
    HistoryState& hist = *app_history();
    model_mark_changed();
    // With five entries and a position of 2, entries 0 and 1 are destroyed, three remain and the
    // position returns to 0. The model is marked changed even when nothing was undone.
    int undone = std::min(hist.history_pos, hist.history_amount);
    if (undone > 0) {
        for (int i = 0; i < undone; ++i) instance_destroy(hist.history[std::size_t(i)]);
        hist.history.erase(hist.history.begin(), hist.history.begin() + undone);
        hist.history_amount -= undone;
    }
    hist.history_pos = 0;
}

History& history_set(int script) {
    history_pop();
    history_push();
    log("Action", script_get_name(script));
    History& h = new_history(script);
    app_history()->history[0] = h.id;
    return h;
}

namespace {

// The newest entry when a step of the script on the present axis may merge into it.
History* mergeable(int script, bool combine) {
    // Callers run history_pop first, so position 0 is a step still in effect and not an undone
    // one.
    if (!combine || app_history()->history_amount <= 0) return nullptr;
    History* h = history_get(0);
    return h && h->script == script && h->save_axis_edit == axis_edit ? h : nullptr;
}

}  // namespace

History& history_save_var_start(int script, bool combine) {
    history_pop();
    History* h = mergeable(script, combine);
    if (h) {
        h->first = false;
    } else {
        history_push();
        h = &new_history(script);
        h->first = true;
        app_history()->history[0] = h->id;
    }
    // Rewinds the fill position but keeps the stored values, so a merged step writes over the same
    // slots.
    h->save_var_amount = 0;
    return *h;
}

void history_save_var(History& entry, int obj, const Value& old_value, const Value& new_value) {
    std::size_t n = std::size_t(entry.save_var_amount);
    // A merged step may record more targets than the first one did.
    if (entry.save_var_save_id.size() <= n) entry.save_var_save_id.resize(n + 1);
    if (entry.save_var_old_value.size() <= n) entry.save_var_old_value.resize(n + 1);
    if (entry.save_var_new_value.size() <= n) entry.save_var_new_value.resize(n + 1);
    entry.save_var_save_id[n] = save_id_get(obj);
    // Old values survive a merge: a change from 1 to 2 followed by a merged one from 2 to 5 leaves
    // old 1 and new 5. Merged steps must therefore record their targets in the same order, or an
    // old value ends up beside another target's save id.
    if (entry.first) entry.save_var_old_value[n] = old_value;
    entry.save_var_new_value[n] = new_value;
    entry.save_var_amount = int(n) + 1;
}

History& history_set_var(int script, const Value& old_value, const Value& new_value, bool combine) {
    history_pop();
    // A merged entry comes back unlogged and untouched. The two values serve only the log, so
    // storing them is left to the caller.
    if (History* h = mergeable(script, combine)) return *h;
    history_push();
    log("Action Set variable", script_get_name(script), old_value, new_value, combine);
    History& h = new_history(script);
    app_history()->history[0] = h.id;
    return h;
}

void history_save_loaded(History& entry) {
    entry.loaded_amount = 0;
    entry.loaded_save_id.clear();
    with_all<Texture>([&](Texture& tex) {
        if (!tex.loaded) return;
        entry.loaded_save_id.push_back(tex.save_id);
        entry.loaded_amount += 1;
    });
}

void history_destroy_loaded(History& entry) {
    for (int i = 0; i < entry.loaded_amount && std::size_t(i) < entry.loaded_save_id.size(); ++i) {
        // Only a texture goes: an element made from a restored seed may carry the same save id.
        const std::string& id = entry.loaded_save_id[std::size_t(i)];
        int found = noone;
        with_all<Texture>([&](Texture& tex) {
            if (found == noone && tex.save_id == id) found = tex.id;
        });
        Texture* tex = rec<Texture>(found);
        if (!tex) continue;
        // Only an image marked as copied is deleted from disk, and before its record goes, since
        // the filename is read from it.
        if (tex->copied) file_delete_lib(app_model()->model_folder + "/" + tex->filename);
        instance_destroy(tex->id);
    }
}
