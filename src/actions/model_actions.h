// The model's own values that the assets tab edits: name, scale, player-skin flag, the edited
// texture's scale, and the switch that hides shape rows in the element tree. Name and both
// scales are undo steps of plain variables; repeats with no other step between them merge.
#pragma once
#include <span>
#include <string>

#include "runtime/scripts.h"

// Least and greatest model scale and texture scale: a pasted or scripted value is held within
// them, so nothing is scaled or divided by zero.
constexpr double model_scale_min = 0.0001, model_scale_max = 100000000;
constexpr double texture_scale_min = 1, texture_scale_max = 32;

// model_name = name; the model-name box and the part-name warnings follow, also after undo and redo.
void action_model_name(const std::string& name);
// root_scale = root_scale * add + value; every shape is rebuilt.
void action_model_scale(double value, double add);
// The edited texture's scale = scale * add + value; the shapes drawn with it are rebuilt.
// Nothing without an edited texture.
void action_texture_scale(double value, double add);
// player_skin = value; no undo step, but the model counts as changed (the file holds the flag).
void action_player_skin(bool value);
// setting_hide_shapes = value, for this run only.
void action_setting_hide_shapes(bool value);

extern const ScriptRef &script_action_model_name, &script_action_model_scale, &script_action_texture_scale;
// "action_model_name" (name), "action_model_scale" (value, add), "action_texture_scale"
// (value, add), "action_player_skin" (flag), "action_setting_hide_shapes" (flag).
std::span<const ScriptRef> model_action_scripts();
