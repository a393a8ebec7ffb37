// The main menu's list, drawn in the menu panel's column.
#pragma once

// Draws the main-menu rows from the layout cursor. Nothing yet: the list arrives with its rows.
void tab_menu();
