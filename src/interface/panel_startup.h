// The steps of the interface start-up that make the docking panels and set the context menu's
// start state.
#pragma once

// panel_map with the panels "left", "right", "left_secondary" and "right_secondary", made in that
// order, each as wide as its setting (a width below a pixel, only from an edited settings file,
// opens at 300 so its tabs stay reachable); the panel area at 0 and no panel being resized.
void app_startup_interface_panels();
// No context menu open, nothing copied, no category being drawn, and the empty list of levels.
void app_startup_interface_context_menu();
