// The element value actions: each changes one property (or one on all three axes) of every
// selected element as one undoable step. Per-axis actions use axis_edit. Numeric actions take
// a value and an add flag (a drag passes the change with add 1, typed input the value with 0);
// percent actions take 0..100 for a fraction.
#pragma once
#include "runtime/scripts.h"
#include "util/vectors.h"

void action_el_pos(double value, double add);
void action_el_pos_xyz(const vec3& vec);
void action_el_rot(double value, double add);
void action_el_rot_xyz(const vec3& vec);
void action_el_size(double value, double add);
void action_el_size_xyz(const vec3& vec);
void action_el_offset(double value, double add);
void action_el_offset_xyz(const vec3& vec);
void action_el_sca(double value, double add);
void action_el_sca_xyz(double value, double add);  // one number for all three axes
void action_el_scale_xyz(const vec3& vec);
void action_el_inherit_bend(double value);
void action_el_bend_angle(double value, double add);
void action_el_bend_axis(double value);
void action_el_bend_invert(double value);
void action_el_bend_lock(double value);
void action_el_bend_max(double value, double add);
void action_el_bend_min(double value, double add);
void action_el_bend_offset(double value, double add);
void action_el_bend_size(double value, double add);
void action_el_bend_size_custom(double value);
void action_el_bend_part(double value);
void action_el_texture(int texture);  // a texture record, or noone to use the parent's
void action_el_inherit_color(double value);
void action_el_mix_amount(double value, double add);
void action_el_mix_color(double value);
void action_el_blend_color(double value);
void action_el_opacity(double value, double add);
void action_el_brightness(double value, double add);
void action_el_open_position_tab(double value);
void action_el_wind_axis(double value);
void action_el_wind_zmin_enable(double value);
void action_el_wind_zmin(double value, double add);
void action_el_wind_zmax_enable(double value);
void action_el_wind_zmax(double value, double add);
void action_el_inflate(double value, double add);
void action_el_bend(double value);
void action_el_mirror_texture(double value);
void action_el_invert(double value);
void action_el_face_camera(double value);
void action_el_hover(double value);
void action_el_extrude(double value);
void action_el_hide_back(double value);
void action_el_hide_front(double value);

// The same actions as scripts, for controls that store which one to run. A script takes the
// arguments above in order; a triple takes its three numbers as three arguments.
extern const ScriptRef &script_action_el_pos, &script_action_el_pos_xyz, &script_action_el_rot,
    &script_action_el_rot_xyz, &script_action_el_size, &script_action_el_size_xyz,
    &script_action_el_offset, &script_action_el_offset_xyz, &script_action_el_sca,
    &script_action_el_sca_xyz, &script_action_el_scale_xyz, &script_action_el_inherit_bend,
    &script_action_el_bend_angle, &script_action_el_bend_axis, &script_action_el_bend_invert,
    &script_action_el_bend_lock, &script_action_el_bend_max, &script_action_el_bend_min,
    &script_action_el_bend_offset, &script_action_el_bend_size,
    &script_action_el_bend_size_custom, &script_action_el_bend_part, &script_action_el_texture,
    &script_action_el_inherit_color, &script_action_el_mix_amount, &script_action_el_mix_color,
    &script_action_el_blend_color, &script_action_el_opacity, &script_action_el_brightness,
    &script_action_el_open_position_tab, &script_action_el_wind_axis,
    &script_action_el_wind_zmin_enable, &script_action_el_wind_zmin,
    &script_action_el_wind_zmax_enable, &script_action_el_wind_zmax, &script_action_el_inflate,
    &script_action_el_bend, &script_action_el_mirror_texture, &script_action_el_invert,
    &script_action_el_face_camera, &script_action_el_hover, &script_action_el_extrude,
    &script_action_el_hide_back, &script_action_el_hide_front;
