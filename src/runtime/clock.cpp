#include "runtime/clock.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

double current_time = 0;
double delta_time = 1000000.0 / 60.0;
int room_speed = 60;

namespace {

using steady = std::chrono::steady_clock;
steady::time_point run_start = steady::now();
enum class Source { real, frames, fixed } source = Source::real;
// The real clock's reading at the last tick, unrounded: the next frame's length is measured from
// it, not from the whole millisecond current_time shows.
double last_reading = 0;
double wall_override = 0;

// Days from 1899-12-30 to 1970-01-01.
constexpr double unix_epoch_days = 25569.0;

// The calendar parts of a date in the local time zone, to the whole second the date falls in (a
// whole second made by date_create_datetime must not read as the one before it).
std::tm to_tm(double d) {
    double seconds = std::floor((d - unix_epoch_days) * 86400.0 + 0.001);
    // Out of the calendar's reach, or not a number at all: the parts of the epoch.
    if (!(std::fabs(seconds) < 1e15)) seconds = 0;
    const std::time_t t = std::time_t(seconds);
    std::tm out{};
    if (!localtime_r(&t, &out)) out = std::tm{};
    return out;
}

}  // namespace

void clock_startup() {
    const char* frames = std::getenv("KELVORA_FRAME_CLOCK");
    source = frames && std::strcmp(frames, "1") == 0 ? Source::frames : Source::real;
    run_start = steady::now();
    last_reading = 0;
    current_time = 0;
    delta_time = 1000000.0 / (room_speed > 0 ? room_speed : 60);
}

double clock_now() {
    if (source != Source::real) return current_time;
    return std::chrono::duration<double, std::milli>(steady::now() - run_start).count();
}

void clock_tick() {
    switch (source) {
        case Source::fixed: return;
        case Source::frames:
            delta_time = 1000000.0 / (room_speed > 0 ? room_speed : 60);
            current_time += delta_time / 1000.0;
            return;
        case Source::real: {
            const double now = clock_now();
            delta_time = (now - last_reading) * 1000.0;
            last_reading = now;
            current_time = std::floor(now);
            return;
        }
    }
}

void clock_set(double time_ms, double delta_us) {
    source = Source::fixed;
    current_time = time_ms;
    delta_time = delta_us;
}

void clock_set_wall(double unix_seconds) { wall_override = unix_seconds; }

double date_current_datetime() {
    double unix_now;
    if (wall_override != 0) unix_now = wall_override;
    else unix_now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Universal time to the second, in the middle of that second.
    return (std::floor(unix_now) + 0.5) / 86400.0 + unix_epoch_days;
}

int date_get_year(double d) { return to_tm(d).tm_year + 1900; }
int date_get_month(double d) { return to_tm(d).tm_mon + 1; }
int date_get_day(double d) { return to_tm(d).tm_mday; }
int date_get_hour(double d) { return to_tm(d).tm_hour; }
int date_get_minute(double d) { return to_tm(d).tm_min; }
int date_get_second(double d) { return to_tm(d).tm_sec; }
int date_get_week(double d) { return (to_tm(d).tm_yday + 1) / 7; }

double date_minute_span(double a, double b) { return std::fabs(b - a) * 1440.0; }
double date_hour_span(double a, double b) { return std::fabs(b - a) * 24.0; }
double date_day_span(double a, double b) { return std::fabs(b - a); }
double date_week_span(double a, double b) { return std::fabs(b - a) / 7.0; }

double date_create_datetime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;  // the zone's own rule for that day
    return unix_epoch_days + double(std::mktime(&t)) / 86400.0;
}
