// The defaults of every setting, and the start-up state given with them.
#pragma once

// Gives every setting but the texture filtering level its default, and resets the program mode,
// the toolbar line, the backup time and the snap step.
void settings_default();

// The ranges of the general and camera settings, which their meters and actions both hold:
// backup minutes and files in whole numbers.
constexpr double backup_time_min = 1, backup_time_max = 10;
constexpr double backup_amount_min = 1, backup_amount_max = 10;
constexpr double look_sensitivity_min = 0.25, look_sensitivity_max = 3;

// The limits of the snap size, which the snap bar's field and the snap size action both hold.
constexpr double snap_size_min = 0.0001, snap_size_max = 100000000;

// The other ranges the settings' controls keep: the wind (its speed a fraction, shown in
// percent), the preview lights, the UV editor's share of the view area, the outline opacity and
// the accent swatches (the theme's nine, then the custom colour).
constexpr double wind_speed_min = 0, wind_speed_max = 2;
constexpr double wind_strength_min = 0, wind_strength_max = 8;
constexpr double preview_light_rotation_min = 0, preview_light_rotation_max = 360;
constexpr double preview_light_range_min = 100, preview_light_range_max = 500;
constexpr double uv_editor_size_min = 0.25, uv_editor_size_max = 0.75;
constexpr double outline_opacity_min = 0, outline_opacity_max = 1;
constexpr double accent_index_max = 9;
// The frame rates and the export sizes the settings offer.
constexpr double frame_rates[] = {30, 60};
constexpr double export_sizes[] = {256, 512, 1024};

// The step that drags and typed values snap to: setting_snap_size while snapping is on, never
// below 0.0001 (a step of 0 would divide by zero), and 0.0001 while it is off.
void snap_value_update();
