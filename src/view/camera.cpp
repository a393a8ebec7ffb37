#include "view/camera.h"

#include "runtime/maths.h"
#include "runtime/views.h"

int cam_window = -1, cam_render = -1;

// The work cameras arrive with the viewport code.
void camera_startup() {
    cam_window = camera_create();
    cam_render = camera_create();
    const mat4 identity = matrix_build(0, 0, 0, 0, 0, 0, 1, 1, 1);
    camera_set_view_mat(cam_window, identity);
    camera_set_proj_mat(cam_window, identity);
    camera_set_view_mat(cam_render, identity);
    camera_set_proj_mat(cam_render, identity);
    view_set_camera(0, cam_window);
}
