// The steps of the interface start-up that set the lists' and menus' start state.
#pragma once

// The main menu's nine rows (their names language keys) and the empty texture list; no row
// drawn yet (listitem_value is noone).
void app_startup_interface_lists();
// No drop-down open, and its scrollbar, which every drop-down shares.
void app_startup_interface_menus();
// No button menu open.
void app_startup_interface_button_menus();
