// Points and vectors: fixed arrays of 2, 3 or 4 doubles, kept by value so that every result is
// a new value sharing nothing with its arguments, and nothing is allocated on the per-vertex
// paths that use them. A point and a vector of one size are the same type; the name says what
// the value stands for.
//
// An operation of size N accepts any of these arrays with at least N elements and reads the
// first N (a shorter one does not compile). The copies keep the whole array.
// Arithmetic is plain IEEE: division by zero gives infinities or not-a-number, unguarded.
#pragma once
#include <array>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "runtime/maths.h"

template <std::size_t N>
struct reals : std::array<double, N> {
    static_assert(N >= 2);

    constexpr reals() : std::array<double, N>{} {}
    // One number fills every component: vec3(0) is the zero vector, vec3(1) the unit scale.
    constexpr explicit reals(double s) : std::array<double, N>{} { this->fill(s); }
    // Any numbers, or what reads as one (an element's value through its table).
    template <class... T>
        requires(sizeof...(T) == N && ((std::is_arithmetic_v<T> || std::is_convertible_v<T, double>) && ...))
    constexpr reals(T... x) : std::array<double, N>{{static_cast<double>(x)...}} {}
};

using point2D = reals<2>;
using point3D = reals<3>;
using point4D = reals<4>;
using vec2 = reals<2>;
using vec3 = reals<3>;
using vec4 = reals<4>;

template <class T>
inline constexpr std::size_t reals_count = 0;
template <std::size_t N>
inline constexpr std::size_t reals_count<reals<N>> = N;

// A point or vector with at least N components.
template <class T, std::size_t N>
concept reals_at_least = reals_count<std::remove_cvref_t<T>> >= N;

inline vec2 point2D_add(const reals_at_least<2> auto& a, const reals_at_least<2> auto& b) {
    return {a[0] + b[0], a[1] + b[1]};
}
inline vec2 point2D_sub(const reals_at_least<2> auto& a, const reals_at_least<2> auto& b) {
    return {a[0] - b[0], a[1] - b[1]};
}
inline point2D point2D_mul(const reals_at_least<2> auto& p, double m) {
    return {p[0] * m, p[1] * m};
}
inline point2D point2D_mul(const reals_at_least<2> auto& p, const reals_at_least<2> auto& m) {
    return {p[0] * m[0], p[1] * m[1]};
}
inline bool point2D_equal(const reals_at_least<2> auto& a, const reals_at_least<2> auto& b) {
    return real_equal(a[0], b[0]) && real_equal(a[1], b[1]);
}
template <std::size_t N>
reals<N> point2D_copy(const reals<N>& p) {
    return p;
}

inline point3D point3D_add(const reals_at_least<3> auto& a, const reals_at_least<3> auto& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
inline vec3 point3D_sub(const reals_at_least<3> auto& a, const reals_at_least<3> auto& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline point3D point3D_mul(const reals_at_least<3> auto& p, double m) {
    return {p[0] * m, p[1] * m, p[2] * m};
}
inline point3D point3D_mul(const reals_at_least<3> auto& p, const reals_at_least<3> auto& m) {
    return {p[0] * m[0], p[1] * m[1], p[2] * m[2]};
}
// Single precision, like the runtime's distance: agrees with vec3_length to about 7 digits.
inline double point3D_distance(const reals_at_least<3> auto& a, const reals_at_least<3> auto& b) {
    return point_distance_3d(a[0], a[1], a[2], b[0], b[1], b[2]);
}
template <std::size_t N>
reals<N> point3D_copy(const reals<N>& p) {
    return p;
}

inline vec2 vec2_add(const reals_at_least<2> auto& a, const reals_at_least<2> auto& b) {
    return {a[0] + b[0], a[1] + b[1]};
}
inline vec2 vec2_mul(const reals_at_least<2> auto& v, double m) { return {v[0] * m, v[1] * m}; }
inline vec2 vec2_mul(const reals_at_least<2> auto& v, const reals_at_least<2> auto& m) {
    return {v[0] * m[0], v[1] * m[1]};
}
inline vec2 vec2_div(const reals_at_least<2> auto& v, double d) { return {v[0] / d, v[1] / d}; }
inline vec2 vec2_div(const reals_at_least<2> auto& v, const reals_at_least<2> auto& d) {
    return {v[0] / d[0], v[1] / d[1]};
}
inline double vec2_dot(const reals_at_least<2> auto& a, const reals_at_least<2> auto& b) {
    return a[0] * b[0] + a[1] * b[1];
}
inline double vec2_length(const reals_at_least<2> auto& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1]);
}
// The zero vector gives not-a-number components.
inline vec2 vec2_normalize(const reals_at_least<2> auto& v) { return vec2_div(v, vec2_length(v)); }

inline vec3 vec3_add(const reals_at_least<3> auto& a, const reals_at_least<3> auto& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
inline vec3 vec3_sub(const reals_at_least<3> auto& a, const reals_at_least<3> auto& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline vec3 vec3_mul(const reals_at_least<3> auto& v, double m) {
    return {v[0] * m, v[1] * m, v[2] * m};
}
inline vec3 vec3_mul(const reals_at_least<3> auto& v, const reals_at_least<3> auto& m) {
    return {v[0] * m[0], v[1] * m[1], v[2] * m[2]};
}
inline vec3 vec3_div(const reals_at_least<3> auto& v, double d) {
    return {v[0] / d, v[1] / d, v[2] / d};
}
inline vec3 vec3_div(const reals_at_least<3> auto& v, const reals_at_least<3> auto& d) {
    return {v[0] / d[0], v[1] / d[1], v[2] / d[2]};
}
inline double vec3_dot(const reals_at_least<3> auto& a, const reals_at_least<3> auto& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline vec3 vec3_cross(const reals_at_least<3> auto& a, const reals_at_least<3> auto& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double vec3_length(const reals_at_least<3> auto& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}
// The zero vector gives not-a-number components.
inline vec3 vec3_normalize(const reals_at_least<3> auto& v) { return vec3_div(v, vec3_length(v)); }
// Like vec3_normalize, but a zero direction stays zero instead of becoming not-a-number.
inline vec3 vec3_unit(const reals_at_least<3> auto& v) {
    const double length = vec3_length(v);
    return length > 0 ? vec3_div(v, length) : vec3(0);
}
inline bool vec3_equals(const reals_at_least<3> auto& a, const reals_at_least<3> auto& b) {
    return real_equal(a[0], b[0]) && real_equal(a[1], b[1]) && real_equal(a[2], b[2]);
}
