// The UV editor's actions on the texture area of the selected elements, one undoable step each.
// With add 1 (the handle drags) the amounts are changes and the offset moves by minus half the
// size change, so the shape stays centred where it was; with add 0 they are the new values.
#pragma once
#include "runtime/scripts.h"
#include "util/vectors.h"

// Moves the texture area: UV_X and UV_Y.
void action_el_uv_xy(double u, double v, double add);
// Width and height: SIZE_X and SIZE_Z, with OFFSET_X and OFFSET_Z.
void action_el_uv_width_height(double w, double h, double add);
// Length: SIZE_Y with OFFSET_Y.
void action_el_uv_length(double l, double add);
// A new texture area: UV position and size, centred across x and y and standing on the pivot
// (OFFSET_Z 0 whatever add is); a plane keeps its OFFSET_Y.
void action_el_uv_size(const point2D& uv, const vec3& size, double add);

// The same as scripts; the pair and triple of action_el_uv_size are passed as five numbers.
extern const ScriptRef &script_action_el_uv_xy, &script_action_el_uv_width_height,
    &script_action_el_uv_length, &script_action_el_uv_size;
