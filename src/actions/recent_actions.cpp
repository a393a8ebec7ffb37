/*
 * Handles clicks in the recent-models list. The two sort actions change recent_sort_mode and call
 * recent_update, while pin and remove change a flag on the record, ask for a list update and save.
 */
#include "actions/recent_actions.h"

#include "settings/recent_models.h"
#include "settings/recent_state.h"

namespace {

Value run_pin(const ScriptArgs& a) {
    // Without a numeric argument there is no entry to act on, so the action is not called.
    if (a[0].is_number()) action_recent_pin(a[0].id());
    return {};
}
Value run_recent_remove(const ScriptArgs& a) {
    if (a[0].is_number()) action_recent_remove(a[0].id());
    return {};
}

constinit const ScriptRef recent_scripts[] = {
    {"action_recent_sort_filename", &script_of<action_recent_sort_filename>},
    {"action_recent_sort_date", &script_of<action_recent_sort_date>},
    {"action_recent_pin", &run_pin},
    {"action_recent_remove", &run_recent_remove},
};

}  // namespace

std::span<const ScriptRef> recent_action_scripts() { return recent_scripts; }

void action_recent_sort_filename() {
    RecentState& r = *app_recent();
    // From a date order the first click gives the reversed name order, the second the plain one,
    // the third the reversed one again.
    r.recent_sort_mode = r.recent_sort_mode == recent_sort_filename_reverse ? recent_sort_filename
                                                                            : recent_sort_filename_reverse;
    recent_update();
}

void action_recent_sort_date() {
    RecentState& r = *app_recent();
    r.recent_sort_mode = r.recent_sort_mode == recent_sort_date_reverse ? recent_sort_date : recent_sort_date_reverse;
    recent_update();
}

void action_recent_pin(int recent) {
    Recent* r = rec<Recent>(recent);
    if (!r) return;
    r->pinned = !r->pinned;
    app_recent()->recent_list_update = true;
    // Written at once: a pin or removal must outlast the run even when no model is opened again.
    recent_save();
}

void action_recent_remove(int recent) {
    Recent* r = rec<Recent>(recent);
    if (!r) return;
    // The record is only flagged, not destroyed here, and the flag must be set before recent_save
    // so that the saved list leaves the entry out.
    r->remove = true;
    app_recent()->recent_list_update = true;
    recent_save();
}
