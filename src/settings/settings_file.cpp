/*
 * Reads and writes the settings file through one table of groups and members, in which each member
 * pairs a save function with a load function, so both directions share the same keys. Loading
 * parses the file, checks its format number and hands each member its value; a member given
 * nothing usable falls back, usually to the current setting, so the defaults must be in place
 * first. A flag set while loading makes settings_save refuse to write over a file that has to be
 * kept. settings_startup runs the whole sequence in the order it needs.
 */
#include "settings/settings_file.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "bridge/notices.h"
#include "bridge/texts.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "runtime/hook.h"
#include "runtime/input.h"
#include "settings/interface_layout.h"
#include "settings/panel_records.h"
#include "settings/panel_state.h"
#include "settings/scenery.h"
#include "settings/settings_defaults.h"
#include "settings/settings_state.h"
#include "settings/shortcut_settings.h"
#include "settings/theme_colors.h"
#include "util/data_checks.h"
#include "util/json_reader.h"
#include "util/json_values.h"
#include "util/json_writer.h"

// Set from a finite format number, even when the file is then refused as a later format. A missing
// or unreadable file leaves the previous value.
double load_format = 0;
// Receives the full path, not the bare file name that the setting holds.
void (*language_load_hook)(const std::string& filename, int map) = nullptr;
void (*texture_mipmap_level_hook)(double level) = nullptr;

namespace {

using S = SettingsState;

// Nothing is put between the two parts, so working_directory must bring its own trailing
// separator.
std::string settings_path() { return working_directory + "Data/" + "settings.kvdata"; }

// Set when the file must not be written over: it is of a later format, or it could not be read
// nor copied aside.
bool settings_file_kept = false;

// One member of a group: how it is written and how it is read back. Every number read is brought
// within the limits its control keeps (clamped, and rounded where the control holds whole
// numbers), so no file can break the interface or hammer the disk; a value of the wrong kind
// keeps the current one.
struct Member {
    // Only the pointer is kept, and the table lives until the program ends, so the text must live
    // as long. Literals do, and the shortcut table's keys have to.
    const char* key;
    // The key is handed back in by settings_save, so a save function can be swapped without
    // capturing it, as panel_size does.
    std::function<void(const char* key)> save;
    // Also called when the group is present but the key is not, so it must cope with a value that
    // holds nothing.
    std::function<void(const Value& value)> load;
};

// One named object in the file. If it is absent, none of its members' load functions run.
struct Group {
    const char* name;
    std::vector<Member> members;
};

// The limits of a number: low to high, whole numbers only when whole is set.
struct Limits {
    // Both ends are allowed values, and low must not exceed high, which std::clamp requires.
    double low, high;
    bool whole = false;
};

// Rounded first, so a whole number past high stays whole once clamped.
double within(double x, const Limits& l) { return std::clamp(l.whole ? std::round(x) : x, l.low, l.high); }

// The choice nearest to x; the first of two as near.
template <std::size_t n>
double nearest(double x, const double (&choices)[n]) {
    // Starting from the first choice with a strict comparison lets the earlier one win a tie: for
    // the rates 30 and 60, 45 gives 30.
    double best = choices[0];
    for (double c : choices)
        if (std::fabs(x - c) < std::fabs(x - best)) best = c;
    return best;
}

// Holds a pointer to member and asks for app_settings() at each call, so the table never keeps an
// address inside the settings record.
Member number(const char* key, double S::*field, Limits limits) {
    return {key, [field](const char* k) { json_save_var(k, app_settings()->*field); },
            [field, limits](const Value& v) {
                // The current value is the fallback and passes through the limits as well. With
                // backup_time's whole 1 to 10, 2.6 becomes 3 and 14 becomes 10.
                app_settings()->*field = within(value_get_real(v, app_settings()->*field), limits);
            }};
}

// A key code: only a code a key control can store; any other keeps the current binding.
Member key_code(const char* key, double S::*field) {
    return {key, [field](const char* k) { json_save_var(k, app_settings()->*field); },
            [field](const Value& v) {
                const double code = std::round(value_get_real(v, app_settings()->*field));
                // Without a usable number the code tested is the current one, so the binding stays
                // the same whichever way the test goes.
                if (keyboard_key_bindable(code)) app_settings()->*field = code;
            }};
}

// One of the sizes the export offers.
Member export_size() {
    return {"export_size", [](const char* k) { json_save_var(k, app_settings()->setting_preview_export_size); },
            [](const Value& v) {
                double& size = app_settings()->setting_preview_export_size;
                // 400 becomes 512, being 112 away from it and 144 from 256; anything above 1024
                // becomes 1024.
                size = nearest(value_get_real(v, size), export_sizes);
            }};
}

Member flag(const char* key, bool S::*field) {
    return {key, [field](const char* k) { json_save_var_bool(k, app_settings()->*field); },
            [field](const Value& v) {
                SettingsState& s = *app_settings();
                // The current state goes in as 1 or 0, so an unusable value gives it back
                // unchanged. Exactly 0.5 counts as off.
                s.*field = value_get_real(v, s.*field ? 1 : 0) > 0.5;
            }};
}

// A flag the file holds as the number 0 or 1.
Member flag_number(const char* key, bool S::*field) {
    return {key, [field](const char* k) { json_save_var(k, app_settings()->*field ? 1 : 0); },
            [field](const Value& v) {
                SettingsState& s = *app_settings();
                // Read the same way as in flag; the two differ only in how they write.
                s.*field = value_get_real(v, s.*field ? 1 : 0) > 0.5;
            }};
}

Member colour(const char* key, double S::*field) {
    return {key, [field](const char* k) { json_save_var_color(k, app_settings()->*field); },
            [field](const Value& v) { app_settings()->*field = value_get_color(v, app_settings()->*field); }};
}

// Stores whatever string it gets. A setting that allows only certain names needs its own check, as
// language() adds after this load.
Member text(const char* key, std::string S::*field) {
    return {key, [field](const char* k) { json_save_var(k, app_settings()->*field); },
            [field](const Value& v) { app_settings()->*field = value_get_string(v, app_settings()->*field); }};
}

// The same names are the keys live_panel looks up in panel_map, and the match is exact, including
// case.
bool panel_location(const std::string& location) {
    return location == "left" || location == "left_secondary" || location == "right" ||
           location == "right_secondary";
}

// Null while the panel map does not exist or has no live record under that name; panel_size then
// saves the stored setting.
const Panel* live_panel(const std::string& location) {
    if (!ds_map_exists_id(app_panels()->panel_map)) return nullptr;
    return rec<Panel>(ds_map_find_value(app_panels()->panel_map, location));
}

// The panel's width as the user left it, once the interface has the panel.
Member panel_size(const char* key, const char* location, double S::*field) {
    // Keeps the clamping load from number and replaces only the save. Loading therefore fills the
    // setting, while saving prefers the live panel's size.
    Member m = number(key, field, {panel_size_min, panel_size_max});
    m.save = [location, field](const char* k) {
        const Panel* panel = live_panel(location);
        json_save_var(k, panel ? panel->size : app_settings()->*field);
    };
    return m;
}

// The panel that holds the tab, once the interface has it; a name of no panel is not taken.
Member tab_location(const char* key, int InterfaceLayout::*tab, std::string S::*field) {
    return {key,
            [tab, field](const char* k) {
                // Follows two record ids, tab to panel. If either names no live record, the stored
                // location is saved again.
                const Tab* t = rec<Tab>(app_interface_layout()->*tab);
                const Panel* panel = t ? rec<Panel>(t->panel) : nullptr;
                json_save_var(k, panel ? panel->location : app_settings()->*field);
            },
            [field](const Value& v) {
                // Held in a local first, so a refused name never reaches the setting.
                std::string location = value_get_string(v, app_settings()->*field);
                if (panel_location(location)) app_settings()->*field = location;
            }};
}

// One of the two rates the settings offer.
Member frame_rate() {
    // room_speed is a global outside SettingsState, so this cannot use number. A rate of 144 loads
    // as 60.
    return {"fps", [](const char* k) { json_save_var(k, room_speed); },
            [](const Value& v) { room_speed = int(nearest(value_get_real(v, room_speed), frame_rates)); }};
}

Member theme() {
    return {"theme",
            [](const char* k) {
                const Theme* t = rec<Theme>(app_settings()->setting_theme);
                // Saved by name, because the setting holds a record id, which load finds again by
                // searching the themes.
                json_save_var(k, t ? t->name : std::string());
            },
            [](const Value& v) {
                // A missing name means light, not the current theme. A name that matches no theme
                // leaves the current one, so the theme records must exist before loading.
                const std::string name = value_get_string(v, "light");
                for (int id : instance_ids(obj_theme)) {
                    const Theme* t = rec<Theme>(id);
                    if (t && t->name == name) {
                        app_settings()->setting_theme = id;
                        break;
                    }
                }
            }};
}

Member accent() {
    return {"accent_index", [](const char* k) { json_save_var(k, app_settings()->setting_accent); },
            [](const Value& v) {
                int& accent = app_settings()->setting_accent;
                // Rounded and clamped before the cast, so 3.7 gives 4 rather than 3, and 12 gives
                // 9, the custom colour.
                accent = int(within(value_get_real(v, accent), {0, accent_index_max, true}));
            }};
}

// Only a plain file name is taken, so no file outside the language folder is ever read; any
// other name falls back to English.
Member language() {
    Member m = text("language_filename", &S::setting_language_filename);
    // Copied out before m.load is replaced, since the new function calls the old one.
    auto read = m.load;
    m.load = [read](const Value& v) {
        read(v);
        // A reference, so the refusal below corrects the name already stored by read.
        std::string& name = app_settings()->setting_language_filename;
        if (!language_filename_valid(name)) {
            log("Language file name refused, using English", name);
            name = language_english_filename;
            return;
        }
        const std::string path = language_folder() + name;
        // English never goes through the hook here. When another language's file is missing,
        // nothing is loaded but its name stays in the setting and will be saved again.
        if (name != language_english_filename && file_exists_lib(path))
            hook_call(language_load_hook, "language_load_hook", path, language_map);
    };
    return m;
}

Member scenery() {
    return {"scenery",
            [](const char* k) {
                const Scenery* s = rec<Scenery>(app_settings()->setting_preview_scenery);
                json_save_var(k, s ? s->name : std::string());
            },
            [](const Value& v) {
                // Unlike the numeric members, this does not keep the current choice: a name
                // without a preset gives noone. The presets must therefore be loaded before the
                // settings.
                app_settings()->setting_preview_scenery = preview_scenery_find(value_get_string(v, ""));
            }};
}

// Built once, on the first load or save, so shortcut_settings() must be complete by then.
const std::vector<Group>& settings_groups() {
    static const std::vector<Group> groups = [] {
        std::vector<Member> controls;
        for (const ShortcutSetting& k : shortcut_settings()) {
            controls.push_back(key_code(k.file_key, k.key));
            // A null control member means the shortcut has no control-key setting, so no key is
            // written for it.
            if (k.control) controls.push_back(flag(k.file_control_key, k.control));
        }
        controls.push_back(
            number("look_sensitivity", &S::setting_look_sensitivity, {look_sensitivity_min, look_sensitivity_max}));
        controls.push_back(flag("smooth_camera", &S::setting_smooth_camera));
        controls.push_back(flag("snap", &S::setting_snap));
        controls.push_back(number("snap_size", &S::setting_snap_size, {snap_size_min, snap_size_max}));

        // Names and keys here are the file format itself: after a rename, the value in an existing
        // file is no longer found. Members load and save in the order listed.
        return std::vector<Group>{
            {"general",
             {frame_rate(), flag("backup", &S::setting_backup),
              number("backup_time", &S::setting_backup_time, {backup_time_min, backup_time_max, true}),
              number("backup_amount", &S::setting_backup_amount, {backup_amount_min, backup_amount_max, true}),
              flag_number("slow_generation", &S::setting_slow_generation),
              flag("refresh_textures", &S::setting_refresh_textures)}},
            {"controls", controls},
            {"interface",
             {theme(), accent(), language(), colour("accent_custom", &S::setting_accent_custom),
              flag("z_is_up", &S::setting_z_is_up), flag("shared_texture_uvs", &S::setting_shared_texture_uvs),
              number("outline_opacity", &S::setting_outline_opacity, {outline_opacity_min, outline_opacity_max}),
              panel_size("panel_left_size", "left", &S::setting_panel_left_size),
              panel_size("panel_right_size", "right", &S::setting_panel_right_size),
              panel_size("panel_left_secondary_size", "left_secondary", &S::setting_panel_left_secondary_size),
              panel_size("panel_right_secondary_size", "right_secondary", &S::setting_panel_right_secondary_size),
              tab_location("assets_location", &InterfaceLayout::assets, &S::setting_assets_location),
              tab_location("element_editor_location", &InterfaceLayout::element_editor,
                           &S::setting_element_editor_location),
              flag("show_uv_editor", &S::setting_show_uv_editor),
              number("uv_editor_size", &S::setting_uv_editor_size, {uv_editor_size_min, uv_editor_size_max})}},
            {"graphics",
             {flag("blocky_bending", &S::setting_blocky_bending), flag("wind", &S::setting_wind),
              number("wind_speed", &S::setting_wind_speed, {wind_speed_min, wind_speed_max}),
              number("wind_strength", &S::setting_wind_strength, {wind_strength_min, wind_strength_max}),
              flag("modeling_ssao", &S::setting_modeling_ssao), flag("lighting", &S::setting_lighting)}},
            {"render",
             {flag("render_ssao", &S::setting_render_ssao), flag("render_shadows", &S::setting_render_shadows),
              flag("render_aa", &S::setting_render_aa)}},
            {"preview",
             {flag("overlay", &S::setting_preview_overlay), scenery(),
              number("light_rotation", &S::setting_preview_light_rotation,
                     {preview_light_rotation_min, preview_light_rotation_max}),
              number("light_range", &S::setting_preview_light_range,
                     {preview_light_range_min, preview_light_range_max}),
              export_size(),
              flag("background", &S::setting_preview_background)}},
        };
    }();
    return groups;
}

}  // namespace

// Needs the theme and scenery records to exist already, since the file refers to both by name and
// loading searches for them.
void settings_startup() {
    SettingsState& a = *app_settings();
    settings_default();
    settings_load();
    interface_update_call();
    // Reached when the file is absent, names no scenery or names one that has no preset. With an
    // empty list noone stays, and the preview turns white.
    if (a.setting_preview_scenery == noone && ds_list_size(scenery_list) > 0)
        a.setting_preview_scenery = ds_list_find_value(scenery_list, 0).id();
    // The file holds only the preset's name, so its colours and light count are copied into the
    // settings here.
    preview_scenery_choose(a.setting_preview_scenery);
    // Neither the defaults nor the file cover this level, so it starts at 1 on every run.
    a.setting_texture_filtering_level = 1;
    hook_call(texture_mipmap_level_hook, "texture_mipmap_level_hook", a.setting_texture_filtering_level);
    // Must follow the load, which changes the snap switch and size but not the step. A file with
    // snapping on and a size of 0.5 would otherwise keep the step of 0.0001.
    snap_value_update();
}

void settings_load() {
    const std::string path = settings_path();
    // Cleared on each load, so a refusal applies only to the file read last. A missing file leaves
    // it clear, and the next save can create one.
    settings_file_kept = false;
    if (!file_exists_lib(path)) return;
    log("Loading settings", path);
    Value root = json_load(path);
    // What cannot be read is kept aside before the defaults are written over it.
    if (!ds_map_valid(root)) {
        // The flag is set only if no copy could be put aside; with a copy made, the next save may
        // replace the file.
        settings_file_kept = !notice_unreadable("snackbarsettingsunreadable", path);
        return;
    }
    const int map = root.id();

    // Files of a later format are neither read nor written over; every number below 1 is this one.
    const Value format = ds_map_find_value(map, "format");
    // Truncation lets 0.9 and negative numbers through and refuses 1 and above. A missing,
    // non-numeric or infinite format is handled as unreadable instead.
    if (!format.is_number() || !std::isfinite(format.num) || std::trunc(format.num) > 0) {
        if (format.is_number() && std::isfinite(format.num)) {
            load_format = format.num;
            log("Settings of a later format left alone", load_format);
            // No copy is made in this case, so saving stays blocked until another load clears the
            // flag.
            settings_file_kept = true;
            notice_add("snackbarsettingsnewer", path);
        } else {
            settings_file_kept = !notice_unreadable("snackbarsettingsunreadable", path);
        }
        // The parsed map is owned here and must be released on this early return too.
        ds_map_destroy(map);
        return;
    }
    load_format = format.num;
    log("load_format", load_format);

    for (const Group& group : settings_groups()) {
        const Value members = ds_map_find_value(map, group.name);
        if (!ds_map_valid(members)) continue;
        // Keys the file lacks are passed on as well; each load function decides its own fallback.
        for (const Member& m : group.members) m.load(ds_map_find_value(members.id(), m.key));
    }
    // Released only after the last load function, because the group maps are looked up inside it.
    ds_map_destroy(map);
}

// Returns false without a new notice when the file is being kept; settings_load has already told
// the user why.
bool settings_save() {
    const std::string path = settings_path();
    if (settings_file_kept) {
        log("Settings not saved over the file kept", path);
        return false;
    }
    log("Saving settings", path);
    json_save_start(path);
    json_save_object_start();
    // Must remain a number that settings_load accepts, below 1, or the program would refuse its
    // own file.
    json_save_var("format", 0);
    for (const Group& group : settings_groups()) {
        // Each start needs its matching done, or the following groups would end up nested inside
        // this one.
        json_save_object_start(group.name);
        for (const Member& m : group.members) m.save(m.key);
        json_save_object_done();
    }
    json_save_object_done();
    // The result is known only once writing has finished, so the notice and the return value both
    // wait for it.
    const bool saved = json_save_done();
    notice_write_result("snackbarsettingssavefailed", path, saved);
    if (saved) debug("Saved settings");
    return saved;
}
