/*
 * Checks the easing curves, which are picked by name and take a time that normally runs from 0 to
 * 1. The tests go from rules shared by all names, through the fallback for unknown names and a
 * table of single values, to relations between the in, out and in-out curve of a family. The last
 * step derives one curve from another, so it relies on the table to pin down the actual shapes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "util/easing.h"

namespace {

// Holds linear, instant and three curves for each of ten families. A curve left out here is not
// covered by the band test.
const char* const names[] = {
    "linear",         "instant",         "easeinquad",    "easeoutquad",    "easeinoutquad",
    "easeincubic",    "easeoutcubic",    "easeinoutcubic", "easeinquart",   "easeoutquart",
    "easeinoutquart", "easeinquint",     "easeoutquint",  "easeinoutquint", "easeinsine",
    "easeoutsine",    "easeinoutsine",   "easeinexpo",    "easeoutexpo",    "easeinoutexpo",
    "easeincirc",     "easeoutcirc",     "easeinoutcirc", "easeinelastic",  "easeoutelastic",
    "easeinoutelastic", "easeinback",    "easeoutback",   "easeinoutback",  "easeinbounce",
    "easeoutbounce",  "easeinoutbounce",
};

TEST(Ease, BandsHoldForEveryName) {
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The ends are compared exactly, not within a tolerance. A formula alone would not give
        // this: easeinexpo just past the band, at 0.00002, is already about 0.00098, so times up
        // to 0.00001 have to be cut to 0.
        for (double t : {-0.2, 0.0, 0.000005, 0.00001}) EXPECT_EQ(ease(name, t), 0);
        for (double t : {0.999995, 1.0, 1.5, 1e300}) EXPECT_EQ(ease(name, t), 1);
    }
    EXPECT_EQ(ease("nothing", -1), 0);
    EXPECT_EQ(ease("nothing", 2), 1);
    EXPECT_EQ(ease("instant", 0.99), 0);
    EXPECT_EQ(ease("linear", 0.3), 0.3);
}

TEST(Ease, NamesAreExact) {
    // A name that does not match exactly gives the time back unchanged, as linear does; case and a
    // trailing space both matter.
    for (const char* other : {"EaseInQuad", "ease", "", "easeinquad ", "Linear"})
        EXPECT_EQ(ease(other, 0.3), 0.3) << other;
    EXPECT_NE(ease("easeinquad", 0.3), 0.3);
}

TEST(Ease, ListedValues) {
    struct Case {
        const char* name;
        double t, value;
    };
    // Two traces: easeinexpo at 0.3 is 2 to the power 10 * (0.3 - 1) = -7, which is 0.0078125;
    // easeoutquad at 0.5 is 1 - 0.5 * 0.5 = 0.75. Back and elastic leave the range 0 to 1 on the
    // way.
    const Case cases[] = {
        {"easeinquad", 0.3, 0.09},          {"easeincubic", 0.3, 0.027},
        {"easeinquart", 0.3, 0.0081},       {"easeinquint", 0.3, 0.00243},
        {"easeinsine", 0.3, 0.10899347581}, {"easeinexpo", 0.3, 0.0078125},
        {"easeincirc", 0.3, 0.04606079858}, {"easeinback", 0.3, -0.080199540},
        {"easeinbounce", 0.3, 0.069375},    {"easeinelastic", 0.3, -0.00390625},
        {"easeoutquad", 0.5, 0.75},         {"easeinoutquad", 0.25, 0.125},
        {"easeoutback", 0.5, 1.0876975},    {"easeinback", 0.5, -0.0876975},
        {"easeoutbounce", 0.5, 0.765625},   {"easeinbounce", 0.5, 0.234375},
        {"easeinoutbounce", 0.5, 0.5},      {"easeoutelastic", 0.5, 1.015625},
        {"easeinelastic", 0.5, -0.015625},  {"easeinexpo", 0.01, 0.0010466538},
        {"easeoutexpo", 0.99, 0.9989533462}, {"easeinoutcirc", 0.75, 0.9330127019},
        {"easeinoutback", 0.25, -0.09968184375},
        {"easeinoutelastic", 0.25, 0.011969444424},
        {"easeinoutelastic", 0.75, 0.988030555576},
        {"easeinexpo", 0.00002, 0.0009765625 * std::pow(2.0, 0.0002)},
    };
    for (const Case& c : cases) EXPECT_NEAR(ease(c.name, c.t), c.value, 1e-8) << c.name << " " << c.t;
}

// The out curves mirror the in curves, and the in-out curves join a halved in curve to a halved
// out curve; the elastic and back in-out curves use other constants and are checked above.
TEST(Ease, FamiliesAreConsistent) {
    for (std::string family : {"quad", "cubic", "quart", "quint", "sine", "expo", "circ", "bounce",
                               "elastic", "back"}) {
        SCOPED_TRACE(family);
        std::string in = "easein" + family, out = "easeout" + family, in_out = "easeinout" + family;
        // These times keep t, 1 - t, 2t and 2t - 1 clear of the end bands, where the results are
        // cut to 0 or 1.
        for (double t : {0.05, 0.2, 0.35, 0.45, 0.55, 0.7, 0.9, 0.95}) {
            EXPECT_NEAR(ease(out, t), 1 - ease(in, 1 - t), 1e-9) << t;
            if (family == "elastic" || family == "back") continue;
            // For quad at 0.35 this is half of easeinquad(0.7), 0.5 * 0.49 = 0.245; at 0.7 it is
            // 0.5 + 0.5 * easeoutquad(0.4) = 0.82.
            double joined = t < 0.5 ? 0.5 * ease(in, 2 * t) : 0.5 + 0.5 * ease(out, 2 * t - 1);
            EXPECT_NEAR(ease(in_out, t), joined, 1e-9) << t;
        }
    }
}

}  // namespace
