// The program's own notifications: a save with its name warnings, the offer to recover an
// unsaved model, the notices of files that could not be read or written, and the news.
#pragma once
#include <string>

// Withdraws the earlier save and warning notifications, then shows the save and the warnings
// that apply, closing one after another.
void snackbar_save_model();
int snackbar_empty_model_name();
int snackbar_empty_part_name();
int snackbar_same_part_name();
// The notification whose button runs model_recover; its id.
int snackbar_recover_model();
// Closes that notification, the newest of them when there are several.
void snackbar_recover_model_close();
// The notices queued by the floors below (unreadable or unwritable settings, recent list and
// backups), each as a warning that stays until closed.
void snackbar_notices();
// A blank news notification (info icon, accent, no time-out) for the caller to fill, its texts
// shown as they stand; its id.
int snackbar_news();
// A message that no box could show, as a warning that stays until closed: the box's caption
// over its text, both shown as they stand.
void snackbar_message(const std::string& caption, const std::string& text);
// Marks every notification with this label for removal.
void snackbar_delete(const std::string& label);
