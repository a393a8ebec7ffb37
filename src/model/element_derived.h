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

// A part's (and the model root's) derived values; shapes carry them too, the bend fields as
// copies of their part's.
struct PartDerived {
    point3D position_noscale{};
    point3D position{};  // in the parent's frame, scaled, shifted to the parent's bend pivot
    point3D rotation{};  // degrees
    vec3 scale{1};  // accumulated down the tree, root_scale included
    bool color_inherit = true;
    double color_blend = 16777215, color_alpha = 1, color_brightness = 0, color_mix = 0,
           color_mix_percent = 0;
    bool lock_bend = true;  // follows the parent's bend
    double bend_offset = 0;  // scaled on the bend side's axis
    std::optional<double> bend_size;  // scaled likewise; none: the automatic size
    int bend_part = noone;  // bend_part_right .. bend_part_lower, noone when the part does not bend
    std::array<bool, 3> bend_axis{};
    vec3 bend_direction_min{-180}, bend_direction_max{180};
    std::array<bool, 3> bend_invert{};
    vec3 bend_default_angle_prev{};
    vec3 bend_default_angle{};  // own angle plus the inherited one
    mat4 matrix_edit = mat4_identity;  // the parent frame moved to position, without own rotation
    mat4 matrix_parent = mat4_identity;  // parts: the world matrix; shapes: the pivot frame
    mat4 matrix = mat4_identity;  // parts: the world matrix; shapes: the move to position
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
};
