// The toolbar across the top of the editor: the main-menu button, undo and redo, the two program
// mode tabs with the accent underline that slides to the current one, and the toggle at the right
// edge that belongs to the mode (the UV editor, or the preview's export overlay).
#pragma once
#include <string_view>

// The toolbar's strip across the top of the window.
constexpr double toolbar_height = 36;

// Draws the toolbar over the panels and the main menu, running what its controls are clicked for.
void toolbar_draw();
// One program mode tab with its label name (a language key) at (x, y), standing for mode while
// current is shown; script only tells its animation apart. Switches to mode on the press, sets the
// underline's goals while it is the current tab, and moves dx past itself. True when it switched.
bool draw_toolbar_button(std::string_view name, double x, double y, int mode, int current, int script);
