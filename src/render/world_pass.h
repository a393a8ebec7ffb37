// The world pass: the model, and in the modelling mode the ground grid and axes, drawn in 3-D in
// one render mode into the current target; and the sky behind it. Each pass is bracketed by a
// camera start (the work camera or a light) and render_world_done; depth testing and writing
// are on only inside.
#pragma once
#include "util/vectors.h"

constexpr double render_world_fov = 35, render_world_near = 1, render_world_far = 30000;

// The look-at point one unit along the look direction of a camera at from, and the up vector
// of its roll: world z made perpendicular to the look direction at roll 0, turned about it by
// the roll. The elevation stays within +-89.9 degrees, so the up vector is always defined.
struct WorldAim {
    point3D to;
    vec3 up;
};
WorldAim render_world_aim(const point3D& from, double angle_look_xy, double angle_look_z, double roll);

// The camera of view_cam: cam_from, cam_to, cam_up, field of view 35, near plane 1, far plane
// zfar; depth testing and writing on; then proj_from, proj_matrix (as matrix_get gives it) and
// view_proj_matrix.
void render_world_start(double zfar = render_world_far);
// The camera of one light, for the shadow passes: the render_light_* values, square aspect,
// near plane 1 whatever znear is, up (0, 0, 1); proj_depth_near and _far are znear and zfar,
// render_light_matrix the view-projection. cam_* and proj_from stay, so shapes facing the camera
// keep facing the viewer.
void render_world_start_light(const point3D& from, const point3D& to, double znear, double zfar, double fov,
                              int colour);
// Depth testing and writing off.
void render_world_done();

// Draws the model in the render mode with the mode's program: the ground first (modelling mode,
// not in modes 4, 7, 10 and 11), then every visible built shape of every part of render_list,
// one draw each. Mode 10 leaves out selected and locked shapes and picks parts whole under
// setting_hide_shapes; mode 11 draws only selected shapes and those under a selected part.
// Modes 7 and 10 draw each shape (each part, when parts are picked whole) in the colour of a
// pick index 1, 2, 3 ... of this pass, which render_pick_element turns back into the element;
// past render_pick_index_max the rest are left out. Leaves no program set and texture
// filtering off.
void render_world(int mode);
constexpr int render_pick_index_max = 16777215;
// The element drawn under a pick index by the last pass of mode 7 or 10; noone for 0 (nothing
// drawn) and for indexes that pass did not give out.
int render_pick_element(double index);
// The ground grid (only while the eye is above z = 0), axes, arrows and letters, with the
// program in use.
void render_world_ground();
// The sky sphere around the eye, when render_background is on; the sky program stays set.
void render_world_background();
// Whether the selection mask (mode 11) takes every shape the world pass draws.
bool render_world_select_takes_all();
// Whether the world pass draws something that moves with current_step: a shown shape that
// bounces, or one that sways while the wind blows.
bool render_world_moving();
