#include "runtime/views.h"

#include <array>
#include <vector>

int application_surface_width = 0, application_surface_height = 0;

namespace {

constexpr mat4 identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Camera {
    mat4 view = identity, projection = identity;
    double x = 0, y = 0, width = 0, height = 0;
};
std::vector<Camera> cameras;

struct View {
    int camera = -1;
    double wport = 0, hport = 0;
};
std::array<View, view_count> views{};

Camera* camera_get(int camera) {
    return camera >= 0 && camera < int(cameras.size()) ? &cameras[size_t(camera)] : nullptr;
}

View* view_get(int view) { return view >= 0 && view < view_count ? &views[size_t(view)] : nullptr; }

}  // namespace

int camera_create() {
    cameras.emplace_back();
    return int(cameras.size()) - 1;
}

bool camera_exists(int camera) { return camera_get(camera) != nullptr; }

void camera_set_view_mat(int camera, const mat4& m) {
    if (Camera* c = camera_get(camera)) c->view = m;
}

void camera_set_proj_mat(int camera, const mat4& m) {
    if (Camera* c = camera_get(camera)) c->projection = m;
}

mat4 camera_get_view_mat(int camera) {
    const Camera* c = camera_get(camera);
    return c ? c->view : identity;
}

mat4 camera_get_proj_mat(int camera) {
    const Camera* c = camera_get(camera);
    return c ? c->projection : identity;
}

void camera_set_view_pos(int camera, double x, double y) {
    if (Camera* c = camera_get(camera)) {
        c->x = x;
        c->y = y;
    }
}

void camera_set_view_size(int camera, double width, double height) {
    if (Camera* c = camera_get(camera)) {
        c->width = width;
        c->height = height;
    }
}

double camera_get_view_x(int camera) {
    const Camera* c = camera_get(camera);
    return c ? c->x : 0;
}

double camera_get_view_y(int camera) {
    const Camera* c = camera_get(camera);
    return c ? c->y : 0;
}

double camera_get_view_width(int camera) {
    const Camera* c = camera_get(camera);
    return c ? c->width : 0;
}

double camera_get_view_height(int camera) {
    const Camera* c = camera_get(camera);
    return c ? c->height : 0;
}

void view_set_camera(int view, int camera) {
    if (View* v = view_get(view)) v->camera = camera;
}

int view_get_camera(int view) {
    const View* v = view_get(view);
    return v ? v->camera : -1;
}

void view_set_wport(int view, double width) {
    if (View* v = view_get(view)) v->wport = width;
}

void view_set_hport(int view, double height) {
    if (View* v = view_get(view)) v->hport = height;
}

double view_get_wport(int view) {
    const View* v = view_get(view);
    return v ? v->wport : 0;
}

double view_get_hport(int view) {
    const View* v = view_get(view);
    return v ? v->hport : 0;
}

void application_surface_resize(int width, int height) {
    application_surface_width = width;
    application_surface_height = height;
}
