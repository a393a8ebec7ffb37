// The control trace through which end-to-end tests find controls on screen. When the variable
// KELVORA_CONTROL_TRACE names a file, every control drawn in a frame adds one line, and after
// each frame the file is replaced with that frame's lines (written beside it and renamed over
// it, so a reader never sees half a frame). Without the variable nothing is collected.
//
// The first line carries the number of the frame-loop pass that wrote the file (frames_run),
// which a control's name never matches, and the number of input events still waiting for later
// frames when there are any (runtime/input_queue.h):
//     #frame TAB number [TAB waiting] LF
// Tests wait for that number to advance rather than for time to pass. The file is written after
// every pass, with the lines of the last frame drawn.
//
// Then one line per control, in drawing order:
//     name TAB x TAB y TAB width TAB height LF
// name is the control's language key or name as given (it may hold spaces; a tab or line break
// in it is written as a space); the numbers are window pixels in plain decimal notation, a whole
// number without a point, any other in the shortest form that reads back the same ("12.5").
#pragma once
#include <string>
#include <string_view>

// Set when a trace file is named; the only cost of control_trace without one.
extern bool control_trace_on;

void control_trace_add(std::string_view name, double x, double y, double w, double h);
inline void control_trace(std::string_view name, double x, double y, double w, double h) {
    if (control_trace_on) control_trace_add(name, x, y, w, h);
}

// Takes the file from KELVORA_CONTROL_TRACE.
void control_trace_startup();
// Traces into path; an empty path stops tracing.
void control_trace_set_file(const std::string& path);
// The frame loop starts the lines afresh before Draw and replaces the file after every pass.
void control_trace_frame_begin();
void control_trace_frame_end();
