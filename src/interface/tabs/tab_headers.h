// The headers drawn above the categories of three tabs: the element editor's (name and depth of
// the edited element), the recent models' (the whole list) and the main menu's extension (its
// title and close button). Until their controls are built they draw nothing and take no room.
#pragma once
#include "runtime/scripts.h"

extern const ScriptRef script_header_element_editor, script_header_recent_models, script_header_menu_panel;
