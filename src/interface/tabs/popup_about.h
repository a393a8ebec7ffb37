// The about popup: its content, drawn in the popup's box each frame it is open.
#pragma once
#include "runtime/scripts.h"

// Draws nothing until the about box's contents are built.
extern const ScriptRef script_popup_about_draw;
