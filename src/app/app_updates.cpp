#include "app/app_updates.h"

#include <algorithm>

#include "app/app.h"
#include "app/app_events.h"
#include "settings/recent_models.h"
#include "util/vectors.h"
#include "view/camera.h"

// The services these follow (models, lists, animations) arrive with their own subsystems; until
// then there is nothing to follow. The window, mouse, keyboard and caption updates are in
// window_updates.cpp, mouse.cpp and keyboard_shortcuts.cpp; the shape buffer queue in
// shape_vbuffer_queue.cpp.
void app_update_previews() {}
void app_update_backup() {}
// A user open or save is listed once no interaction holds the mouse.
void app_update_recent() {
    if (app->recent_add_wait && app->window_busy.empty()) recent_add();
}
// Eases the zoom and keeps the eye on the orbit; a focus moved since the last Step (a flight
// ended) first takes the orbit from the eye, so the eye stays where it is.
void app_update_work_camera() {
    WorkCamera* c = view_cam();
    if (!c) return;
    c->zoom += (c->zoom_goal - c->zoom) / std::max(1.0, 4 / delta);
    if (!vec3_equals(c->focus, c->focus_last)) camera_set_angle();
    c->focus_last = c->focus;
    camera_set_from(*c);
}
void app_update_snackbar() {}
void app_update_lists() {}
void app_update_animations() {}
void app_update_textures() {}
