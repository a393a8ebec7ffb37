// The application shell's own state: whether start-up failed, whether the previous run crashed,
// whether the debug overlay shows, and the notification stack the shell lays out each Step.
#pragma once
#include "runtime/value.h"

struct ShellState {
    bool startup_error = false;
    bool startup_last_crash = false;
    bool debug_info = false;
    // How many entries of snackbar_list the window draws, recounted each Step, and where the top
    // of the highest of them is heading (the window's height while none is shown).
    int snackbar_amount = 0;
    double snackbar_top = 1e9;
    // The action a notification button queued during Draw, run by the next Step (noone for
    // none), and its argument (noone: it takes none).
    int snackbar_script = noone;
    Value snackbar_script_value{noone};
};

// The application shell's state; null until the application record exists.
ShellState* app_shell();
