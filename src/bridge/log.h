// The log: one line per event, "TIME TITLE: value, value", to the debug output and appended to
// game_save_id + "log.txt" (the window's own name, window_name) opened and closed per line.
#pragma once
#include <initializer_list>
#include <string>

#include "runtime/value.h"

bool log_line(const Value& title, std::initializer_list<Value> values);

template <class... Args>
bool log(const Value& title, const Args&... values) {
    return log_line(title, {Value(values)...});
}

// The developer channel, switched off: hands back its last argument.
template <class First, class... Rest>
const auto& debug(const First& first, const Rest&... rest) {
    if constexpr (sizeof...(rest) == 0) return first;
    else return debug(rest...);
}

extern double debug_timer;
void debug_timer_start();
void debug_timer_stop(const std::string& name);

// The time of day as the system's regional settings write it.
std::string date_time_string(double datetime);
