// How a shape follows its part's bend: whether it bends, where the bend lies along the axis the
// shape is cut on, how long its segments are and how far each cut has turned. The block and
// plane generators walk the same cuts.
#pragma once
#include "model/element_record.h"

// A shape is cut into at most this many passes; a bend that would need more (a huge custom
// bend size over a huge shape) ends in one last segment to the shape's end.
constexpr int shape_passes_max = 4096;
// No segment is shorter than this, so every walk moves on.
constexpr double shape_segment_min = 0.005;

struct ShapeBend {
    bool bends = false;  // a non-zero angle, bend_shape on and a bend side on the part
    bool blocky = false;
    int axis = 2;  // the axis the shape is cut along
    double length = 4;  // of the bend
    double segments = 4;  // not rounded
    double segment_length = 1;
    bool negative = false;  // left, back and lower bend the other way
    double start = 0, end = 0;  // along the axis, from the shape's first corner
    double from = 0;  // the shape's first corner on the axis, in shape space
};

// The shape follows its part's bend at this angle. A part with no bend side gives the shape
// nothing to bend about, so it keeps its own rotation instead.
bool shape_bends(const ModelElement& shape, const vec3& angle);
// Blocky bending: the setting on, the bend about x alone or y alone, and the automatic size.
// It does not ask whether the shape bends.
bool shape_bend_blocky(const ModelElement& shape);
// The bend of the shape cut along axis.
ShapeBend shape_bend_get(const ModelElement& shape, const vec3& angle, int axis);

// How far the bend has turned (0 to 1, reversed on a negative side) at the shape's first cut,
// and at a later cut s along the axis. A bend of no length has turned fully where it would be
// divided by.
double shape_bend_progress_first(const ShapeBend& bend);
double shape_bend_progress(const ShapeBend& bend, double s);

// The cuts of a shape of length size along the axis, from 0 on: a bending shape gets its
// segments through the bend, any other one a single pass.
struct ShapeCuts {
    const ShapeBend& bend;
    double size;
    double s = 0;
    int pass = 0;

    ShapeCuts(const ShapeBend& bend, double size) : bend(bend), size(size) {}
    // Moves s to the next cut; false when the shape is done. Reaching shape_passes_max writes
    // one log line.
    bool next();
};
