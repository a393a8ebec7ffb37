// The application record's events: Create runs the start-up, Step the per-frame updates,
// Draw the window, Game End the questions about unsaved work at exit.
#pragma once

#include "bridge/frame_clock.h"  // the frame clock the events advance

void app_event_create();
void app_event_step();
// Delivers each asynchronous reply that has arrived to app_event_http.
void app_event_async();
void app_event_draw();
void app_event_game_end();

// Installs the hooks through which the lower floors reach the application and its interface.
void app_hooks_install();
// Of those, the refreshes and notifications that the model, the history and the actions ask for
// after a change; the unit tests install them too, as the program does.
void app_model_hooks_install();
// The start-up chain; false when a step failed (it has told the user).
bool app_startup();
