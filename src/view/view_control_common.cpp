/*
 * Carries a manipulator handle through hover, press, drag and reset, whichever value it edits.
 * Hover spans two frames: view_control_hover sets control_mouseon after the drawing, and
 * view_control_handle acts on control_mouseon_last in the next frame. A press stores the handle's
 * value id, view and value in ViewState under a busy state, which view_control_dragging checks
 * until view_control_end closes the drag.
 */
#include "view/view_control_common.h"

#include <cmath>
#include <string>

#include "bridge/window_state.h"
#include "model/selection.h"
#include "model/value_edit.h"
#include "render/render.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/input.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "util/scalars.h"
#include "view/mouse_box.h"
#include "view/view.h"
#include "view/view_shapes.h"
#include "view/view_state.h"

namespace {

constexpr double hover_reach = 10, trace_box = 12;

}  // namespace

double view_control_distance() {
    const ModelElement* el = element_get(el_edit);
    return el ? point3D_distance(cam_from, el->world_pos) : 0;
}

int view_control_axis_colour(int axis) {
    const bool z_up = app_settings()->setting_z_is_up;
    if (axis == 0) return c_axisred;
    return (axis == 1) == z_up ? c_axisgreen : c_axisblue;
}

double view_control_divisor(double value) { return std::isfinite(value) && value != 0 ? value : 1; }

HandleState view_control_handle(View& view, int vid, const point3D& origin, const point3D& end, bool uniform) {
    const WindowState& w = *app_window();
    const ViewState& v = *app_view();
    HandleState h;
    const vec3 to_eye = point3D_sub(cam_from, origin), along = point3D_sub(end, origin);
    double facing = 0;
    // The cosine between the handle and the line of sight. It stays 0, which leaves the handle
    // opaque, when either vector has no length and so cannot be normalised. The fade runs between
    // 0.95 and 0.975, about 18 to 13 degrees from the line of sight.
    if (vec3_length(to_eye) > 0 && vec3_length(along) > 0)
        facing = vec3_dot(vec3_normalize(to_eye), vec3_normalize(along));
    h.alpha = percent(std::fabs(facing), 0.975, 0.95);
    // A uniform scale drag stores -1 as its id, so counting it as busy makes the scale axes fail
    // the id test below and stay hidden.
    const bool busy = w.window_busy == "rendercontrol" || (uniform && w.window_busy == "rendercontrolscalexyz");
    h.dragged = w.window_busy == "rendercontrol" && v.view_control_edit == vid;
    const bool hovered = view.control_mouseon_last == vid;
    // Set before the test for faded handles, so one that swings into the line of sight during its
    // drag stays visible.
    if (h.dragged || hovered) h.alpha = 1;
    if (real_equal(h.alpha, 0)) return h;
    if (busy) {
        if (v.view_control_edit != vid) return h;
        h.white = true;
    } else if (hovered) {
        // Hovered as the last frame saw it, but pressed only where the pointer is now: a press
        // that comes with a move onto a panel or a tool bar is theirs.
        h.pressed_left = w.mouse_left_pressed && w.content_mouseon;
        h.reset = w.mouse_right_pressed && w.content_mouseon && keyboard_check(vk_shift);
        h.white = true;
    }
    h.shown = true;
    return h;
}

bool view_control_straight(View& view, int vid, int colour, const point3D& origin, const point3D& start,
                           const point3D& end, int axis, bool uniform, void (*reset)(double, double), point2D& a,
                           point2D& b) {
    const ModelElement* el = element_get(el_edit);
    if (!el) return false;
    const point2D o = view_shape_project(origin);
    if (view_shape_behind()) return false;
    a = view_shape_project(start);
    if (view_shape_behind()) return false;
    b = view_shape_project(end);
    if (view_shape_behind()) return false;

    const HandleState h = view_control_handle(view, vid, origin, end, uniform);
    if (!h.shown) return false;
    // Measured again in each frame of the drag, since the axis changes on screen as the element or
    // the camera moves.
    if (h.dragged) app_view()->view_control_vec = point2D_sub(b, o);
    if (h.pressed_left) view_control_press(view, vid, el->value[vid], point2D_sub(b, o));
    if (h.reset) {
        axis_edit = axis;
        reset(el->value_default[vid], false);
        app_mouse_clear();
    }
    draw_set_alpha(h.alpha);
    draw_set_colour(h.white ? c_white : colour);
    view_shape_line_draw(a, b);
    return true;
}

void view_control_straight_done(View& view, int vid, const point2D& a, const point2D& b) {
    view_control_hover(view, vid, a, b);
    view_control_trace(vid, b);
    draw_set_colour(c_white);
    draw_set_alpha(1);
}

void view_control_press(View& view, int vid, double value, const vec2& screen_axis) {
    ViewState& v = *app_view();
    app_window()->window_busy = "rendercontrol";
    v.view_control_edit = vid;
    v.view_control_edit_view = view.id;
    v.view_control_value = value;
    v.view_control_vec = screen_axis;
}

void view_control_hover(View& view, int vid, const point2D& a, const point2D& b) {
    const WindowState& w = *app_window();
    // The pointer is in window pixels and the segment in view pixels, hence the subtraction. A
    // handle within reach overwrites the field, so where handles overlap the last one tested wins.
    if (w.content_mouseon &&
        point_line_distance(a[0], a[1], b[0], b[1], mouse_x - w.content_x, mouse_y - w.content_y) < hover_reach)
        view.control_mouseon = vid;
}

void view_control_trace(int vid, const point2D& at) {
    if (!control_trace_on) return;
    const WindowState& w = *app_window();
    control_trace("viewcontrol" + std::to_string(vid), w.content_x + at[0] - trace_box / 2,
                  w.content_y + at[1] - trace_box / 2, trace_box, trace_box);
}

bool view_control_dragging(const View& view, int first, int last, std::string_view busy) {
    const ViewState& v = *app_view();
    return app_window()->window_busy == busy && v.view_control_edit_view == view.id && v.view_control_edit >= first &&
           v.view_control_edit <= last;
}

void view_control_apply(const ScriptRef& action, int vid, double value) {
    const ModelElement* el = element_get(el_edit);
    if (!el) return;
    el_value_set_start(action, true);
    // The drag's own value stays unsnapped, so small movements add up to a snap step. With a snap
    // of 1 and the element at 2, a value of 3.2 snaps to 3 and the difference applied is 1.
    el_value_set(vid, snap(value, app_settings()->snap_value) - el->value[vid], true);
    el_value_set_done();
}

void view_control_end() {
    // The rings test this id without looking at window_busy, so an id left here would keep a ring
    // drawn whole after its release.
    app_view()->view_control_edit = noone;
    app_drag_end();
}
