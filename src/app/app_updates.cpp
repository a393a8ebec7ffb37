#include "app/app_updates.h"

#include <algorithm>

#include "app/app.h"
#include "app/app_events.h"
#include "model/model_files.h"
#include "runtime/clock.h"
#include "settings/recent_models.h"
#include "util/vectors.h"
#include "view/camera.h"

// The services some of these follow (lists, animations, previews) arrive with their own
// subsystems; until then there is nothing to follow. The window, mouse, keyboard and caption updates are in
// window_updates.cpp, mouse.cpp and keyboard_shortcuts.cpp; the shape buffer queue in
// shape_vbuffer_queue.cpp.
void app_update_previews() {}
// A backup falling due while an interaction holds the mouse waits until it ends.
void app_update_backup() {
    const App& a = *app;
    if (!a.window_busy.empty()) return;
    if (a.model_folder.empty()) return;
    if (!a.setting_backup) return;
    if (a.backup_next == 0) return;
    if (current_time > a.backup_next) model_backup();
}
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
