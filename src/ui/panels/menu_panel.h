// The slide-out main menu: a 300-pixel column with the main-menu list that slides in from the
// left below the toolbar, an extension column beside it showing the settings or recent-models
// tab, a wash over the rest of the window and a shadow along its edge. A press right of it
// closes it.
#pragma once

// Slides, lays out and draws the menu panel; the window calls it after the panel area.
void menu_panel_draw();

// Draws the main-menu list from the layout cursor. The tabs' own code sits above the panels and
// installs it at start-up; until then the column stays empty.
extern void (*tab_menu_hook)();

// Runs once with the tab the extension stops showing: its close button or the menu hiding
// starts the slide out, or another tab takes its place. The interface installs it so that
// leaving the settings saves them, as closing a tab would.
extern void (*menu_panel_ext_closed_hook)(int tab);
