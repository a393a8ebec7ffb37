// The application's work cameras (obj_camera records): the active one, and the modelling and
// preview cameras.
#pragma once
#include "runtime/value.h"

struct ViewState {
    int view_cam = noone, view_cam_viewport = noone, view_cam_preview = noone;
};

// The application's camera state; null until the application record exists.
ViewState* app_view();
