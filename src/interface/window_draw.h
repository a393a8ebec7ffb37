#pragma once

// The whole window once a frame: cleared to the theme's background, the start screen or the
// editor (panel area, main menu, toolbar), then the overlays from the element list's drag ghost
// up to the debug overlay.
void window_draw();
// What window_draw draws, in its order; tests put recording stand-ins in their place.
struct WindowDrawParts {
    void (*startup)(), (*panel_area)(), (*menu_panel)(), (*toolbar)();
    void (*element_move)(), (*popup)(), (*menu)(), (*button_menu)(), (*snackbar)(), (*tip)(), (*context_menu)();
};
extern WindowDrawParts window_draw_parts;
// The parts as the program draws them.
WindowDrawParts window_draw_parts_default();

// The elements carried in the element list, as a box of their rows at the mouse; nothing unless
// a drag with its record is on.
void window_draw_element_move();
// The icon of a carried element's row: part, block, 3D plane or plane.
struct ModelElement;
int element_move_icon(const ModelElement& el);
// The laid-out notifications, newest first; snackbar_mouseon starts each frame false.
void window_draw_snackbar();
// The debug overlay, drawn over everything; the application installs it at start-up.
extern void (*debug_draw_info_hook)();
