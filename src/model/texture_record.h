// The texture record of the model: its image, its scale and its save id. The model files complete it.
#pragma once
#include <string>

#include "app/app.h"
#include "model/save_ids.h"

struct Texture : Record {
    static constexpr int object_index = obj_texture;

    int sprite = noone;  // the image, owned by the record
    double scale = 1;  // the texture's size in texture pixels is the image width divided by it
    SaveId save_id{this};
    std::string filename;  // the image's file name in the model folder
    bool copied = false;  // the image was copied into the model folder
    bool loaded = false;
};

// The Create handler: a new save id.
void texture_event_create(Record& r);
