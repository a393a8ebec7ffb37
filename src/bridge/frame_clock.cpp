/*
 * Holds the shared timing values; delta starts at one whole 60 Hz frame.
 */
#include "bridge/frame_clock.h"

double current_step = 0;
double delta = 1;
double step_event_time_start = 0, step_event_time = 0, draw_event_time_start = 0, draw_event_time = 0;
