// One docking panel a frame: its drop-hint glow, background, the selected tab's content, the tab
// strip with titles, close buttons and drop hints, the border and shadow towards the view and
// the resize edge; presses there close, select or start dragging a tab, or start a resize, which
// the panel area carries on.
#pragma once
#include <string>

// Draws the panel and takes the presses on it; the panel area calls it for each panel.
void panel_draw(int panel);

// No popup, notification or context menu lies under the mouse, as they were last drawn: the
// panels and the menu panel below them may take it.
bool nothing_above_panels();

// The title of a tab as its strip shows it. The tabs' own code sits above the panels and
// installs it at start-up; until then a tab has no title.
extern const std::string& (*tab_get_title_hook)(int tab);
