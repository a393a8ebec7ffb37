/*
 * Builds each log line once and sends it to stderr and then to the log file. It also formats the
 * time that starts the line and keeps a simple timer for measuring code.
 */
#include "bridge/log.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "runtime/clock.h"
#include "runtime/files.h"
#include "runtime/value_text.h"

// The value of current_time at the last debug_timer_start; there is one timer, so a nested start
// replaces the outer one.
double debug_timer = 0;

std::string date_time_string(double datetime) {
    // Only the time fields are filled, which suffices for %X.
    std::tm t{};
    t.tm_hour = date_get_hour(datetime);
    t.tm_min = date_get_minute(datetime);
    t.tm_sec = date_get_second(datetime);
    char buf[64];
    if (std::strftime(buf, sizeof buf, "%X", &t) == 0) return "";
    return buf;
}

bool log_line(const Value& title, std::initializer_list<Value> values) {
    std::string line = date_time_string(date_current_datetime()) + " " + string(title);
    if (values.size() > 0) {
        line += ": ";
        bool first = true;
        for (const Value& v : values) {
            if (!first) line += ", ";
            line += string(v);
            first = false;
        }
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    int f = file_text_open_append(game_save_id + window_name("log.txt"));
    // By now the line is already on stderr, so false means only that the file did not get it.
    if (f < 0) return false;
    file_text_write_string(f, line);
    file_text_writeln(f);
    file_text_close(f);
    return true;
}

void debug_timer_start() { debug_timer = current_time; }

void debug_timer_stop(const std::string& name) {
    (void)debug(name, string(current_time - debug_timer) + " msec");
}
