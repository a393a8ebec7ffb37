// The application record's events: Create runs the start-up, Step the per-frame updates,
// Draw the window, Game End the questions about unsaved work at exit.
#pragma once

#include "bridge/frame_clock.h"  // the frame clock the events advance

void app_event_create();
void app_event_step();
// Delivers each asynchronous reply that has arrived to app_event_http.
void app_event_async();
void app_event_draw();
// False when the program stays open: the user dismissed the question about unsaved work, or
// wanted it saved and the save did not happen.
bool app_event_game_end();

// Installs every hook through which a lower floor calls a higher one: the refreshes and
// notifications after a change, the undo history that value steps record into, the widgets of
// the view's tool bars, the interface's tabs, popups, themes and languages. The program runs it
// before anything else; the unit tests and the benchmarks run it too, as the program does. A hook
// called before it is installed stops debug builds (runtime/hook.h).
void app_hooks_install();
// The start-up chain; false when a step failed (it has told the user).
bool app_startup();
