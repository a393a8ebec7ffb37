/*
 * Builds the program's notifications on top of new_snackbar and adjusts them through the id it
 * returns. Each lookup by id is checked for null before the record is touched. Labels and
 * descriptions are normally language keys; notifications that carry finished text set literal
 * instead. Later calls find a notification again by its label, its action name or its notice key,
 * so these fields serve as identity as well as content.
 */
#include "app/snackbars.h"

#include "app/app.h"
#include "bridge/notices.h"
#include "bridge/texts.h"
#include "model/model_files.h"
#include "ui/panels/snackbar.h"
#include "view/icons.h"

namespace {

// The three name warnings share one description and differ in label alone. The id is returned so
// that the caller can set a dismiss time.
int warning(const char* label) {
    return new_snackbar(icon_warning, label, "snackbarwarningsavemodel", snackbar_variant_warning);
}

void set_dismiss(int snackbar, double seconds) {
    if (Snackbar* s = rec<Snackbar>(snackbar)) s->dismiss_time = seconds;
}

}  // namespace

int snackbar_empty_model_name() { return warning("snackbarwarningemptymodelname"); }
int snackbar_empty_part_name() { return warning("snackbarwarningemptypartname"); }
int snackbar_same_part_name() { return warning("snackbarwarningsamepartname"); }

void snackbar_save_model() {
    // Runs before the new notifications are made, since deletion goes by label and would otherwise
    // mark the new ones too.
    for (const char* label : {"snackbarsavemodel", "snackbarwarningemptymodelname", "snackbarwarningemptypartname",
                              "snackbarwarningsamepartname"})
        snackbar_delete(label);
    const double shown = 2;
    new_snackbar(icon_success, "snackbarsavemodel", "", snackbar_variant_success, shown);
    // Each warning stays two seconds longer than the one before it.
    double until = shown + 2;
    // The time advances just when a warning is shown. With all three they get 4, 6 and 8 seconds;
    // if the last applies alone, it gets 4.
    if (app->model_name.empty()) {
        set_dismiss(snackbar_empty_model_name(), until);
        until += 2;
    }
    if (app->warning_empty_part_names) {
        set_dismiss(snackbar_empty_part_name(), until);
        until += 2;
    }
    if (app->warning_same_part_names) set_dismiss(snackbar_same_part_name(), until);
}

int snackbar_recover_model() {
    const int id = new_snackbar(icon_info, "startupmodeldetected", "startupmodeldetecteddesc");
    if (Snackbar* s = rec<Snackbar>(id)) {
        // This name is also what snackbar_recover_model_close searches for, so the two strings
        // must stay equal.
        s->snackbar_action1_name = "startuprecovermodel";
        s->snackbar_action1 = script_model_recover;
    }
    return id;
}

void snackbar_recover_model_close() {
    for (int id : instance_ids(obj_snackbar)) {
        const Snackbar* s = rec<Snackbar>(id);
        if (s && s->snackbar_action1_name == "startuprecovermodel") {
            snackbar_close(id);
            break;
        }
    }
}

void snackbar_notices() {
    if (!notices_waiting()) return;
    // Notices are handled in the order taken, so one raised and then withdrawn in the same batch
    // is shown and closed again.
    for (const Notice& n : notices_take()) {
        if (n.withdrawn) {
            // Closes every notification with this key, as the same notice may have been shown more
            // than once.
            for (int id : instance_ids(obj_snackbar))
                if (const Snackbar* s = rec<Snackbar>(id); s && s->notice_key == n.key) snackbar_close(id);
            continue;
        }
        const int id = new_snackbar(icon_warning, text_get(n.key), text_get(n.key + "desc", n.value),
                                    snackbar_variant_warning);
        if (Snackbar* s = rec<Snackbar>(id)) {
            // The path in the text is the user's, not a language key.
            s->literal = true;
            // Kept so that a later withdrawal can find this notification.
            s->notice_key = n.key;
        }
    }
}

int snackbar_news() {
    const int id = new_snackbar(icon_info, "", "", snackbar_variant_accent);
    if (Snackbar* s = rec<Snackbar>(id)) s->literal = true;
    return id;
}

void snackbar_message(const std::string& caption, const std::string& text) {
    Snackbar* s = rec<Snackbar>(new_snackbar(icon_warning, "", "", snackbar_variant_warning));
    if (!s) return;
    s->literal = true;
    // Without a caption the text moves up into the label, and the description stays empty.
    s->label = caption.empty() ? text : caption;
    if (!caption.empty()) s->description = text;
}

void snackbar_delete(const std::string& label) {
    with_all<Snackbar>([&](Snackbar& s) {
        if (s.label == label) s.remove = true;
    });
}
