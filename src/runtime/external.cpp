/*
 * Binds functions of shared libraries at run time and calls them by number. A define checks the
 * signature, opens the library or takes its kept handle, looks up the symbol and appends it to a
 * table. Its index there is the id a later call passes, and as entries are never removed, an id
 * stays good for the run.
 */
#include "runtime/external.h"

#include <dlfcn.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

// The call below has one function type and one case for each count up to this, so raising it needs
// both added.
constexpr int max_args = 4;

struct Bound {
    void* function;
    int arg_count;
};

std::vector<Bound> bound;
// Libraries stay loaded for the rest of the run.
std::map<std::string, void*> libraries;

// A failed open is not kept, so the next define with that path tries again. RTLD_NOW makes
// unresolved functions fail here instead of during a call.
void* library_open(const std::string& path) {
    auto it = libraries.find(path);
    if (it != libraries.end()) return it->second;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) libraries[path] = handle;
    return handle;
}

}  // namespace

double external_define_types(const std::string& path, const std::string& name, int call_type,
                             int result_type, int arg_count, std::initializer_list<int> arg_types) {
    // Only the conventions and types the program binds: cdecl, real result, text arguments.
    if (call_type != dll_cdecl && call_type != dll_stdcall) return -1;
    if (result_type != ty_real) return -1;
    if (arg_count < 0 || arg_count > max_args || int(arg_types.size()) != arg_count) return -1;
    for (int t : arg_types)
        if (t != ty_string) return -1;
    if (path.empty() || name.empty()) return -1;
    void* handle = library_open(path);
    if (!handle) return -1;
    void* function = dlsym(handle, name.c_str());
    if (!function) return -1;
    bound.push_back({function, arg_count});
    return double(bound.size() - 1);
}

double external_call_args(double id, std::initializer_list<ExternalArg> args) {
    // Written as !(id >= 0) so that NaN is refused too. With two functions bound, 0 and 1 pass
    // while 1.5 and 2 give 0.
    if (!(id >= 0) || id != std::floor(id) || id >= double(bound.size())) return 0;
    const Bound& b = bound[std::size_t(id)];
    // Calling with a different number of arguments than bound would be undefined.
    if (int(args.size()) != b.arg_count) return 0;
    const ExternalArg* a = args.begin();
    using F0 = double (*)();
    using F1 = double (*)(const char*);
    using F2 = double (*)(const char*, const char*);
    using F3 = double (*)(const char*, const char*, const char*);
    using F4 = double (*)(const char*, const char*, const char*, const char*);
    switch (b.arg_count) {
        case 0: return reinterpret_cast<F0>(b.function)();
        case 1: return reinterpret_cast<F1>(b.function)(a[0].text);
        case 2: return reinterpret_cast<F2>(b.function)(a[0].text, a[1].text);
        case 3: return reinterpret_cast<F3>(b.function)(a[0].text, a[1].text, a[2].text);
        case 4: return reinterpret_cast<F4>(b.function)(a[0].text, a[1].text, a[2].text, a[3].text);
        default: return 0;
    }
}
