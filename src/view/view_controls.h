// The manipulators of the edited element, drawn on the view's overlay (at twice the view's
// size) and dragged there: move, pivot, rotate and scale. Each draws its handles, finds the one
// under the pointer (acted on in the next frame), starts, runs and ends its drags, and records
// every change as one undoable step per drag.
#pragma once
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
void view_control_rotate(View& view);
void view_control_scale(View& view);
