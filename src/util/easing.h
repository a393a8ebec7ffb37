// The named easing curves that turn a linear progress into an eased one.
#pragma once
#include <string_view>

// t of 0.00001 or less gives exactly 0 and t within 0.00001 below 1 or above gives exactly 1,
// whatever the name. Between them the name (case-sensitive) picks one of the 32 curves:
// "linear", "instant", "easein"/"easeout"/"easeinout" + quad, cubic, quart, quint, sine, expo,
// circ, elastic, back or bounce; an unknown name acts as "linear". The back and elastic
// curves leave 0..1 inside the interval.
double ease(std::string_view name, double t);
