// Work cameras: where the 3D view looks from. Each is held both as an orbit (focus, two
// angles, zoom) and as an eye (from) with two look angles; angles are in degrees, z is up and
// a horizontal angle d points along (cos d, -sin d). The renderer draws from the active one;
// the view moves them (view/camera.h).
#pragma once
#include "runtime/object_types.h"
#include "runtime/records.h"
#include "runtime/value.h"
#include "util/vectors.h"

struct WorkCamera : Record {
    static constexpr int object_index = obj_camera;
    point3D focus, focus_last, from;
    double angle_xy = 0, angle_z = 0;      // direction from focus to the eye
    double zoom = 0, zoom_goal = 0;        // distance from focus to the eye, and where it eases to
    double angle_look_xy = 0, angle_look_z = 0;  // the eye looks along angle_look_xy + 180
    double angle_off_xy = 0, angle_off_z = 0;    // orbit still to come from smoothing
    double roll = 0;
};

// The application's work cameras, a section of the view state (view/view_state.h): the active
// one, and the modelling and preview cameras.
struct WorkCameraState {
    int view_cam = noone, view_cam_viewport = noone, view_cam_preview = noone;
};

// The application's work cameras; null until the application record exists.
WorkCameraState* app_cameras();

// The runtime camera of the window's 2-D drawing (view 0), and the one every 3-D render uses.
extern int cam_window, cam_render;

// The active work camera; null before start-up.
WorkCamera* view_cam();
