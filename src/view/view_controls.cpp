#include "view/view_controls.h"

// The manipulators come with their own drags; until then the view shows none.
void view_control_move(View&) {}
void view_control_pivot(View&) {}
void view_control_move_axis(View&, int, int, const vec3&, double, const mat4&, int, const vec3&) {}
void view_control_pivot_axis(View&, int, int, const vec3&, double, const mat4&, int, const vec3&) {}
void view_control_rotate(View&) {}
void view_control_scale(View&) {}
