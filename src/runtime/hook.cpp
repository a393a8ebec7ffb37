/*
 * Names the hook found null, then aborts or returns to hook_call.
 */
#include "runtime/hook.h"

#include <cstdio>
#include <cstdlib>

#ifdef NDEBUG
bool hook_missing_stops = false;
#else
bool hook_missing_stops = true;
#endif

void hook_missing(const char* name) {
    // Standard error is unbuffered, so the message is out before any abort.
    std::fprintf(stderr, "Kelvora: hook %s called before it was installed\n", name);
    if (hook_missing_stops) std::abort();
}
