#pragma once

// Clears the window to the theme's background and draws the interface on it; last of all, the
// debug overlay.
void window_draw();
// The debug overlay, drawn over everything; the application installs it at start-up.
extern void (*debug_draw_info_hook)();
