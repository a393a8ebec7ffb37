// The per-frame updates Step runs, in this order. Each tests its own conditions.
#pragma once

void app_update_window();
void app_update_mouse();
void app_update_keyboard();
void app_update_previews();
void app_update_backup();
void app_update_recent();
void app_update_work_camera();
void app_update_caption();
void app_update_snackbar();
void app_update_lists();
// Flags the texture preview for redrawing, with reset_view also for centring again.
void app_texture_preview_update(bool reset_view);
// Flags the texture list, and with reset_preview the texture preview, for the next Step.
void app_textures_changed(bool reset_preview);
void app_update_animations();
void app_update_textures();
void app_update_shape_vbuffer();

// Whether the window has the keyboard focus, as the texture reload reads it; tests set it.
extern bool (*app_window_focus)();
