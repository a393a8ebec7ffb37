// The actions of the context menus of text boxes, value controls, key controls and links. The
// value actions work on what the menu remembered of its control (app_window()->context_menu_*)
// and on the program's own one-value clipboard, apart from the system clipboard.
#pragma once
#include <span>
#include <string>

#include "runtime/scripts.h"

// Requests to the text box with the keyboard, which carries them out when it is next drawn.
void action_textbox_cut();
void action_textbox_copy();
void action_textbox_paste();
void action_textbox_select_all();
// Copies the control's value and its kind into the clipboard.
void action_value_copy();
// Copies the value, then resets the control.
void action_value_cut();
// Runs the control's action with the copied value as if typed (add off), held to the control's
// step and limits as typing it would be, a colour to a whole colour; nothing when the kinds differ.
void action_value_paste();
// Runs the control's action with its default (add off).
void action_value_reset();
// Sets the shortcut back to its default: the action with (key) when the default has no Control
// flag, else (key, flag).
void action_keycontrol();
// Puts the text on the system clipboard.
void action_copy_text(const std::string& text);

// "action_textbox_cut", "action_textbox_copy", "action_textbox_paste",
// "action_textbox_select_all", "action_value_cut", "action_value_copy", "action_value_paste",
// "action_value_reset", "action_keycontrol", "action_copy_text" (text).
std::span<const ScriptRef> context_menu_action_scripts();
