/*
 * Scales the edited element through three axis handles or a ring around it. An axis drag adds the
 * pointer's movement along the handle to one value, while a ring drag multiplies the three scales
 * stored at the press by the pointer's distance from the centre in ring radii. The ring drag has
 * its own busy state and the id -1, and the axes stay hidden during it. Drawing comes first in the
 * frame, since it refreshes the screen axis and the ring amount that the drag steps read.
 */
#include <cmath>

#include "bridge/window_state.h"
#include "history/value_actions.h"
#include "model/element_values.h"
#include "model/selection.h"
#include "model/value_edit.h"
#include "model/value_limits.h"
#include "render/data_assets.h"
#include "render/render.h"
#include "render/render_frame.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/draw_primitives.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "util/matrices.h"
#include "util/projection.h"
#include "util/scalars.h"
#include "view/mouse_box.h"
#include "view/view.h"
#include "view/view_control_common.h"
#include "view/view_controls.h"
#include "view/view_shapes.h"
#include "view/view_state.h"

namespace {

constexpr double axis_size = 0.125 * 0.6, axis_size_transform = 0.125 * 0.4, cube_size = 0.125 * 0.035;
// In view pixels, unlike the axes, so the ring is picked between 120 and 140 pixels from its
// centre at any camera distance.
constexpr double ring_radius = 130, ring_reach = 10;
constexpr int ring_circles = 10, markers_per_radius = 5;

// All three scales of every selected element set at once, as one step under the uniform
// handle's axis.
void set_all_scales(const vec3& scales) {
    axis_edit = 0;
    el_value_set_start(script_action_el_sca, true);
    // With the add flag off the selected elements all take these same scales, where an axis drag
    // changes them by a common difference.
    for (int i = 0; i < 3; ++i) el_value_set(SCA_X + i, scales[i], false);
    el_value_set_done();
}

}  // namespace

mat4 view_control_scale_frame(const ModelElement& el) {
    // The element's own rotation comes first, then the matrix it sits in. Scale is removed from
    // the product, or a scaled parent would stretch the handles.
    mat4 m = matrix_multiply(matrix_create(vec3(0), el.rotation, vec3(1)), el.is_part() ? el.matrix_edit : el.matrix_parent);
    matrix_remove_scale(m);
    return m;
}

void view_control_scale(View& view) {
    const ModelElement* el = element_get(el_edit);
    if (!el) return;
    const bool transform = app_window()->tool_selected == tool_transform;
    const double d = view_control_distance();
    const double length = d * (transform ? axis_size_transform : axis_size);
    const mat4 frame = view_control_scale_frame(*el);
    // Drawn before the axes, whose hover test then overwrites the ring's where both are within
    // reach.
    if (!transform) view_control_scale_all(view, frame, ring_radius);
    for (int axis = 0; axis < 3; ++axis)
        view_control_scale_axis(view, SCA_X + axis, view_control_axis_colour(axis), length, frame, axis);

    ViewState& v = *app_view();
    WindowState& w = *app_window();
    if (view_control_dragging(view, SCA_X, SCA_Z, "rendercontrol")) {
        w.mouse_cursor = cr_handpoint;
        const double screen_length = vec2_length(v.view_control_vec);
        // An axis seen end-on has no length on screen, and the step below divides by that length.
        if (screen_length > 0 && w.mouse_still == 0) {
            const vec2 m(w.mouse_dx, w.mouse_dy);
            const double along =
                vec2_length(m) > 0 ? vec2_dot(vec2_normalize(v.view_control_vec), vec2_normalize(m)) : 0;
            // Moving by one handle length adds 1 to the scale. With a handle 60 pixels long, 30
            // pixels along it add 0.5, 30 pixels at 60 degrees to it add 0.25, and moving back
            // subtracts.
            v.view_control_value =
                el_value_clamp(v.view_control_edit, v.view_control_value + vec2_length(m) / screen_length * along);
            axis_edit = v.view_control_edit - SCA_X;
            view_control_apply(script_action_el_sca, v.view_control_edit, v.view_control_value);
        }
        if (!w.mouse_left) view_control_end();
    }
    if (view_control_dragging(view, -1, -1, "rendercontrolscalexyz")) {
        w.mouse_cursor = cr_handpoint;
        // Worked out from the scales at the press, since the current ones already hold the earlier
        // steps: (1, 2, 0.5) at an amount of 1.5 gives (1.5, 3, 0.75), however many frames the
        // drag took.
        if (w.mouse_still == 0) set_all_scales(vec3_mul(v.view_control_value_scale, v.view_control_scale_amount));
        if (!w.mouse_left) {
            view_control_end();
            v.view_control_scale_amount = 1;
        }
    }
}

void view_control_scale_axis(View& view, int vid, int colour, double length, const mat4& frame, int axis) {
    vec3 unit(0);
    unit[axis] = 1;
    const point3D origin = point3D_mul_matrix(point3D(0), frame);
    point2D o, e;
    if (!view_control_straight(view, vid, colour, origin, origin, point3D_mul_matrix(vec3_mul(unit, length), frame),
                               axis, true, action_el_sca, o, e))
        return;
    view_shape_cube_draw(frame, vec3_mul(unit, length), view_control_distance() * cube_size);
    view_control_straight_done(view, vid, o, e);
}

void view_control_scale_all(View& view, const mat4& frame, double size) {
    ViewState& v = *app_view();
    WindowState& w = *app_window();
    const ModelElement* el = element_get(el_edit);
    if (!el) return;
    point2D c = point3D_project(matrix_position(frame), view_proj_matrix, w.content_width, w.content_height);
    if (view_shape_behind()) return;
    c = point2D(std::round(c[0]), std::round(c[1]));
    const point2D pointer(mouse_x - w.content_x, mouse_y - w.content_y);
    const bool dragging = w.window_busy == "rendercontrolscalexyz";
    const bool hovered = view.control_mouseon_last == -1;

    if (dragging) {
        if (v.view_control_edit != -1) return;
        // The centre stays where it was at the press, so the amount depends on the pointer alone:
        // 130 pixels away gives 1, 195 gives 1.5 and the centre itself 0.
        c = v.view_control_scale_coords;
        v.view_control_scale_amount = point_distance(pointer[0], pointer[1], c[0], c[1]) / size;
    } else if (hovered) {
        // Pressed only where the pointer is now, as the other handles.
        if (w.mouse_left_pressed && w.content_mouseon) {
            w.window_busy = "rendercontrolscalexyz";
            v.view_control_value_scale = vec3(el->value[SCA_X], el->value[SCA_Y], el->value[SCA_Z]);
            v.view_control_edit = -1;
            v.view_control_edit_view = view.id;
            v.view_control_scale_amount = point_distance(pointer[0], pointer[1], c[0], c[1]) / size;
            v.view_control_scale_coords = c;
        }
        if (w.mouse_right_pressed && w.content_mouseon && keyboard_check(vk_shift)) {
            set_all_scales(vec3(el->value_default[SCA_X], el->value_default[SCA_Y], el->value_default[SCA_Z]));
            app_mouse_clear();
        }
    }

    draw_set_colour(c_background);
    const double factor = hovered ? 0.5 : 0.25;
    // The overlay is twice the view's size, so drawing coordinates are doubled while the pointer
    // tests stay in view pixels.
    const point2D b = vec2_mul(c, 2), q = vec2_mul(pointer, 2);
    // Reads window_busy again rather than dragging, because a press above starts the drag within
    // this same frame.
    if (w.window_busy != "rendercontrolscalexyz") {
        // Ten circles half an overlay pixel apart, with radii from 260 to 264.5, build up the
        // thickness of the ring.
        for (int i = 0; i < ring_circles; ++i) draw_circle_ext(b[0], b[1], 2 * size + 0.5 * i, true, c_black, factor);
    } else {
        draw_circle_ext(q[0], q[1], 20, false, c_background, 1);
        draw_circle_ext(q[0], q[1], 12, false, c_background, 2);
        render_set_culling(false);
        draw_set_colour(c_text_tertiary);
        draw_set_alpha(a_text_tertiary);
        draw_line_width(b[0], b[1], q[0], q[1], 8);
        draw_set_colour(c_background);
        draw_set_alpha(1);
        draw_line_width(b[0], b[1], q[0], q[1], 4);
        // A marker every fifth of the ring's radius from the pointer towards the centre.
        const double amount = v.view_control_scale_amount;
        // An amount of 1.5 gives ceil(7.5) = 8 markers, with t rising by 1/7.5, or 26 view pixels,
        // each time. An amount of 0 gives no markers, so the division by it in the loop is not
        // reached.
        const int markers = int(std::ceil(amount * markers_per_radius));
        const double angle = std::atan2(q[1] - b[1], q[0] - b[0]) * 180 / 3.14159265358979323846;
        for (int i = 0; i < markers; ++i) {
            const double t = i / (markers_per_radius * amount);
            const double x = q[0] + (b[0] - q[0]) * t, y = q[1] + (b[1] - q[1]) * t;
            draw_image(image_scale_marker, 0, x, y, 3, 2.5, c_text_tertiary, a_text_tertiary, -angle);
            // Every fifth marker, counted from the pointer, takes the accent colour; these lie one
            // ring radius apart.
            draw_image(image_scale_marker, 0, x, y, 2, 2, i % markers_per_radius == 0 ? c_accent : c_background, 1,
                       -angle);
        }
        render_set_culling(true);
    }

    if (w.content_mouseon && std::fabs(point_distance(pointer[0], pointer[1], c[0], c[1]) - size) < ring_reach)
        view.control_mouseon = -1;
    if (control_trace_on) control_trace("viewcontrol-1", w.content_x + c[0] + size - 6, w.content_y + c[1] - 6, 12, 12);
    draw_set_colour(c_white);
    draw_set_alpha(1);
}
