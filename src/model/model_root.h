// The model root: the application record heads the model tree. It carries the same value table
// as every element, the top-level part list, the main texture and the model's scale, and the
// derived values that el_update_part gives every part.
#pragma once
#include <optional>
#include <string>

#include "model/element_derived.h"
#include "model/element_values.h"
#include "model/save_ids.h"
#include "runtime/object_types.h"
#include "runtime/records.h"
#include "util/vectors.h"

struct ModelRoot : Record, PartDerived {
    SaveId save_id{this};  // "root" once the model starts up
    int part_list = noone;  // top-level parts, in tree order
    int shape_list = noone;  // the root holds no shapes
    int res = noone;  // the model's main texture
    double root_scale = 1;
    bool player_skin = false;  // the model is a player skin
    bool extend = false;  // the root's row is expanded in the element list
    // What the model reader found: the main texture's file name (none when the file names none)
    // and its size in texture pixels; and the log text of the first part or shape it refused.
    std::optional<std::string> texture_name;
    vec2 texture_size{16};
    std::string model_load_error;
    ValueTable value_default{}, value_inherit{}, value{};
};

// The model root; null until the application record exists.
ModelRoot* app_root();
