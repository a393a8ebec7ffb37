#include "model/texture_record.h"

void texture_event_create(Record& r) {
    auto& tex = static_cast<Texture&>(r);
    tex.sprite = noone;
    tex.scale = 1;
    tex.save_id = "";
    tex.save_id = save_id_create();
}
