/*
 * Turns a progress and a curve name into an eased progress. The ends are settled before the name
 * is looked up, so the formulas need not hit 0 and 1 exactly and may rely on t lying between them.
 * The name is then mapped to an enumerator and a switch evaluates its formula. No state changes
 * between calls except the name table, built at the first lookup.
 */
#include "util/easing.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "runtime/maths.h"

namespace {

enum class Curve {
    linear, instant,
    in_quad, out_quad, in_out_quad,
    in_cubic, out_cubic, in_out_cubic,
    in_quart, out_quart, in_out_quart,
    in_quint, out_quint, in_out_quint,
    in_sine, out_sine, in_out_sine,
    in_expo, out_expo, in_out_expo,
    in_circ, out_circ, in_out_circ,
    in_elastic, out_elastic, in_out_elastic,
    in_back, out_back, in_out_back,
    in_bounce, out_bounce, in_out_bounce,
};

Curve curve_find(std::string_view name) {
    // The keys are views of string literals, which live as long as the program, so the table owns
    // no text.
    static const std::unordered_map<std::string_view, Curve> curves = {
        {"linear", Curve::linear},
        {"instant", Curve::instant},
        {"easeinquad", Curve::in_quad},
        {"easeoutquad", Curve::out_quad},
        {"easeinoutquad", Curve::in_out_quad},
        {"easeincubic", Curve::in_cubic},
        {"easeoutcubic", Curve::out_cubic},
        {"easeinoutcubic", Curve::in_out_cubic},
        {"easeinquart", Curve::in_quart},
        {"easeoutquart", Curve::out_quart},
        {"easeinoutquart", Curve::in_out_quart},
        {"easeinquint", Curve::in_quint},
        {"easeoutquint", Curve::out_quint},
        {"easeinoutquint", Curve::in_out_quint},
        {"easeinsine", Curve::in_sine},
        {"easeoutsine", Curve::out_sine},
        {"easeinoutsine", Curve::in_out_sine},
        {"easeinexpo", Curve::in_expo},
        {"easeoutexpo", Curve::out_expo},
        {"easeinoutexpo", Curve::in_out_expo},
        {"easeincirc", Curve::in_circ},
        {"easeoutcirc", Curve::out_circ},
        {"easeinoutcirc", Curve::in_out_circ},
        {"easeinelastic", Curve::in_elastic},
        {"easeoutelastic", Curve::out_elastic},
        {"easeinoutelastic", Curve::in_out_elastic},
        {"easeinback", Curve::in_back},
        {"easeoutback", Curve::out_back},
        {"easeinoutback", Curve::in_out_back},
        {"easeinbounce", Curve::in_bounce},
        {"easeoutbounce", Curve::out_bounce},
        {"easeinoutbounce", Curve::in_out_bounce},
    };
    auto it = curves.find(name);
    return it == curves.end() ? Curve::linear : it->second;
}

// The curve constants are the program's own decimals, kept as written so results match it.
constexpr double half_pi = 1.5707963267949;
constexpr double pi = 3.14159265358979;
constexpr double two_pi = 6.28318530717959;
// How far the back curves overshoot: a larger number swings further outside 0..1.
constexpr double back = 1.70158;

double pow2(double x) { return std::pow(2.0, x); }

// Phase shift of the elastic curves for period p.
double elastic_shift(double p) { return p / two_pi * std::asin(1.0); }

// Four parabolas of one steepness, meeting at height 1 where x is 4/11, 8/11 and 10/11. The added
// constants are the low points of the later arcs: 0.75, 0.9375 and 0.984375. At x = 0.5 the second
// arc gives about 0.7656.
double bounce(double x) {
    if (real_less(x, 0.363636363636364)) return 7.5625 * x * x;
    if (real_less(x, 0.727272727272727)) {
        double d = x - 0.545454545454545;
        return 7.5625 * d * d + 0.75;
    }
    if (real_less(x, 0.909090909090909)) {
        double d = x - 0.818181818181818;
        return 7.5625 * d * d + 0.9375;
    }
    double d = x - 0.954545454545455;
    return 7.5625 * d * d + 0.984375;
}

}  // namespace

double ease(std::string_view name, double t) {
    // These two tests must stay ahead of the switch: near 0 the in_expo formula still gives about
    // 0.001, and instant has no other way to reach 1.
    if (real_less_equal(t, 0)) return 0;
    if (real_greater_equal(t, 1)) return 1;

    // The in-out curves run on u, from 0 to 2: the first half is an in curve scaled by 0.5, the
    // second the matching out curve, and they meet at u = 1.
    double u = 2 * t;
    bool first_half = real_less(u, 1);
    switch (curve_find(name)) {
        case Curve::linear: return t;
        // Stays at 0 until the test for 1 above ends it.
        case Curve::instant: return 0;

        case Curve::in_quad: return t * t;
        case Curve::out_quad: return -t * (t - 2);
        case Curve::in_out_quad:
            // At t = 0.75, u is 1.5 and the second half gives -0.5 * (0.5 * -1.5 - 1) = 0.875.
            return first_half ? 0.5 * u * u : -0.5 * ((u - 1) * (u - 3) - 1);

        case Curve::in_cubic: return t * t * t;
        case Curve::out_cubic: {
            double d = t - 1;
            return d * d * d + 1;
        }
        case Curve::in_out_cubic: {
            if (first_half) return 0.5 * u * u * u;
            // Here d runs from -1 up to 0, so t = 0.75 gives 0.5 * (-0.125 + 2) = 0.9375.
            double d = u - 2;
            return 0.5 * (d * d * d + 2);
        }

        case Curve::in_quart: return t * t * t * t;
        case Curve::out_quart: {
            double d = t - 1;
            // An even power loses the sign of d, so the whole is negated, unlike in the cubic and
            // quint curves.
            return -(d * d * d * d - 1);
        }
        case Curve::in_out_quart: {
            if (first_half) return 0.5 * u * u * u * u;
            double d = u - 2;
            return -0.5 * (d * d * d * d - 2);
        }

        case Curve::in_quint: return t * t * t * t * t;
        case Curve::out_quint: {
            double d = t - 1;
            return d * d * d * d * d + 1;
        }
        case Curve::in_out_quint: {
            if (first_half) return 0.5 * u * u * u * u * u;
            double d = u - 2;
            return 0.5 * (d * d * d * d * d + 2);
        }

        case Curve::in_sine: return 1 - std::cos(t * half_pi);
        case Curve::out_sine: return std::sin(t * half_pi);
        case Curve::in_out_sine: return -0.5 * (std::cos(pi * t) - 1);

        case Curve::in_expo: return pow2(10 * (t - 1));
        case Curve::out_expo: return -pow2(-10 * t) + 1;
        case Curve::in_out_expo:
            if (first_half) return 0.5 * pow2(10 * (u - 1));
            // Both halves give 0.5 at u = 1, so the curve has no step there.
            return 0.5 * (-pow2(-10 * (u - 1)) + 2);

        case Curve::in_circ: return -(std::sqrt(1 - t * t) - 1);
        case Curve::out_circ: return std::sqrt(1 - (t - 1) * (t - 1));
        case Curve::in_out_circ:
            if (first_half) return -0.5 * (std::sqrt(1 - u * u) - 1);
            // Should a u slightly below 1 come to this half, the square exceeds 1 and the root
            // would be not-a-number; the max makes it 0.
            return 0.5 * (std::sqrt(std::max(0.0, 1 - (u - 2) * (u - 2))) + 1);

        case Curve::in_elastic: {
            // The shift q is a quarter of the period, 0.075, which puts the sine at -1 when t = 1
            // and so the curve at 1.
            double p = 0.3, q = elastic_shift(p);
            return -(pow2(10 * (t - 1)) * std::sin(((t - 1) - q) * two_pi / p));
        }
        case Curve::out_elastic: {
            double p = 0.3, q = elastic_shift(p);
            return pow2(-10 * t) * std::sin((t - q) * two_pi / p) + 1;
        }
        case Curve::in_out_elastic: {
            // With this period q is 0.1125 and the wave is -1 at u = 1, where both halves give
            // 0.5.
            double p = 0.45, q = elastic_shift(p);
            double wave = std::sin(((u - 1) - q) * two_pi / p);
            if (first_half) return -0.5 * (pow2(10 * (u - 1)) * wave);
            return pow2(-10 * (u - 1)) * wave * 0.5 + 1;
        }

        // Negative at first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
        case Curve::in_back: return t * t * ((back + 1) * t - back);
        case Curve::out_back: {
            double d = t - 1;
            return d * d * ((back + 1) * d + back) + 1;
        }
        case Curve::in_out_back: {
            // The overshoot is enlarged for the in-out form, as each half is scaled by 0.5.
            double k = back * 1.525;
            if (first_half) return 0.5 * (u * u * ((k + 1) * u - k));
            double d = u - 2;
            return 0.5 * (d * d * ((k + 1) * d + k) + 2);
        }

        // An in curve is its out curve turned round in both time and value.
        case Curve::in_bounce: return 1 - bounce(1 - t);
        case Curve::out_bounce: return bounce(t);
        case Curve::in_out_bounce:
            // At t = 0.25 this is 0.5 * (1 - bounce(0.5)), about 0.117.
            if (real_less(t, 0.5)) return 0.5 * (1 - bounce(1 - 2 * t));
            return 0.5 * bounce(2 * t - 1) + 0.5;
    }
    // Reached by no enumerator, as each case returns.
    return t;
}
