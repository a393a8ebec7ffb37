// The application shell's own state: whether start-up failed, whether the previous run crashed,
// and whether the debug overlay shows.
#pragma once

struct ShellState {
    bool startup_error = false;
    bool startup_last_crash = false;
    bool debug_info = false;
};

// The application shell's state; null until the application record exists.
ShellState* app_shell();
