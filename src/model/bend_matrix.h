// The bend maths shared by the element model and the shape generators: the matrix that bends
// content at one point of a part's bend, the angle reached along a bend, the growth of blocky
// bending and the point of a part's bend offset. All pure; the arguments are never changed.
#pragma once
#include "model/element_derived.h"

struct ModelElement;

// The bend matrix of an element: per axis the angle held to the bend range, negated when
// inverted, 0 when the element does not bend about that axis; turned and scaled about the
// origin, then moved to pivot, whose component on the bend side's axis becomes the bend offset.
//
// For a part, the matrix its child parts take. For a shape (which carries its part's bend
// fields), the matrix for the shape's own vertices: its pivot is relative to the shape's
// position and its own rotation comes first; a shape whose part does not bend gets the
// identity, own rotation not applied either.
mat4 model_part_get_bend_matrix(const ModelElement& element, const vec3& angle, const point3D& pivot,
                                const vec3& scale = vec3(1));
// The part form, from a part's bend fields alone.
mat4 model_part_get_bend_matrix(const PartDerived& part, const vec3& angle, const point3D& pivot,
                                const vec3& scale = vec3(1));

// The angle reached at progress t (0 to 1) of a bend whose full angle is angle: x and y eased
// in and out (quintic), z linear.
vec3 model_shape_get_bend(const vec3& angle, double t);

// What blocky bending adds to the scale at a segment boundary at coordinate position, progress
// t, of a shape bending about x or y alone: 0 on the bend axis, on the others up to 0.4 in the
// middle of a right-angle bend. (0, 0, 0) on or outside the bend, and for any other bend axes.
vec3 model_shape_get_bend_scale(const PartDerived& shape, double bend_start, double bend_end, double t,
                                double position, const vec3& angle);
// The angle defaults to the shape's resting bend angle.
vec3 model_shape_get_bend_scale(const PartDerived& shape, double bend_start, double bend_end, double t,
                                double position = noone);

// The point of the part's bend offset (by default its own BEND_OFFSET value, unscaled) on the
// axis of its BEND_PART value, whether or not the part bends; (0, 0, 0) for a value naming no side.
point3D model_part_get_offset_pos(const ModelElement& part);
point3D model_part_get_offset_pos(const ModelElement& part, double offset);

// The side's axis: 0 (x) for right and left, 1 (y) for front and back, 2 (z) for upper and
// lower; -1 for noone or anything else.
int bend_part_axis(int bend_part);
