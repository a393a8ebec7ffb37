// The view's handling of the work cameras (render/work_camera.h): making them, putting them
// back, and orbiting and flying the active one.
#pragma once
#include "render/work_camera.h"
#include "runtime/records.h"

// The obj_camera record type: the struct and its Create handler.
RecordType camera_record_type();
// Makes the runtime cameras and the two work cameras; the modelling camera becomes view_cam.
void camera_startup();
// Create handler: the new camera starts reset.
void camera_event_create(Record& camera);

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
