#include "view/view_controls.h"

#include <cmath>
#include <string>

#include "bridge/window_state.h"
#include "history/value_actions.h"
#include "model/element_values.h"
#include "model/selection.h"
#include "model/value_edit.h"
#include "model/model_root.h"
#include "model/value_limits.h"
#include "render/render.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/input.h"
#include "runtime/window.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "util/matrices.h"
#include "util/scalars.h"
#include "view/mouse_box.h"
#include "view/view.h"
#include "view/view_control_common.h"
#include "view/view_shapes.h"
#include "view/view_state.h"

namespace {

constexpr double arrow_length = 0.125, arrow_head = 0.06;

// The scale the element model gives a position of el on the axis: its parent part's, the
// model's for a top-level part; 1 when that is 0 or not finite, so no drag can divide by it.
double position_scale(const ModelElement& el, int axis) {
    const ModelElement* parent = element_get(el.parent);
    return view_control_divisor(parent ? parent->scale[axis] : app_root()->root_scale);
}

// One arrow of the move or pivot manipulator.
void arrow_axis(View& view, int vid, int colour, const vec3& start, double length, const mat4& frame, int axis,
                const vec3& cone_rotation, void (*reset)(double, double)) {
    vec3 unit(0);
    unit[axis] = 1;
    point2D a, b;
    if (!view_control_straight(view, vid, colour, point3D_mul_matrix(point3D(0), frame),
                               point3D_mul_matrix(start, frame), point3D_mul_matrix(vec3_mul(unit, length), frame),
                               axis, false, reset, a, b))
        return;
    view_shape_cone_draw(frame, vec3_mul(unit, length), cone_rotation,
                         arrow_length * arrow_head * view_control_distance());
    view_control_straight_done(view, vid, a, b);
}

// The drag of one of the arrows first..first + 2: the pointer's movement along the axis on
// screen, in world units by the ratio of the arrow's length to its length on screen.
void arrow_drag(View& view, int first, double length, const ScriptRef& action, bool pivot) {
    ViewState& v = *app_view();
    WindowState& w = *app_window();
    if (!view_control_dragging(view, first, first + 2, "rendercontrol")) return;
    w.mouse_cursor = cr_handpoint;
    const double screen_length = vec2_length(v.view_control_vec);
    const ModelElement* el = element_get(el_edit);
    if (el && screen_length > 0 && w.mouse_still == 0) {
        const vec2 m(w.mouse_dx, w.mouse_dy);
        const double along = vec2_length(m) > 0 ? vec2_dot(vec2_normalize(v.view_control_vec), vec2_normalize(m)) : 0;
        const int axis = v.view_control_edit - first;
        double s = vec2_length(m) / screen_length * length * along;
        s /= pivot ? view_control_divisor(el->scale[axis]) : position_scale(*el, axis);
        v.view_control_value = el_value_clamp(v.view_control_edit, v.view_control_value + s);
        axis_edit = axis;
        view_control_apply(action, v.view_control_edit, v.view_control_value);
    }
    if (!w.mouse_left) view_control_end();
}

// The cone rotations that bring the arrowhead's tip from +z onto +x, +y and +z.
const vec3 cone_turn[3] = {vec3(0, -90, 0), vec3(90, 0, 0), vec3(0, 0, 0)};

}  // namespace

void view_control_move(View& view) {
    const ModelElement* el = element_get(el_edit);
    if (!el) return;
    const double d = view_control_distance();
    double length = arrow_length * d, start = 0;
    // Beside the rings and the scale axes the arrows start further out and reach further.
    if (app_window()->tool_selected == tool_transform) {
        start = length - length / 8;
        length *= 1.25;
    }
    const mat4 frame = view_edit_frame(*el);
    for (int axis = 0; axis < 3; ++axis) {
        vec3 from(0);
        from[axis] = start;
        view_control_move_axis(view, POS_X + axis, view_control_axis_colour(axis), from, length, frame, axis,
                               cone_turn[axis]);
    }
    arrow_drag(view, POS_X, length, script_action_el_pos, false);
}

void view_control_pivot(View& view) {
    const ModelElement* el = element_get(el_edit);
    if (!el || el->is_part()) return;
    const double length = arrow_length * view_control_distance();
    const mat4 frame = view_pivot_frame(*el);
    for (int axis = 0; axis < 3; ++axis)
        view_control_pivot_axis(view, OFFSET_X + axis, view_control_axis_colour(axis), vec3(0), length, frame, axis,
                                cone_turn[axis]);
    arrow_drag(view, OFFSET_X, length, script_action_el_offset_xyz, true);
}

void view_control_move_axis(View& view, int vid, int colour, const vec3& start, double length, const mat4& frame,
                            int axis, const vec3& cone_rotation) {
    arrow_axis(view, vid, colour, start, length, frame, axis, cone_rotation, action_el_pos);
}

void view_control_pivot_axis(View& view, int vid, int colour, const vec3& start, double length, const mat4& frame,
                             int axis, const vec3& cone_rotation) {
    arrow_axis(view, vid, colour, start, length, frame, axis, cone_rotation, action_el_offset);
}

