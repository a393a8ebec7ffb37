/*
 * Places a shape's bend along one axis and cuts the shape there. shape_bend_get turns the settings
 * into a range measured from the shape's from edge; the progress functions turn a distance from
 * that edge into a share of the bend, and ShapeCuts::next moves s through the same range until it
 * reaches size.
 */
#include "model/shape_bending.h"

#include <algorithm>
#include <cmath>

#include "bridge/log.h"
#include "model/bend_matrix.h"
#include "settings/settings_state.h"

bool shape_bends(const ModelElement& shape, const vec3& angle) {
    return !vec3_equals(angle, vec3(0)) && shape.bend_shape && bend_part_axis(shape.bend_part) >= 0;
}

// Holds for x alone or y alone; z, several axes or a custom size, even 0, rule it out.
bool shape_bend_blocky(const ModelElement& shape) {
    const auto& on = shape.bend_axis;
    const bool one_axis = (on[0] && !on[1] && !on[2]) || (!on[0] && on[1] && !on[2]);
    return app_settings() && app_settings()->setting_blocky_bending && one_axis && !shape.bend_size;
}

ShapeBend shape_bend_get(const ModelElement& shape, const vec3& angle, int axis) {
    ShapeBend b;
    b.bends = shape_bends(shape, angle);
    b.blocky = shape_bend_blocky(shape);
    b.axis = axis;
    const std::size_t a = std::size_t(axis);
    // Blocky gives two segments of 0.5, the default four of 1.
    b.length = shape.bend_size ? *shape.bend_size : b.blocky ? 1 : 4;
    b.segments = b.blocky ? 2 : std::max(b.length, 2.0);
    // About one segment per unscaled unit of a custom size.
    if (shape.bend_size && real_greater_equal(*shape.bend_size, 1) && real_greater(shape.scale[a], 0.5))
        b.segments /= shape.scale[a];
    b.segment_length = b.length / b.segments;
    b.negative = shape.bend_part == bend_part_left || shape.bend_part == bend_part_back ||
                 shape.bend_part == bend_part_lower;
    b.from = shape.from[a];
    // With offset 6, position and from 0 and length 4, the bend runs from 4 to 8.
    const double middle = shape.bend_offset - (shape.position[a] + shape.from[a]);
    b.start = middle - b.length / 2;
    b.end = middle + b.length / 2;
    return b;
}

namespace {

// Bends towards a negative side count down, from 1 to 0.
double side(const ShapeBend& b, double t) { return b.negative ? 1 - t : t; }

// The part of the bend reached at distance before the bend end; a bend of no length is all
// or nothing, and here it is all.
double inside(const ShapeBend& b, double before_end) {
    // Keeps a zero length out of the division.
    if (real_equal(b.length, 0)) return 1;
    return 1 - before_end / b.length;
}

}  // namespace

double shape_bend_progress_first(const ShapeBend& b) {
    double t;
    if (real_greater(b.start, 0)) t = 0;
    else if (real_less(b.end, 0)) t = 1;
    else t = inside(b, b.end);
    return side(b, t);
}

// In a bend from 4 to 8, s = 5 gives 1 - 3 / 4 = 0.25, or 0.75 when negative.
double shape_bend_progress(const ShapeBend& b, double s) {
    double t;
    if (real_less(s, b.start)) t = 0;
    else if (real_less(s, b.end)) t = inside(b, b.end - s);
    else t = 1;
    return side(b, t);
}

bool ShapeCuts::next() {
    if (!real_less(s, size)) return false;
    double len = size - s;
    if (bend.bends && real_less(s, bend.end)) {
        if (real_less(s, bend.start)) {
            len = std::min(size - s, bend.start);
        } else {
            len = bend.segment_length;
            // The first segment ends where a whole segment of the bend would.
            if (pass == 0 && bend.segment_length != 0) len -= std::fmod(bend.from - bend.start, bend.segment_length);
            len = std::min(size - s, len);
        }
    }
    // The minimum keeps s advancing when len is tiny, zero or NaN; the last step may pass size.
    const double step = len >= shape_segment_min ? len : shape_segment_min;
    ++pass;
    // At the pass limit one last cut takes all that remains, so the next call returns false.
    if (pass >= shape_passes_max && real_less(s + step, size)) {
        log("Shape bend segments limited", shape_passes_max);
        s = size;
        return true;
    }
    s += step;
    return true;
}
