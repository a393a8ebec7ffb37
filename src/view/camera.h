// Work cameras: where the 3D view looks from. Each is held both as an orbit (focus, two
// angles, zoom) and as an eye (from) with two look angles; angles are in degrees, z is up and
// a horizontal angle d points along (cos d, -sin d).
#pragma once
#include "runtime/object_types.h"
#include "runtime/records.h"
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

// The runtime camera of the window's 2-D drawing (view 0), and the one every 3-D render uses.
extern int cam_window, cam_render;

// The obj_camera record type: the struct and its Create handler.
RecordType camera_record_type();
// Makes the runtime cameras and the two work cameras; the modelling camera becomes view_cam.
void camera_startup();
// Create handler: the new camera starts reset.
void camera_event_create(Record& camera);
// The active work camera; null before start-up.
WorkCamera* view_cam();

// The default values, then the eye placed on the orbit. Without an argument: view_cam.
void camera_reset(WorkCamera& camera);
void camera_reset();
// from = focus + zoom along the orbit angles. Without an argument: view_cam.
void camera_set_from(WorkCamera& camera);
void camera_set_from();
// view_cam's orbit derived from its focus and eye; the zoom ease stops.
void camera_set_angle();
// view_cam's focus put in front of its eye at its zoom.
void camera_set_focus();

// One frame of orbiting (left drag) and of flying (right drag) of view_cam; x and y are the
// display position where the drag began, to which the pointer is put back. camera is unused.
void camera_control_rotate(int camera, double x, double y);
void camera_control_move(int camera, double x, double y);
// The view's smoothing step: view_cam glides by what remains of its orbit offsets.
void camera_control_smooth();
