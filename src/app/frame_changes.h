// Whether a frame may show anything the previous one did not: the frame loop leaves out the
// drawing of frames that would repeat the last picture.
#pragma once
#include <cstdint>

// True when something the window shows changed since the previous call (a caret's blink, the
// minute of the time texts among them), or moves by itself (an easing, a notification, a shape
// in the wind); the first call is always true.
bool app_frame_changed();
// Asynchronous replies delivered since the start; each may change what is shown.
extern std::uint64_t app_replies_delivered;
