// The about popup: the logo, the version and release date, the Orrelan version the models are
// made for, the credits in three columns with the supporters, and the donation button.
#pragma once
#include "runtime/scripts.h"

// Its content, drawn in the popup's box each frame it is open.
extern const ScriptRef script_popup_about_draw;
