/*
 * Keeps a work camera's eye, focus, angles and zoom in agreement. camera_set_from works out the
 * eye from the focus, orbit angles and zoom; camera_set_angle goes the other way after the eye has
 * moved; camera_set_focus places the focus from the eye and the look angles. The forms without an
 * argument act on view_cam and do nothing when there is none.
 */
#include "view/camera.h"

#include <cmath>

#include "render/render.h"
#include "runtime/maths.h"
#include "runtime/views.h"
#include "util/scalars.h"
#include "view/view_state.h"

namespace {

constexpr double pi = 3.14159265358979323846;

}  // namespace

RecordType camera_record_type() {
    return {"obj_camera", &record_make<WorkCamera>, camera_event_create, nullptr};
}

void camera_startup() {
    cam_from = point3D(0, 0, 0);
    cam_to = point3D(0, 0, 0);
    cam_window = camera_create();
    cam_render = camera_create();
    const mat4 identity = matrix_build(0, 0, 0, 0, 0, 0, 1, 1, 1);
    camera_set_view_mat(cam_window, identity);
    camera_set_proj_mat(cam_window, identity);
    camera_set_view_mat(cam_render, identity);
    camera_set_proj_mat(cam_render, identity);
    view_set_camera(0, cam_window);
    app_view()->view_cam_viewport = instance_create(obj_camera);
    app_view()->view_cam_preview = instance_create(obj_camera);
    app_view()->view_cam = app_view()->view_cam_viewport;
}

void camera_event_create(Record& camera) {
    // The cast holds only for a record made as a WorkCamera, so the type is tested first.
    if (camera.object_index == obj_camera) camera_reset(static_cast<WorkCamera&>(camera));
}

void camera_reset(WorkCamera& c) {
    c.focus = point3D(0, 0, 16);
    c.focus_last = point3D(0, 0, 6);
    c.angle_xy = 315;
    c.angle_z = 0;
    c.zoom = 100;
    c.zoom_goal = c.zoom;
    c.angle_look_xy = c.angle_xy;
    c.angle_look_z = -c.angle_z;
    c.angle_off_xy = 0;
    c.angle_off_z = 0;
    c.roll = 0;
    // Has to come last, since it reads the focus, angles and zoom set above; the eye lands at
    // about (70.7, 70.7, 16).
    camera_set_from(c);
}

void camera_reset() {
    if (WorkCamera* c = view_cam()) camera_reset(*c);
}

void camera_set_from(WorkCamera& c) {
    double horizontal = dcos(c.angle_z);
    c.from[0] = c.focus[0] + c.zoom * dcos(c.angle_xy) * horizontal;
    c.from[1] = c.focus[1] + c.zoom * -dsin(c.angle_xy) * horizontal;
    c.from[2] = c.focus[2] + c.zoom * dsin(c.angle_z);
}

void camera_set_from() {
    if (WorkCamera* c = view_cam()) camera_set_from(*c);
}

void camera_set_angle() {
    WorkCamera* c = view_cam();
    if (!c) return;
    double dx = c->from[0] - c->focus[0], dy = c->from[1] - c->focus[1];
    if (dx == 0) {
        c->angle_xy = dy > 0 ? 270 : dy < 0 ? 90 : 0;
    } else {
        double a = std::atan2(dy, dx) * 180 / pi;
        // Brings atan2's range to 0 to 360 and turns its sense round to match the -dsin in
        // camera_set_from: dx = dy = 70.7 gives a = 45, so 315.
        c->angle_xy = a <= 0 ? -a : 360 - a;
    }
    c->angle_z = point_zdirection(c->focus[0], c->focus[1], c->focus[2], c->from[0], c->from[1], c->from[2]);
    c->zoom = point3D_distance(c->focus, c->from);
    c->zoom_goal = c->zoom;
    // An offset left over would let the next smoothing step turn the camera away from the angles
    // just derived.
    c->angle_off_xy = 0;
    c->angle_off_z = 0;
}

void camera_set_focus() {
    WorkCamera* c = view_cam();
    if (!c) return;
    double horizontal = dcos(c->angle_look_z);
    // angle_look_xy is the bearing from the focus to the eye, so half a turn more points from the
    // eye to the focus.
    double look = c->angle_look_xy + 180;
    c->focus[0] = c->from[0] + c->zoom * dcos(look) * horizontal;
    c->focus[1] = c->from[1] + c->zoom * -dsin(look) * horizontal;
    c->focus[2] = c->from[2] + c->zoom * dsin(c->angle_look_z);
}
