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

// Installs the hooks through which the lower floors reach the application and its interface.
void app_hooks_install();
// Of those, what the model, the history, the actions and the view ask of the floors above them:
// the refreshes and notifications after a change, the undo history that value steps record into,
// and the widgets of the view's tool bars. The unit tests and the benchmarks install them too, as
// the program does.
void app_floor_hooks_install();
// The start-up chain; false when a step failed (it has told the user).
bool app_startup();
