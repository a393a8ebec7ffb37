// The interface's frame clock: 60 Hz steps whatever the frame rate, the last frame's length in
// 60 Hz frames, and how long the last Step and Draw took (microseconds).
#pragma once

extern double current_step;
extern double delta;
extern double step_event_time_start, step_event_time, draw_event_time_start, draw_event_time;
