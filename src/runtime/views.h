// Runtime cameras and views: a camera holds a view and a projection matrix and the 2-D area it
// shows; a view draws through its camera into a port of the given size. The application
// surface is what the window's drawing area is drawn at.
#pragma once

#include "runtime/maths.h"

// A new camera with identity matrices and an empty area; ids are never reused.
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

// Views 0 to 7; others are ignored. A view without a camera holds -1.
constexpr int view_count = 8;
void view_set_camera(int view, int camera);
int view_get_camera(int view);
void view_set_wport(int view, double width);
void view_set_hport(int view, double height);
double view_get_wport(int view);
double view_get_hport(int view);

// The application surface, kept as its size until surfaces carry it.
extern int application_surface_width, application_surface_height;
void application_surface_resize(int width, int height);
