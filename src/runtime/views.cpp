/*
 * Keeps cameras and views in tables, turns camera areas into matrices, and frames each Draw by
 * targeting one surface and copying it to the window. A view stores only a camera id, looked up
 * when drawing begins, so a stale or unset id falls back to a plain 2-D mapping of the surface.
 * application_surface_draw_begin must come before application_surface_draw_end: the first makes
 * the surface if needed, the second collects the changed areas and picks a whole copy, a partial
 * one or none.
 */
#include "runtime/views.h"

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <vector>

#include "runtime/frame_drawing.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"

int application_surface = -1;
int application_surface_width = 0, application_surface_height = 0;

namespace {

constexpr mat4 view_identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The projection is kept as it was given; the y flip is made on a copy in matrices_apply, so the
// getters return what was set.
struct Camera {
    mat4 view = view_identity, projection = view_identity;
    double x = 0, y = 0, width = 0, height = 0;
};
// A camera's id is its index here, so removing an element would shift the ids after it.
std::vector<Camera> cameras;

// The window size the back buffer was last given a whole frame at.
int shown_width = 0, shown_height = 0;

struct View {
    int camera = -1;
    double wport = 0, hport = 0;
};
std::array<View, view_count> views{};

// The pointer is good only until camera_create next grows the vector, so callers must not keep it.
Camera* camera_get(int camera) {
    return camera >= 0 && camera < int(cameras.size()) ? &cameras[size_t(camera)] : nullptr;
}

View* view_get(int view) { return view >= 0 && view < view_count ? &views[size_t(view)] : nullptr; }

// Replaces both matrices, including any set by hand. While either size is 0 or less they stay as
// they are, so position and size can be set in either order: a new camera gets its mapping once
// both sizes are above 0.
void camera_area_matrices(Camera& c) {
    if (c.width > 0 && c.height > 0) matrices_build_2d(c.x, c.y, c.width, c.height, 0, c.view, c.projection);
}

mat4 negate_y(mat4 m) {
    for (int i = 1; i < 16; i += 4) m[size_t(i)] = -m[size_t(i)];
    return m;
}

// The size the application surface should have: as set, else the window's.
void application_surface_size(int& width, int& height) {
    width = application_surface_width > 0 ? application_surface_width : window_get_width();
    height = application_surface_height > 0 ? application_surface_height : window_get_height();
}

}  // namespace

int camera_create() {
    cameras.emplace_back();
    return int(cameras.size()) - 1;
}

bool camera_exists(int camera) { return camera_get(camera) != nullptr; }

// Lasts until the next change of position or size on a camera with an area, which rebuilds both
// matrices.
void camera_set_view_mat(int camera, const mat4& m) {
    if (Camera* c = camera_get(camera)) c->view = m;
}

void camera_set_proj_mat(int camera, const mat4& m) {
    if (Camera* c = camera_get(camera)) c->projection = m;
}

mat4 camera_get_view_mat(int camera) {
    const Camera* c = camera_get(camera);
    return c ? c->view : view_identity;
}

mat4 camera_get_proj_mat(int camera) {
    const Camera* c = camera_get(camera);
    return c ? c->projection : view_identity;
}

void camera_set_view_pos(int camera, double x, double y) {
    if (Camera* c = camera_get(camera)) {
        c->x = x;
        c->y = y;
        camera_area_matrices(*c);
    }
}

void camera_set_view_size(int camera, double width, double height) {
    if (Camera* c = camera_get(camera)) {
        c->width = width;
        c->height = height;
        camera_area_matrices(*c);
    }
}

void camera_apply(int camera) {
    if (const Camera* c = camera_get(camera)) matrices_apply(c->view, c->projection);
}

void matrices_apply(const mat4& view, const mat4& projection) {
    matrix_set(matrix_view, view);
    matrix_set(matrix_projection, negate_y(projection));
}

void matrices_build_2d(double x, double y, double width, double height, double angle, mat4& view,
                       mat4& projection) {
    constexpr double pi = 3.14159265358979323846;
    // The eye looks at the area's centre: for an area at (0, 0) of 1280 by 800 that is (640, 400).
    // Turning therefore pivots about the centre, not the corner.
    double cx = x + width / 2, cy = y + height / 2;
    double turn = -angle * pi / 180;
    // The turn goes into the up vector alone: angle 0 gives (0, 1, 0), angle 90 gives (-1, 0, 0).
    // With the eye at z -16000, depths 1 to 32000 cover z from -15999 to 16000.
    view = matrix_build_lookat(cx, cy, -16000, cx, cy, 0, std::sin(turn), std::cos(turn), 0);
    projection = matrix_build_projection_ortho(width, height, 1, 32000);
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

// The id is stored unchecked; application_surface_draw_begin tests it when it is used.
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
    // The wanted size is already stored, so a call before the window exists still decides the size
    // the surface is made at.
    if (!window_exists() || width <= 0 || height <= 0) return;
    if (surface_exists(application_surface)) surface_resize(application_surface, width, height);
    else application_surface = surface_create(width, height);
}

void application_surface_draw_begin() {
    surface_target_clear_stack();
    if (!window_exists()) return;
    int width, height;
    application_surface_size(width, height);
    // The wanted size counts only when the surface is made here; an existing one keeps its size
    // until application_surface_resize.
    if (!surface_exists(application_surface)) application_surface = surface_create(width, height);
    int camera = view_get_camera(0);
    if (camera_exists(camera)) {
        camera_apply(camera);
    } else {
        mat4 view, projection;
        // Uses the surface's real size, which can differ from the wanted one above.
        matrices_build_2d(0, 0, surface_get_width(application_surface), surface_get_height(application_surface), 0,
                          view, projection);
        matrices_apply(view, projection);
    }
    frame_drawing_begin(application_surface, surface_get_width(application_surface),
                        surface_get_height(application_surface));
}

bool application_surface_draw_end() {
    // The end of Draw: everything gathered is drawn where it changed (the stack's clearing hands
    // the batch over).
    surface_target_clear_stack();
    const FrameAreas changed = frame_drawing_end();
    unsigned framebuffer = surface_get_framebuffer(application_surface);
    // Leaves before window_picture_lost is read: reading clears that flag, and a later frame still
    // needs it.
    if (!framebuffer) return true;
    int width = surface_get_width(application_surface), height = surface_get_height(application_surface);
    int window_width = window_get_width(), window_height = window_get_height();
    const bool lost = window_picture_lost();
    const bool resized = window_width != shown_width || window_height != shown_height;
    if (changed.empty() && !lost && !resized) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The window's row 0 is at the bottom: the copy turns the image over.
    if (lost || resized || !window_back_buffer_kept() || width != window_width || height != window_height) {
        // Equal sizes copy pixel for pixel; otherwise the image is stretched to the window and
        // smoothed.
        GLenum filter = width == window_width && height == window_height ? GL_NEAREST : GL_LINEAR;
        glBlitFramebuffer(0, 0, width, height, 0, window_height, window_width, 0, GL_COLOR_BUFFER_BIT, filter);
        // Recorded only after a whole copy, so a changed window size forces one before partial
        // copies resume.
        shown_width = window_width;
        shown_height = window_height;
    } else {
        // Only reached when surface and window match in size and the back buffer keeps its
        // contents, so pixels outside these areas are still right. In a window 800 high, an area
        // at y 100 with height 50 goes to window rows 700 down to 650.
        for (int i = 0; i < changed.count; ++i) {
            const FrameArea& a = changed.area[i];
            const int x0 = a.x, y0 = a.y, x1 = a.x + a.width, y1 = a.y + a.height;
            glBlitFramebuffer(x0, y0, x1, y1, x0, window_height - y0, x1, window_height - y1, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
        }
    }
    // The framebuffer bindings were changed directly above, not through the surface functions.
    surface_target_invalidate();
    return true;
}
