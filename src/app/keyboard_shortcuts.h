// The keyboard: the shortcuts of the settings, the maintenance function keys F7 to F12, Tab
// between text boxes and the end of an edit whose text box is gone.
#pragma once
#include <string>

// Runs once per Step, after the mouse update.
void app_update_keyboard();
// Whether a key that acts must wait for a later frame: an edit has ended (no text box has the
// keyboard) but the Step still counts it as going on, and would hold the key's shortcut back.
bool app_keyboard_keys_wait();
// Control held when the flag is true, not held when it is false; Shift and Alt are not looked at.
bool app_check_control(bool control);

// The commands the keys run, replaceable so a test can record what ran and in which order.
struct ShortcutCommands {
    void (*model_load)();
    void (*model_save)();
    void (*undo)();
    void (*redo)();
    void (*el_remove)();
    void (*el_duplicate)();
    void (*el_select_all)();
    void (*el_deselect_all)();
    void (*preview_scenery_load)();
    void (*shape_update_vbuffer)(int shape);
    void (*open_url)(const std::string& address);
};
extern ShortcutCommands shortcut_commands;
// The program's own commands, to put back after a test.
const ShortcutCommands& shortcut_commands_default();
