// External libraries: functions of a shared library bound by name at run time and called with
// text arguments (UTF-8, zero-terminated) and a real result.
#pragma once
#include <initializer_list>
#include <string>

constexpr int dll_cdecl = 0, dll_stdcall = 1;
constexpr int ty_real = 0, ty_string = 1;

// Loads the library (once per path) and binds the exported function; its id, or -1 when the
// library or the function cannot be found or the types are not ones we can call.
double external_define_types(const std::string& path, const std::string& name, int call_type,
                             int result_type, int arg_count, std::initializer_list<int> arg_types);

template <class... Types>
double external_define(const std::string& path, const std::string& name, int call_type, int result_type,
                       int arg_count, Types... arg_types) {
    return external_define_types(path, name, call_type, result_type, arg_count, {int(arg_types)...});
}

// One argument of a call: a text, or a native pointer handed through unchanged (window handles).
struct ExternalArg {
    const char* text;
    ExternalArg(const std::string& s) : text(s.c_str()) {}
    ExternalArg(const char* s) : text(s) {}
    ExternalArg(void* p) : text(static_cast<const char*>(p)) {}
};

// Calls a bound function; 0 for an unbound id or a call with the wrong number of arguments.
double external_call_args(double id, std::initializer_list<ExternalArg> args);

template <class... Args>
double external_call(double id, const Args&... args) {
    return external_call_args(id, {ExternalArg(args)...});
}
