/*
 * Turns mouse and key input into movement of view_cam. Both drags measure how far the pointer has
 * strayed from the drag's start and then put it back, so a frame reads only its own movement.
 * Orbiting either turns the camera at once or, with smoothing on, feeds offsets that
 * camera_control_smooth spends over the following frames. Flying moves the eye and leaves the
 * focus, then has the orbit derived anew.
 */
#include <algorithm>
#include <cmath>

#include "bridge/frame_clock.h"
#include "runtime/display_mouse.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "settings/settings_state.h"
#include "view/camera.h"

namespace {

// Short of 90, where the eye would stand straight above the focus and its bearing could no longer
// be read back from the positions.
constexpr double look_limit = 89.9;

double clamp_look(double angle) { return std::clamp(angle, -look_limit, look_limit); }

bool smoothing() { return fps > 30 && app_settings()->setting_smooth_camera; }

// Easing takes at most the whole remainder in one frame, however long the frame was.
double ease_divisor() { return std::max(1.0, 4 / delta); }

double held(double key) { return keyboard_check(key) ? 1 : 0; }

}  // namespace

void camera_control_rotate(int, double x, double y) {
    WorkCamera* c = view_cam();
    if (!c) return;
    double h = -(display_mouse_get_x() - x) / 4;
    double w = (display_mouse_get_y() - y) / 4;
    display_mouse_set(x, y);
    if (smoothing()) {
        // With delta 1 the divisor is 4: a pointer 40 pixels to the right gives h = -10 and adds
        // -2.5, of which the next smoothing step leaves -1.875 and turns by that.
        c->angle_off_xy += h / ease_divisor();
        c->angle_off_z += w / ease_divisor();
    } else {
        c->angle_off_xy = 0;
        c->angle_off_z = 0;
        c->angle_xy += h;
        c->angle_z = clamp_look(c->angle_z + w);
        c->angle_look_xy += h;
        // The look pitch runs against the orbit pitch: as the eye rises, the view tips down to
        // keep facing the focus.
        c->angle_look_z = clamp_look(c->angle_look_z - w);
        camera_set_from(*c);
    }
    if (keyboard_check_pressed(app_settings()->setting_key_reset)) camera_reset();
}

void camera_control_smooth() {
    WorkCamera* c = view_cam();
    if (!c || !smoothing()) return;
    if (!real_not_equal(c->angle_off_xy, 0) && !real_not_equal(c->angle_off_z, 0)) return;
    c->angle_off_xy -= c->angle_off_xy / ease_divisor();
    c->angle_off_z -= c->angle_off_z / ease_divisor();
    c->angle_xy += c->angle_off_xy;
    c->angle_z = clamp_look(c->angle_z + c->angle_off_z);
    c->angle_look_xy += c->angle_off_xy;
    c->angle_look_z = clamp_look(c->angle_look_z - c->angle_off_z);
    camera_set_from(*c);
}

void camera_control_move(int, double x, double y) {
    WorkCamera* c = view_cam();
    if (!c) return;
    const SettingsState& a = *app_settings();
    double sensitivity = a.setting_look_sensitivity;
    c->angle_look_xy += -(display_mouse_get_x() - x) / 8 * sensitivity;
    c->angle_look_z += -(display_mouse_get_y() - y) / 8 * sensitivity;
    display_mouse_set(x, y);
    c->angle_look_z = clamp_look(c->angle_look_z);

    double speed = 4 * a.setting_move_speed;
    double forward = (held(a.setting_key_forward) - held(a.setting_key_back)) * speed;
    double modifier = 1;
    if (keyboard_check(a.setting_key_fast)) modifier = a.setting_fast_modifier;
    // Tested after the fast key, so slow wins when both are held.
    if (keyboard_check(a.setting_key_slow)) modifier = a.setting_slow_modifier;

    double angle = c->angle_look_xy;
    double mx = 0, my = 0;
    if (keyboard_check(a.setting_key_right)) {
        mx = -dsin(angle) * speed;
        my = -dcos(angle) * speed;
    } else if (keyboard_check(a.setting_key_left)) {
        mx = dsin(angle) * speed;
        my = dcos(angle) * speed;
    }
    // Forward is the look bearing plus half a turn, as in camera_set_focus: at angle 0 it is -x,
    // and right is -y.
    mx -= forward * dcos(angle);
    my += forward * dsin(angle);
    double mz = (held(a.setting_key_ascend) - held(a.setting_key_descend)) * speed +
                dsin(c->angle_look_z) * (held(a.setting_key_forward) - held(a.setting_key_back)) * speed;

    c->from[0] += mx * modifier;
    c->from[1] += my * modifier;
    c->from[2] += mz * modifier;
    if (keyboard_check_pressed(a.setting_key_reset)) camera_reset();
    // The eye has moved but the focus has not, so bearing, pitch and zoom are taken from their new
    // distance; after a reset this yields the reset values again.
    camera_set_angle();
}
