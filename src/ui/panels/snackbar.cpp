#include "ui/panels/snackbar.h"

#include "bridge/window_state.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "ui/panels/panel_state.h"

void snackbar_event_create(Record& r) {
    auto& s = static_cast<Snackbar&>(r);
    s.snackbar_y = s.snackbar_goal_y = 0;
    s.snackbar_height = 44;
    s.icon = noone;
    s.label = s.description = "";
    s.variant = snackbar_variant_accent;
    s.time_created = current_time;
    s.dismiss_time = snackbar_dismiss_never;
    s.snackbar_action1 = s.snackbar_action2 = noone;
    s.snackbar_action1_name = s.snackbar_action2_name = "";
    s.snackbar_action1_value = s.snackbar_action2_value = Value(noone);
    s.remove = false;
}

int new_snackbar(int icon, const std::string& name, const std::string& description, int variant,
                 double dismiss_time) {
    Snackbar* s = instance_new<Snackbar>();
    if (!s) return noone;
    s->icon = icon;
    s->label = name;
    s->description = description;
    s->variant = variant;
    s->dismiss_time = dismiss_time;
    if (app_window()) {
        s->snackbar_y = app_window()->window_height;
        if (ds_list_exists(app_panels()->snackbar_list)) ds_list_insert(app_panels()->snackbar_list, 0, s->id);
    }
    return s->id;
}

void snackbar_close(int snackbar) {
    if (Snackbar* s = rec<Snackbar>(snackbar)) s->remove = true;
}
