// The one vertex format of every buffer, and the writer state that vertex_add folds into each
// vertex.
//
// A vertex is 32 bytes: position 3 floats (offset 0), normal as a direction word (12: x, y, z
// made unit length, 10 signed bits each; the programs normalise it anyway), colour bytes R, G,
// B, A (16), texture coordinate 2 floats (20), wave data 4 bytes read as 0 to 1 (28): wind flag
// A, wind flag B, brightness, light bleeding. Programs read the wave data at attribute location
// 4. The programs take brightness and light bleeding within 0 to 1, so a byte holds them as
// finely as the image they light. A model's vertices are held twice (the program's copy and the
// driver's), so every byte of a vertex counts.
#pragma once

constexpr int vertex_stride = 32;
constexpr int vertex_offset_position = 0, vertex_offset_normal = 12, vertex_offset_colour = 16,
              vertex_offset_texcoord = 20, vertex_offset_wave = 28;

// The format's id, -1 until vertex_format_startup.
extern int vertex_format;
// The buffer vertex_add writes into; noone before the first vbuffer_start.
extern int vbuffer_current;
// Wind of the next vertices: wind_axis_none, wind_axis_y or wind_axis_all.
extern int vertex_wave;
// The wind band's z bounds, noone (-4, within 0.00001) for an open side.
extern double vertex_wave_zmin, vertex_wave_zmax;
// Set by a vertex the wind moves; a shape's buffer starts it false and reads it when built.
extern bool vertex_wave_taken;
extern double vertex_brightness;
extern double vertex_light_bleeding;
// The byte a wave value is kept as: 0 to 1 in 255 steps, nearest; beyond the range (and
// not-a-number) the nearer end.
int vertex_wave_byte(double value);

// Logs "Create vertex format", builds the format (once) and puts the writer state to its
// start-up values: no wind, open bounds, brightness 0, light bleeding 0.
void vertex_format_startup();
