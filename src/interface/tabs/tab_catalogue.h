// The tabs' categories and text boxes as the interface start-up makes them: the records every
// tab header and category body edits, by tab and category. All noone until the interface starts.
#pragma once
#include <array>

#include "runtime/value.h"

// A category that edits one value along the three axes, its boxes linked into a Tab ring.
struct AxisCategory {
    int category = noone;
    int tbx_x = noone, tbx_y = noone, tbx_z = noone;
};

struct AssetsTab {
    struct {
        int category = noone;
        int tbx_model_name = noone, tbx_model_scale = noone;
    } model_properties;
    int elements = noone;
    struct {
        int category = noone;
        int preview = noone;  // its texture preview (obj_preview)
        int tbx_texture_scale = noone;
    } textures;
};

struct ElementEditorTab {
    int tbx_name = noone, tbx_depth = noone;
    AxisCategory position, pivot_offset, rotation;
    struct {
        int category = noone;
        int tbx_width = noone, tbx_length = noone, tbx_height = noone;
    } size;
    AxisCategory scale;
    struct {
        int category = noone;
        int tbx_offset = noone, tbx_size = noone;
        // By axis.
        std::array<int, 3> tbx_min{noone, noone, noone}, tbx_max{noone, noone, noone},
            tbx_angle{noone, noone, noone};
    } bend;
    struct {
        int category = noone;
        int tbx_mix_amount = noone, tbx_opacity = noone, tbx_brightness = noone;
    } material;
    struct {
        int category = noone;
        int tbx_inflate = noone;
    } appearance;
    struct {
        int category = noone;
        int tbx_zmin = noone, tbx_zmax = noone;
    } wind;
    int orrelan = noone;
};

struct PreviewTab {
    struct {
        int category = noone;
        int tbx_light_rotation = noone, tbx_light_range = noone;
    } background;
    int render = noone;
};

struct SettingsTab {
    struct {
        int category = noone;
        int tbx_backup_time = noone, tbx_backup_amount = noone;
    } general;
    struct {
        int category = noone;
        int tbx_look_sensitivity = noone;
    } controls;
    struct {
        int category = noone;
        int tbx_outline_opacity = noone;
    } interface;
    struct {
        int category = noone;
        int tbx_wind_speed = noone, tbx_wind_strength = noone;
    } graphics;
};

// The tab-moving state at rest, then the five tabs with their categories and boxes: only the
// assets tab enters a panel; the element editor and the preview wait in theirs, the recent
// models and the settings belong to the main menu's extension. Needs panel_map and the location
// settings.
void app_startup_interface_tabs();
