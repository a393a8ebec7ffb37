// Notifications (snackbars): the record, making one, drawing one with its buttons and its
// remaining-time bar, and closing one. The Step's notification update places them and runs a
// queued button action.
#pragma once
#include <string>

#include "runtime/object_types.h"
#include "runtime/records.h"
#include "runtime/value.h"

constexpr int snackbar_variant_accent = 0, snackbar_variant_error = 1, snackbar_variant_warning = 2,
              snackbar_variant_success = 3;
// A dismiss time that never runs out, in seconds.
constexpr double snackbar_dismiss_never = 100000000;
constexpr double snackbar_width = 560;

struct Snackbar : Record {
    static constexpr int object_index = obj_snackbar;
    double snackbar_y = 0, snackbar_goal_y = 0, snackbar_height = 44;
    int icon = noone;
    std::string name;  // as the maker passed it; nothing reads it
    std::string label, description;  // language keys, or texts shown as they stand
    // The label, description and button captions are shown as they stand, never looked up (the
    // news): a feed's text that equals a language key must not pass for the program's own.
    bool literal = false;
    std::string notice_key;  // the notice it shows (bridge/notices), so that a withdrawal finds it
    int variant = snackbar_variant_accent;
    int color = 16777215;  // for a variant that is none of the four
    double time_created = 0;  // clock_now() when made
    double dismiss_time = snackbar_dismiss_never;
    int snackbar_action1 = noone, snackbar_action2 = noone;  // script ids of the buttons
    std::string snackbar_action1_name, snackbar_action2_name;  // their captions
    Value snackbar_action1_value{noone}, snackbar_action2_value{noone};
    bool remove = false;  // the next notification update takes it away
    // No room was left for it above the newer ones: it is not drawn until there is, and then it
    // shows at its place rather than sliding there.
    bool waiting = false;
    // Its own keys, so no two notifications share a button's animation: the close button's name
    // and the id as text the action buttons take in place of a script. Made once with the record.
    std::string close_name;
    Value action_key;
    // The label and the description as drawn, wrapped to the box and cut past their most lines,
    // with their numbers of lines; made again only when the texts they come from or the room
    // beside the label change, never in a frame that changes nothing.
    std::string label_from, description_from, label_lines, description_lines;
    double label_room = -1;
    int label_line_count = 1, description_line_count = 0;
};

void snackbar_event_create(Record& r);
// A new notification just below the window's drawing area, first in app->snackbar_list (when
// that exists); its id, or noone when no record can be made.
int new_snackbar(int icon, const std::string& name, const std::string& description = "",
                 int variant = snackbar_variant_accent, double dismiss_time = snackbar_dismiss_never);
// One notification at its place, bottom centre: box, outline, shadow, remaining-time bar, icon,
// label, optional description (each as snackbar_fit last wrapped it), action buttons and close
// button. A click on the close button or a time-out sets remove; a click on an action button only
// queues its script and value for the next Step. Sets snackbar_mouseon while the mouse is over
// it, and leaves the content area and the layout cursor on its box.
void snackbar_draw(int snackbar);
// Once per Draw, before the panels: whether the pointer is on a notification now, where each was
// last placed (as popup_mouse_now does for the popup).
void snackbar_mouse_now();
// Marks the notification for removal; anything else is ignored.
void snackbar_close(int snackbar);
// The notification's height, its texts wrapped to its box first where they changed: 44 for the
// label's first line, 22 for the description's, 34 for a row of buttons below the texts, and the
// font's line height for every further line. A text longer than its most lines ends in "...",
// and the whole of it goes to the log.
double snackbar_fit(Snackbar& s);
