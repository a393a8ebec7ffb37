// Notifications (snackbars): the record, making one and closing one. Drawing them, their
// buttons and their timers arrive with the notification bar.
#pragma once
#include <string>

#include "runtime/object_types.h"
#include "runtime/records.h"
#include "runtime/value.h"

constexpr int snackbar_variant_accent = 0, snackbar_variant_error = 1, snackbar_variant_warning = 2,
              snackbar_variant_success = 3;
// A dismiss time that never runs out, in seconds.
constexpr double snackbar_dismiss_never = 100000000;

struct Snackbar : Record {
    static constexpr int object_index = obj_snackbar;
    double snackbar_y = 0, snackbar_goal_y = 0, snackbar_height = 44;
    int icon = noone;
    std::string label, description;  // language keys, or texts shown as they stand
    int variant = snackbar_variant_accent;
    double time_created = 0;  // current_time when made
    double dismiss_time = snackbar_dismiss_never;
    int snackbar_action1 = noone, snackbar_action2 = noone;  // script ids of the buttons
    std::string snackbar_action1_name, snackbar_action2_name;  // their captions
    Value snackbar_action1_value{noone}, snackbar_action2_value{noone};
    bool remove = false;  // the next notification update takes it away
};

void snackbar_event_create(Record& r);
// A new notification at the bottom edge of the window, first in app->snackbar_list (when that
// exists); its id.
int new_snackbar(int icon, const std::string& name, const std::string& description = "",
                 int variant = snackbar_variant_accent, double dismiss_time = snackbar_dismiss_never);
// Marks the notification for removal; anything else is ignored.
void snackbar_close(int snackbar);
