#include "app/app_updates.h"

// The services these follow (models, lists, animations) arrive with their own subsystems; until
// then there is nothing to follow. The window, mouse, keyboard and caption updates are in
// window_updates.cpp, mouse.cpp and keyboard_shortcuts.cpp.
void app_update_previews() {}
void app_update_backup() {}
void app_update_recent() {}
void app_update_work_camera() {}
void app_update_snackbar() {}
void app_update_lists() {}
void app_update_animations() {}
void app_update_textures() {}
void app_update_shape_vbuffer() {}
