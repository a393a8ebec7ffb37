// One clock for the whole program: the frame loop advances it, tests set it.
#pragma once
#include <cstdint>

// Milliseconds since the run began.
extern double current_time;
// Microseconds between the last two frames.
extern double delta_time;
// Frames per second the loop aims at (30 or 60).
extern int room_speed;

// Starts the clock at 0. With KELVORA_FRAME_CLOCK=1 it counts frames instead of reading the real
// clock: each tick is exactly one frame's time (1000 / room_speed ms), so every timer of the
// program runs by frames and a slow machine only takes longer.
void clock_startup();
// Moves current_time and delta_time on to this frame (the frame loop calls it once a frame).
void clock_tick();
// The clock as it reads now, in milliseconds since the run began (current_time when frames are
// counted or a test sets the clock): for measuring spans within one frame, where current_time
// stands still.
double clock_now();
// Puts the clock under a test's control: from now on only clock_set moves it.
void clock_set(double time_ms, double delta_us);

// Dates are days since 1899-12-30 with the time of day as the fraction, in universal time, so a
// stored date means the same moment in any time zone. The calendar parts read from a date are
// those of the local time zone.
// Now, to the whole second plus half a second.
double date_current_datetime();
int date_get_year(double d);
int date_get_month(double d);
int date_get_day(double d);
int date_get_hour(double d);
int date_get_minute(double d);
int date_get_second(double d);
// The week of the year: the whole part of the day of the year (1 for 1 January) divided by 7.
int date_get_week(double d);
// Absolute spans between two dates, fractional.
double date_minute_span(double a, double b);
double date_hour_span(double a, double b);
double date_day_span(double a, double b);
double date_week_span(double a, double b);
// The date of a local calendar time.
double date_create_datetime(int year, int month, int day, int hour, int minute, int second);
// Sets the wall clock that the date functions read (seconds since 1970, UTC); 0 returns to the system's.
void clock_set_wall(double unix_seconds);
