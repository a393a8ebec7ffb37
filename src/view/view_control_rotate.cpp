/*
 * Draws three rings of line segments around the edited element and turns circling of the pointer
 * into changes of its rotation values. The rings are drawn before the drag step, because the
 * dragged ring refreshes the centre on screen and the viewing side that the step reads. Press,
 * hover and apply use the shared handle functions, but the rings do not fade with the angle; their
 * far halves are left out instead.
 */
#include <cmath>

#include "bridge/window_state.h"
#include "history/value_actions.h"
#include "model/element_values.h"
#include "model/selection.h"
#include "model/value_limits.h"
#include "render/render.h"
#include "runtime/draw.h"
#include "runtime/input.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "util/matrices.h"
#include "util/scalars.h"
#include "view/mouse_box.h"
#include "view/view.h"
#include "view/view_control_common.h"
#include "view/view_controls.h"
#include "view/view_shapes.h"
#include "view/view_state.h"

namespace {

constexpr double two_pi = 6.28318530717959;
// Multiplied by the camera's distance, so the rings keep their size on screen: 100 units away the
// radius is 10, or 8.75 with the transform tool.
constexpr double ring_size = 0.125 * 0.8, ring_size_transform = 0.125 * 0.7;
constexpr int ring_segments = 32, ring_segments_dragged = 24;
constexpr double far_half = 1.001;

point3D ring_point(const mat4& frame, double radius, double t) {
    return point3D_mul_matrix(point3D(std::cos(two_pi * t) * radius, std::sin(two_pi * t) * radius, 0), frame);
}

}  // namespace

mat4 view_control_rotate_frame(const ModelElement& el, int axis) {
    const mat4 base = view_edit_frame(el);
    // The X ring is turned by the Z value alone, the Y ring by the X and Z values, and the Z ring
    // by neither. The fixed 90 degrees bring the ring's normal from z onto the x or y axis.
    const double rx = el.value[ROT_X], rz = el.value[ROT_Z];
    if (axis == 0) return matrix_multiply(matrix_build(0, 0, 0, 0, -90, rz, 1, 1, 1), base);
    if (axis == 1) return matrix_multiply(matrix_build(0, 0, 0, rx + 90, 0, rz, 1, 1, 1), base);
    return base;
}

void view_control_rotate(View& view) {
    const ModelElement* el = element_get(el_edit);
    if (!el) return;
    const double radius =
        view_control_distance() * (app_window()->tool_selected == tool_transform ? ring_size_transform : ring_size);
    for (int axis = 0; axis < 3; ++axis)
        view_control_rotate_axis(view, ROT_X + axis, view_control_axis_colour(axis),
                                 view_control_rotate_frame(*el, axis), radius);

    ViewState& v = *app_view();
    WindowState& w = *app_window();
    if (!view_control_dragging(view, ROT_X, ROT_Z, "rendercontrol")) return;
    w.mouse_cursor = cr_handpoint;
    if (w.mouse_still == 0) {
        // The turn is the change of direction between pointer and centre, so moving straight
        // towards the centre gives 0.
        const double now = point_direction(mouse_x - w.content_x, mouse_y - w.content_y, v.view_control_pos[0],
                                           v.view_control_pos[1]);
        const double before = point_direction(w.mouse_previous_x - w.content_x, w.mouse_previous_y - w.content_y,
                                              v.view_control_pos[0], v.view_control_pos[1]);
        const double turn = angle_difference_fix(now, before) * negate(v.view_control_flip);
        // The clamped value is kept, so movement past a limit is not stored up and dragging back
        // takes effect at once.
        v.view_control_value = el_value_clamp(v.view_control_edit, v.view_control_value + turn);
        axis_edit = v.view_control_edit - ROT_X;
        view_control_apply(script_action_el_rot, v.view_control_edit, v.view_control_value);
    }
    if (!w.mouse_left) view_control_end();
}

void view_control_rotate_axis(View& view, int vid, int colour, const mat4& frame, double radius) {
    ViewState& v = *app_view();
    const WindowState& w = *app_window();
    const ModelElement* el = element_get(el_edit);
    if (!el) return;
    const bool dragged = v.view_control_edit == vid;
    const int segments = dragged ? ring_segments_dragged : ring_segments;
    const point3D centre = point3D_mul_matrix(point3D(0), frame);
    const point2D centre_screen = view_shape_project(centre);
    if (view_shape_behind()) return;

    if (w.window_busy == "rendercontrol") {
        if (!dragged) return;
        const vec3 normal = vec3_normalize(vec3_mul_matrix(vec3(0, 0, 1), frame));
        // True when the ring's normal points away from the camera, where the same circling on
        // screen means the opposite turn.
        v.view_control_flip = vec3_dot(normal, vec3_normalize(point3D_sub(cam_from, centre))) < 0;
        v.view_control_pos = centre_screen;
        draw_set_colour(c_white);
    } else if (view.control_mouseon_last == vid) {
        // Pressed only where the pointer is now, as the other handles.
        if (w.mouse_left_pressed && w.content_mouseon) {
            // A ring drag works from the centre and needs no screen axis, so the stored one is
            // passed back unchanged.
            view_control_press(view, vid, el->value[vid], v.view_control_vec);
            v.view_control_pos = centre_screen;
        }
        if (w.mouse_right_pressed && w.content_mouseon && keyboard_check(vk_shift)) {
            axis_edit = vid - ROT_X;
            action_el_rot(0, false);
            app_mouse_clear();
        }
        draw_set_colour(c_white);
    } else {
        draw_set_colour(colour);
    }

    // Segments starting beyond the plane through the element across the line of sight lie on
    // the far half.
    const vec3 sight = point3D_sub(el->world_pos, cam_from);
    // Dividing by this gives a point's depth as a share of the element's distance. With the
    // element 100 away and a radius of 10, an edge-on ring runs from 0.9, drawn, to 1.1, skipped.
    // The margin up to 1.001 keeps a ring that faces the camera whole.
    const double sight_squared = vec3_dot(sight, sight);
    point3D p1 = ring_point(frame, radius, 0);
    point2D p1_screen = view_shape_project(p1);
    bool p1_behind = view_shape_behind();
    if (p1_behind) {
        draw_set_colour(c_white);
        return;
    }
    bool traced = false;
    // Adding 1/24 repeatedly is not exact, so the end is compared with a tolerance; a plain
    // comparison could drop the segment that closes the ring.
    for (double t = 1.0 / segments; real_less_equal(t, 1); t += 1.0 / segments) {
        const point3D p2 = ring_point(frame, radius, t);
        const point2D p2_screen = view_shape_project(p2);
        const bool p2_behind = view_shape_behind();
        const bool far = !dragged && vec3_dot(point3D_sub(p1, cam_from), sight) / sight_squared > far_half;
        if (!p1_behind && !p2_behind && !far) {
            view_shape_line_draw(p1_screen, p2_screen);
            // Tested only for drawn segments, so the hidden half cannot be hovered or pressed.
            view_control_hover(view, vid, p1_screen, p2_screen);
            if (!traced) {
                view_control_trace(vid, point2D((p1_screen[0] + p2_screen[0]) / 2, (p1_screen[1] + p2_screen[1]) / 2));
                traced = true;
            }
        }
        p1 = p2;
        p1_screen = p2_screen;
        p1_behind = p2_behind;
    }
    draw_set_colour(c_white);
}
