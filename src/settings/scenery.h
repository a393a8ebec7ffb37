// The preview sceneries: presets of background, ambient and light colours read from
// Data/scenery.kvdata.
#pragma once
#include <array>
#include <string>

#include "runtime/object_types.h"
#include "runtime/records.h"

struct Scenery : Record {
    static constexpr int object_index = obj_scenery;
    std::string name;
    double background_top = 0, background_bottom = 0, ambient_color = 0;
    std::array<double, 3> light_color{};  // black (0): the light is not used
};

// Program-wide list of the preview scenery records, in file order.
extern int scenery_list;
// Replaces every preset by those of the scenery file. A chosen scenery that is gone becomes noone.
void preview_scenery_load();
// The preset of that exact name (the last in the file when several share it), else noone.
int preview_scenery_find(const std::string& name);
// Chooses the scenery and copies its colours into the preview settings; the lights in use are
// its light colours that are not black. With no such scenery (noone) the preview is white with
// one white light.
void preview_scenery_choose(int scenery);
