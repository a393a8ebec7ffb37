// The main menu's list, drawn in the menu panel's column.
#pragma once

// Draws the main-menu rows from the layout cursor, 36 pixels each, with a divider in a 16-pixel
// gap above the row that opens the settings, and moves the cursor past them. The row of the tab
// the extension shows, and the about row while the about popup is open, are highlighted.
void tab_menu();
