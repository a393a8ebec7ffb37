#include "settings/scenery.h"

#include <algorithm>

#include "bridge/log.h"
#include "runtime/containers.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "settings/settings_state.h"
#include "util/data_checks.h"
#include "util/json_reader.h"
#include "util/json_values.h"

int scenery_list = -1;

namespace {

constexpr double white = 16777215, black = 0;

void scenery_read(Scenery& s, int map) {
    s.name = value_get_string(ds_map_find_value(map, "name"), "???");
    s.background_top = value_get_color(ds_map_find_value(map, "backgroundtop"), white);
    s.background_bottom = value_get_color(ds_map_find_value(map, "backgroundbottom"), white);
    s.ambient_color = value_get_color(ds_map_find_value(map, "ambientcolor"), white);
    s.light_color[0] = value_get_color(ds_map_find_value(map, "lightcolor"), white);
    s.light_color[1] = value_get_color(ds_map_find_value(map, "lightcolor2"), black);
    s.light_color[2] = value_get_color(ds_map_find_value(map, "lightcolor3"), black);
}

}  // namespace

void preview_scenery_load() {
    with_all<Scenery>([](Scenery& s) { instance_destroy(s.id); });
    ds_list_clear(scenery_list);

    const std::string path = working_directory + "Data/" + "scenery.kvdata";
    Value root = json_load(path);
    if (!ds_map_valid(root)) {
        log("There was an issue loading the scenery file", path);
    } else {
        Value list = ds_map_find_value(root.id(), "scenery");
        if (ds_list_valid(list)) {
            const int count = ds_list_size(list.id());
            for (int i = 0; i < count; ++i) {
                Value entry = ds_list_find_value(list.id(), i);
                // A stray number or text among the presets is no preset.
                if (!ds_map_valid(entry)) continue;
                Scenery* s = rec<Scenery>(new_record(obj_scenery));
                if (!s) continue;
                scenery_read(*s, entry.id());
                ds_list_add(scenery_list, s->id);
            }
        }
        ds_map_destroy(root.id());
    }

    // The old presets are gone: a choice that named one would name no record.
    SettingsState* s = app_settings();
    if (s && !rec<Scenery>(s->setting_preview_scenery)) s->setting_preview_scenery = noone;
}

int preview_scenery_find(const std::string& name) {
    // Newest first, so of several presets with one name the last in the file wins.
    for (int id : instance_ids(obj_scenery))
        if (const Scenery* s = rec<Scenery>(id); s && s->name == name) return id;
    return noone;
}

void preview_scenery_choose(int scenery) {
    SettingsState& a = *app_settings();
    const Scenery* s = rec<Scenery>(scenery);
    a.setting_preview_scenery = s ? scenery : noone;
    // Without a preset (no scenery file, or a damaged one) the preview stays white with one light:
    // the render draws every light that is not black, so the other two must be off to match.
    a.setting_preview_background_top = s ? s->background_top : c_white;
    a.setting_preview_background_bottom = s ? s->background_bottom : c_white;
    a.setting_preview_ambient_color = s ? s->ambient_color : c_white;
    a.setting_preview_light_color = s ? s->light_color : std::array<double, 3>{c_white, c_black, c_black};
    a.setting_preview_lights =
        int(std::ranges::count_if(a.setting_preview_light_color, [](double c) { return c != 0; }));
}
