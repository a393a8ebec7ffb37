/*
 * Treats a log file still present at start as the sign that the last run crashed. The window
 * number is claimed first because both file names depend on it. A leftover log is then moved aside
 * before the new one is opened for writing, which would otherwise overwrite the evidence. The
 * header is written through the file handle, which is closed before the log calls add the system
 * facts.
 */
#include "app/log_startup.h"

#include "app/app.h"
#include "bridge/log.h"
#include "bridge/messages.h"
#include "runtime/containers.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/system_info.h"
#include "util/data_checks.h"

bool log_startup() {
    // A window that runs beside another keeps a log of its own: the other's log is no trace of a
    // crash, and stays where it is.
    window_number_claim();
    const std::string log_file = game_save_id + window_name("log.txt");
    const std::string previous = game_save_id + window_name("log_previous.txt");
    if (file_exists(log_file)) {
        app->startup_last_crash = true;
        // Clears the name for the rename, so just the latest crash log is kept.
        file_delete(previous);
        file_rename(log_file, previous);
        show_message(
            "It looks like Kelvora didn't close properly since the last time it was used, likely due to a "
            "crash. A log file was generated at:\n" + previous);
    }

    int f = file_text_open_write(log_file);
    // Leaves before any log call, so none of the facts below are recorded when the file cannot be
    // opened.
    if (f < 0) return access_error();
    for (const char* line : {"***   Kelvora log   ***", "",
                             "In your issue report, include this full log, along with instructions how to recreate the issue.",
                             "If the issue concerns a specific model, upload its contents in a .zip file.", ""}) {
        file_text_write_string(f, line);
        file_text_writeln(f);
    }
    file_text_close(f);

    log("kelvora_version", "1.0.0");
    log("gm_runtime", "2.2.5.378");
    log("YYC", yesno(code_is_compiled()));
    log("working_directory", working_directory);
    log("file_directory", game_save_id);
    log("OS", os_name());
    log("os_version", os_version());
    log("os_is_network_connected", yesno(os_is_network_connected()));
    log("os_get_language", os_get_language());
    log("os_get_region", os_get_region());
    for (const char* name : {"USERDOMAIN", "USERNAME", "USERPROFILE", "APPDATA", "NUMBER_OF_PROCESSORS",
                             "PROCESSOR_ARCHITECTURE", "PROCESSOR_IDENTIFIER", "PROCESSOR_LEVEL", "PROCESSOR_REVISION"})
        log(name, environment_get_variable(name));

    int info = os_get_info();
    if (info > -1) {
        // Walks the map key by key until an undefined key marks its end; an empty map ends the
        // loop at once.
        for (Value key = ds_map_find_first(info); !key.is_undefined(); key = ds_map_find_next(info, key))
            log(key, ds_map_find_value(info, key));
        ds_map_destroy(info);
    }
    if (app->startup_last_crash) log("Old log found");
    return true;
}
