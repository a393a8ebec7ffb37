// The manipulators of the edited element, drawn on the view's overlay (at twice the view's
// size) and dragged there: move, pivot, rotate and scale. Each draws its handles, finds the one
// under the pointer (acted on in the next frame), starts, runs and ends its drags, and records
// every change as one undoable step per drag.
#pragma once
#include "model/element_record.h"
#include "runtime/maths.h"
#include "util/vectors.h"

struct View;

// Arrows along the element's position axes; every selected element moves alike.
void view_control_move(View& view);
// Arrows along a shape's own axes that slide its box around its pivot (its offset).
void view_control_pivot(View& view);
// One arrow: value id, idle colour, where its line starts and how long it is in the frame, the
// frame axis it points along and the turn bringing the arrowhead from +z onto it.
void view_control_move_axis(View& view, int vid, int colour, const vec3& start, double length, const mat4& frame,
                            int axis, const vec3& cone_rotation);
void view_control_pivot_axis(View& view, int vid, int colour, const vec3& start, double length, const mat4& frame,
                             int axis, const vec3& cone_rotation);

// Three rings about the axes the element's rotation values turn it about, dragged round their
// centre on screen; only their halves nearer the camera show, except the ring being dragged.
void view_control_rotate(View& view);
// One ring: value id, idle colour, ring frame (the ring lies in its xy plane) and radius.
void view_control_rotate_axis(View& view, int vid, int colour, const mat4& frame, double radius);
// The frame of the ring of ROT_X + axis for the element.
mat4 view_control_rotate_frame(const ModelElement& el, int axis);

// Three axes along the element's own turned axes, ending in cubes, and with the scale tool a
// ring of fixed size on screen that scales all three values at once.
void view_control_scale(View& view);
void view_control_scale_axis(View& view, int vid, int colour, double length, const mat4& frame, int axis);
void view_control_scale_all(View& view, const mat4& frame, double size);
// The frame of the scale handles: the element's frame turned by its own rotation, free of scale.
mat4 view_control_scale_frame(const ModelElement& el);
