// Actions of the preview tab: the scenery and lights of the preview render and what an image
// export takes. They change settings only: no undo step, the model is not marked changed.
#pragma once
#include <span>

#include "runtime/scripts.h"
#include "settings/settings_defaults.h"

// The light meters' values are held within the limits of settings_defaults.h, also when pasted.

// preview_scenery_choose, as the scenery tiles run it.
void action_preview_scenery(int scenery);
// The lights' turn about the vertical axis, old * add + value degrees.
void action_preview_light_rotation(double value, double add);
// The lights' distance from the model, old * add + value.
void action_preview_light_range(double value, double add);
void action_setting_render_ssao(bool on);
void action_setting_render_shadows(bool on);
void action_setting_render_aa(bool on);
// The side of exported images: 256, 512 or 1024; any other size is refused.
void action_setting_export_size(double size);
void action_setting_background(bool on);

// "action_preview_scenery", "action_preview_light_rotation", "action_preview_light_range",
// "action_setting_render_ssao", "action_setting_render_shadows", "action_setting_render_aa",
// "action_setting_export_size", "action_setting_background".
std::span<const ScriptRef> preview_action_scripts();
