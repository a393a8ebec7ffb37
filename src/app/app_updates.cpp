#include "app/app_updates.h"

#include "app/app.h"
#include "settings/recent_models.h"

// The services these follow (models, lists, animations) arrive with their own subsystems; until
// then there is nothing to follow. The window, mouse, keyboard and caption updates are in
// window_updates.cpp, mouse.cpp and keyboard_shortcuts.cpp.
void app_update_previews() {}
void app_update_backup() {}
// A user open or save is listed once no interaction holds the mouse.
void app_update_recent() {
    if (app->recent_add_wait && app->window_busy.empty()) recent_add();
}
void app_update_work_camera() {}
void app_update_snackbar() {}
void app_update_lists() {}
void app_update_animations() {}
void app_update_textures() {}
void app_update_shape_vbuffer() {}
