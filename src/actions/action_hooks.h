// What the actions ask of the interface records (the texture list, the texture preview, the
// model-name box, the Elements category, the list being run), reached directly since they lie
// below the actions, and the one request of the application shell: applying the program mode.
#pragma once
#include <string>

#include "runtime/value.h"

// textures_list.update = true: the texture list makes its rows again at the next Step.
void actions_textures_list_update();
// tex_preview.update = true, and with reset_view also tex_preview.reset_view = true.
void actions_texture_preview_update(bool reset_view);
// assets.elements.show = true: the Elements category of the assets tab opens.
void actions_elements_category_show();
// assets.model_properties.tbx_model_name.text = name.
void actions_model_name_box_set(const std::string& name);
// Each does nothing while its record is not made (before the interface starts).

// app_update_program_mode(): shows the tabs and makes active the camera of program_mode. The
// application installs it at start-up; it must be installed before an action runs.
extern void (*program_mode_apply_hook)();
void actions_program_mode_apply();
