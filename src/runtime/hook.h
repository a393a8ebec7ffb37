// Hooks: calls from a lower floor up to a higher one, which that floor installs at start-up.
// Calling one that is not installed is a fault of the start-up (or of a test's fixture), never
// a quiet "nothing to do": it is reported on standard error and stops debug builds and the tests;
// a release build of the program goes on without the call.
#pragma once
#include <type_traits>
#include <utility>

[[gnu::cold]] void hook_missing(const char* name);
// Whether a missing hook stops the program: set in debug builds; the tests set it in any build.
extern bool hook_missing_stops;

// Runs the hook, or reports it missing and gives a default value.
template <class R, class... P, class... A>
R hook_call(R (*hook)(P...), const char* name, A&&... args) {
    if (hook) return hook(std::forward<A>(args)...);
    hook_missing(name);
    if constexpr (!std::is_void_v<R>) return R{};
}
