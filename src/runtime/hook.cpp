#include "runtime/hook.h"

#include <cassert>
#include <cstdio>

void hook_missing(const char* name) {
    std::fprintf(stderr, "Kelvora: hook %s called before it was installed\n", name);
    assert(!"a hook is called before it was installed");
}
