// Actions of the main menu's rows: the about popup and the two tabs its extension shows.
#pragma once
#include <span>

#include "runtime/scripts.h"

// Opens the about popup.
void action_open_about();
// Show the recent models or the settings in the main menu's extension; a tab already shown
// stays open. The value the menu row passes is ignored.
void action_open_recent_models();
void action_open_settings();

// "action_open_about", "action_open_recent_models", "action_open_settings"; arguments are ignored.
std::span<const ScriptRef> menu_action_scripts();
