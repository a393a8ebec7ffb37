// The toolbar across the top of the editor.
#pragma once

// Draws the toolbar over the panels and the main menu. Nothing yet: its buttons arrive with it.
void toolbar_draw();
