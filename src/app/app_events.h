// The application record's events: Create runs the start-up, Step the per-frame updates,
// Draw the window, Game End the questions about unsaved work at exit.
#pragma once

void app_event_create();
void app_event_step();
// Delivers each asynchronous reply that has arrived to app_event_http.
void app_event_async();
void app_event_draw();
void app_event_game_end();

// The start-up chain; false when a step failed (it has told the user).
bool app_startup();

// Frame clock of the interface: 60 Hz steps whatever the frame rate, and the last frame's
// length in 60 Hz frames.
extern double current_step;
extern double delta;
extern double step_event_time_start, step_event_time, draw_event_time_start, draw_event_time;
