// What el_update_part and el_update_shape work out from the value tables for the renderer, the
// shape generators, the manipulators and the UV editor. Nothing here is kept between walks
// except bend_default_angle, which the next walk reads as the previous bend angle.
#pragma once
#include <array>
#include <optional>

#include "runtime/maths.h"
#include "runtime/value.h"
#include "util/vectors.h"

constexpr mat4 mat4_identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A derived matrix, held in single precision: the walks build every one with matrix_build and
// matrix_multiply, which compute in single precision, so the halved record loses nothing.
class FloatMatrix {
public:
    FloatMatrix() : FloatMatrix(mat4_identity) {}
    FloatMatrix(const mat4& m) { *this = m; }
    FloatMatrix& operator=(const mat4& m) {
        for (std::size_t i = 0; i < 16; ++i) f_[i] = float(m[i]);
        return *this;
    }
    operator mat4() const {
        mat4 m;
        for (std::size_t i = 0; i < 16; ++i) m[i] = f_[i];
        return m;
    }
    double operator[](std::size_t i) const { return f_[i]; }
    friend bool operator==(const FloatMatrix& a, const mat4& b) { return mat4(a) == b; }

private:
    std::array<float, 16> f_;
};

// A part's (and the model root's) derived values; shapes carry them too, the bend fields as
// copies of their part's.
struct PartDerived {
    point3D position_noscale{};
    point3D position{};  // in the parent's frame, scaled, shifted to the parent's bend pivot
    point3D rotation{};  // degrees
    vec3 scale{1};  // accumulated down the tree, root_scale included
    double color_blend = 16777215, color_alpha = 1, color_brightness = 0, color_mix = 0,
           color_mix_percent = 0;
    double bend_offset = 0;  // scaled on the bend side's axis
    std::optional<double> bend_size;  // scaled likewise; none: the automatic size
    int bend_part = noone;  // bend_part_right .. bend_part_lower, noone when the part does not bend
    std::array<bool, 3> bend_axis{};
    std::array<bool, 3> bend_invert{};
    // The flags sit together, where they take no room of their own.
    bool color_inherit = true;
    bool lock_bend = true;  // follows the parent's bend
    vec3 bend_direction_min{-180}, bend_direction_max{180};
    vec3 bend_default_angle_prev{};
    vec3 bend_default_angle{};  // own angle plus the inherited one
    FloatMatrix matrix_edit;  // the parent frame moved to position, without own rotation
    FloatMatrix matrix_parent;  // parts: the world matrix; shapes: the pivot frame
    FloatMatrix matrix;  // parts: the world matrix; shapes: the move to position
    point3D world_pos{};
};

// A shape's own derived values.
struct ShapeDerived {
    vec2 texture_size{16};  // image width over texture scale, in both components
    bool texture_mirror = false, invert = false, hide_back = false, hide_front = false,
         face_camera = false, item_bounce = false, bend_shape = true;
    vec3 inflate{};  // no y for a flat plane
    point3D from_noscale{}, to_noscale{};
    point3D from{}, to{};  // inflated and scaled
    vec2 uv{};
    int wind_wave = 0;  // wind_axis_none, wind_axis_y or wind_axis_all
    std::optional<double> wind_wave_zmin, wind_wave_zmax;  // none: no limit
    // Whether the wind moves a vertex of its buffer: a band that holds none moves nothing.
    bool sways = false;
};
