// The render state that every pass shares, made once at start-up. Surface ids use noone for
// none.
#pragma once
#include <array>
#include <vector>

#include "runtime/maths.h"
#include "util/vectors.h"

// Render modes: what a world pass draws and with which shader (render_mode_shader_map).
constexpr int render_mode_color = 0, render_mode_color_light = 1, render_mode_sky = 2, render_mode_preview = 3,
              render_mode_depth = 4, render_mode_high_light_sun = 5, render_mode_high_ssao_depth_normal = 6,
              render_mode_shape = 7, render_mode_normals = 9, render_mode_click = 10, render_mode_select = 11,
              render_mode_alpha = 12, render_mode_alpha_aa = 13;

// Render mode to the shader's asset index; mode 8 has no entry.
extern int render_mode_shader_map;
extern int render_mode;
extern int render_shader_obj;  // the obj_shader record in use

// The current render: its target (what render_done returns), size, ratio and effects.
extern int render_target;
extern double render_width, render_height, render_ratio;
extern bool render_background, render_ssao, render_shadows, render_aa;
extern int render_prev_color;
extern double render_prev_alpha;

// Work targets of the high-quality render and the viewport overlay.
extern std::array<int, 4> render_surface;
extern int render_surface_sun_buffer, render_overlay, render_ssao_noise;
// The occlusion at half the render size and the other half of its blur.
extern std::array<int, 2> render_ssao_half_surface;
// At a quarter of the render size, for pictures drawn while the camera moves: the occlusion and
// the other half of its blur.
extern std::array<int, 2> render_ssao_quarter_surface;
// The colour programs write, beside the colours, the occlusion's inputs (the depth, packed from
// cam_near to cam_far, to target 1, and the view normal with the brightness for its alpha to
// target 2) and the shapes' identity colours to target 3: the outline's buffers are
// render_outline_surface[1] and [0]. They go where targets are bound and nowhere else.
extern std::array<int, 2> render_outline_surface;
extern std::vector<double> render_ssao_kernel;

// The last world or light camera.
extern point3D cam_from, cam_to;
extern vec3 cam_up;
extern double cam_fov, cam_near, cam_far;
extern point3D proj_from;
extern mat4 proj_matrix, view_proj_matrix;
extern point3D render_light_from, render_light_to;
extern double render_light_near, render_light_far, render_light_fov;
extern int render_light_color;
extern mat4 render_light_matrix;
extern double proj_depth_near, proj_depth_far;

// Logs "Render init", sets the GPU defaults and the render state, the ambient-occlusion kernel
// and the mode table.
void render_startup();
// samples points (x, y, z), z >= 0, at distance 0.1 + 0.9 (i / samples)^2 from the origin for
// sample i, from the program's random numbers.
std::vector<double> render_generate_sample_kernel(int samples);
