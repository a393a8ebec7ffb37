// Runtime cameras and views: a camera holds a view and a projection matrix and the 2-D area it
// shows; a view draws through its camera into a port of the given size. The application
// surface is what the window's drawing area is drawn at.
//
// Orientation: the projection the GPU uses, and the one matrix_get(matrix_projection) gives,
// is the applied one with its y column (elements 1, 5, 9, 13) negated. A point then lands where
// point3D_project puts it with view x projection: image row 0 at the top, under a perspective
// of negated field of view and aspect too, and the 2-D mapping puts (0, 0) at the top-left
// pixel. Image row 0 is the top for drawing, texture v, read-back and saving alike.
#pragma once

#include "runtime/maths.h"

// A new camera with identity matrices and an empty area; ids are never reused. Setting its
// area (position or size, with a size above 0) gives it the 2-D mapping of that area.
int camera_create();
bool camera_exists(int camera);
// Unknown cameras are ignored; their getters give the identity and zeros.
void camera_set_view_mat(int camera, const mat4& m);
void camera_set_proj_mat(int camera, const mat4& m);
mat4 camera_get_view_mat(int camera);
mat4 camera_get_proj_mat(int camera);
void camera_set_view_pos(int camera, double x, double y);
void camera_set_view_size(int camera, double width, double height);
double camera_get_view_x(int camera);
double camera_get_view_y(int camera);
double camera_get_view_width(int camera);
double camera_get_view_height(int camera);

// Its view matrix and projection reach every following draw; unknown cameras are ignored.
void camera_apply(int camera);
// Applies a view matrix and a projection as camera_apply does.
void matrices_apply(const mat4& view, const mat4& projection);
// The runtime's 2-D mapping of an area: one unit one pixel, (x, y) at the top-left corner,
// turned by angle degrees; drawn from 16000 units in front of the plane, depth 1 to 32000.
void matrices_build_2d(double x, double y, double width, double height, double angle, mat4& view,
                       mat4& projection);

// Views 0 to 7; others are ignored. A view without a camera holds -1.
constexpr int view_count = 8;
void view_set_camera(int view, int camera);
int view_get_camera(int view);
void view_set_wport(int view, double width);
void view_set_hport(int view, double height);
double view_get_wport(int view);
double view_get_hport(int view);

// The application surface: every frame is drawn into it and then shown in the window. -1
// until a window exists; made again when lost.
extern int application_surface;
extern int application_surface_width, application_surface_height;
// Sets its size, made or resized in place when a window exists.
void application_surface_resize(int width, int height);
// The frame loop's brackets around Draw: the first targets the application surface through
// view 0's camera and starts gathering the frame (runtime/frame_drawing.h); the second draws
// into the surface where the frame changed and copies that into the window's back buffer, row 0
// at the top: all of the surface where the back buffer may not hold the last frame shown. False
// when the window shows the frame already and needs no swap.
void application_surface_draw_begin();
bool application_surface_draw_end();
