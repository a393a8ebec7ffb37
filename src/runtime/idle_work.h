// Work done while the main thread sleeps between frames. The frame loop's sleep hands it to a
// thread of its own and takes it back before the main thread goes on, so the work may read what
// only the main thread writes, and never runs beside it.
#pragma once
#include <functional>

// Sets the work, called again and again while the main thread sleeps; each call is short, as a
// sleep ends only once the call under way returns (no call begins that twice the longest so far
// would carry past the sleep's end). It returns true once it is done, and is not called again
// until work is set anew. Empty work clears it. Main thread only.
void idle_work_set(std::function<bool()> work);
// Whether work is set and not yet done.
bool idle_work_pending();
// Calls of any work since the run began: whether a sleep got anything done.
long idle_work_calls();
// The main thread's time past its sleeps so far, in seconds, spent waiting for the call under way.
double idle_work_overrun();

// Sleeps for the seconds given, the work done meanwhile.
void idle_sleep(double seconds);
