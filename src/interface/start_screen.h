// The start screen, shown over the whole window until the first model is created or opened: a
// header band with the logo and the version link, the new-model split button, the browse button
// and the recent models (or a note and an illustration while there are none).
#pragma once

// Lays out and draws the start screen for the window's size and the recent list, running the
// action of whatever is clicked.
void window_draw_startup();
// The highest a notification may reach over the start screen of a window h pixels high with
// this many recent models: below the buttons and below the recent list's heading and first rows,
// so that notifications never hide them. The list itself ends above the notifications.
double start_screen_snackbar_ceiling(double h, int recent);
