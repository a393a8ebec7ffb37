#pragma once

// Clears the window to the theme's background and draws the interface on it.
void window_draw();
