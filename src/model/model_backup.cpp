#include <cmath>
#include <string>

#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "model/model_files.h"
#include "model/model_state.h"
#include "runtime/clock.h"
#include "runtime/files.h"
#include "settings/settings_state.h"
#include "util/filenames.h"

namespace {

// The settings offer 1 to 10 backups; a settings file may hold anything.
int backup_amount() {
    const double amount = app_settings()->setting_backup_amount;
    if (!std::isfinite(amount)) return 3;
    if (amount < 1) return 1;
    if (amount > 10) return 10;
    return int(std::lround(amount));
}

std::string backup_file(const std::string& base, int n) { return base + ".kvbackup" + std::to_string(n); }

}  // namespace

void model_reset_backup() { app_model()->backup_next = current_time + app_settings()->setting_backup_time * 60000; }

void model_backup() {
    ModelState& a = *app_model();
    if (a.model_folder.empty() || a.model_file.empty()) return;
    const std::string base = a.model_folder + "/" + filename_new_ext(filename_name(a.model_file), "");
    log("Backup", base);

    // Written whole under a name of its own first, so the rotation never gives up a backup for
    // one that did not reach the disk; its extension still says backup, so the model's changed
    // flag, the recent list and the notifications stay as they are.
    const std::string fresh = base + ".kvbackupnew";
    a.model_temporary_backup = a.model_temporary;
    bool saved = model_save(fresh);
    a.model_temporary_backup = false;
    if (saved) {
        for (int n = backup_amount() - 1; n >= 1; --n)
            if (file_exists_lib(backup_file(base, n))) file_rename_lib(backup_file(base, n), backup_file(base, n + 1));
        saved = file_rename_lib(fresh, backup_file(base, 1)) > 0.5;
    }
    model_reset_backup();
    if (!saved) {
        file_delete_lib(fresh);
        log("Backup failed", base);
        return;
    }
    log("Backup saved");
}

void model_recover() {
    const std::string backup = model_temp_folder() + "/temp.kvbackup1";
    if (!file_exists_lib(backup)) return;
    log("Recovering latest available backup", backup);
    // Not opened (unreadable, or the user kept the open model): nothing becomes temporary.
    if (!model_load(backup)) return;
    app_model()->model_temporary = true;
}
