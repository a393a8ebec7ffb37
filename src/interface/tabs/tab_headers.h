// The headers drawn above the categories of three tabs: the element editor's (the edited
// element's name, its name warning and, for a part, the bend lock), the main menu extension's
// (its tab's title and close button) and the recent models' (that title row, then the list).
#pragma once
#include "runtime/scripts.h"

extern const ScriptRef script_header_element_editor, script_header_recent_models, script_header_menu_panel;
