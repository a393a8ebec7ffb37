// Opening and closing a render, its work targets, culling and the two camera set-ups on
// cam_render.
#pragma once
#include "util/vectors.h"

// Opens a render ending in target (noone: the high-quality render makes one) at the content
// area's size, or at width x height; camera is not used. Sets the effect flags from the program
// mode and the settings, keeps the draw colour and alpha, draws white at alpha 1 and applies
// cam_render.
void render_start(int target, int camera);
void render_start(int target, int camera, double width, double height);
// Puts the draw colour and alpha back, applies cam_window and returns render_target.
int render_done();
// Frees the four work targets, the half-size occlusion targets and the light depth target and
// forgets their ids.
void render_free();
// true: triangles counter-clockwise in the image are not drawn; false: no culling.
void render_set_culling(bool on);
// A perspective look-at camera on cam_render (fov in degrees), applied. The field of view and
// the ratio are negated, so world up comes out at the top of the image.
void render_set_projection(const point3D& from, const point3D& to, const vec3& up, double fov, double ratio,
                           double znear, double zfar);
// The 2-D mapping of the rectangle on cam_render, turned by angle degrees, applied: with
// (0, 0, w, h, 0) one unit is one pixel of a w x h target and (0, 0) its top-left corner.
void render_set_projection_ortho(double x, double y, double width, double height, double angle);
