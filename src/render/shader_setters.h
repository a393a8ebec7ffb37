// The per-program setters: each fills its program's own uniforms from the render state and the
// settings, on render_shader_obj. Those without arguments are run by shader_use through the
// record's script; the others are called by their pass after shader_set.
#pragma once

void shader_high_light_sun_set();
void shader_high_ssao_set(int depth, int normal, int brightness);
void shader_high_ssao_depth_normal_set();
void shader_high_ssao_blur_set(int depth, int normal, double x, double y);
void shader_depth_set();
void shader_shape_outline_set(int shapes, int normals);
void shader_high_aa_set();
// After shader_high_aa_set: the anti-aliased colours are multiplied by the occlusion image,
// sampled filtered. The sampler's stage, -1 when the program has none (nothing is multiplied).
int shader_high_aa_occlusion_set(int occlusion);
// After shader_high_aa_set: the shape outlines of the shape and normal buffers are multiplied in
// and, with border, the selection border around the shape buffer's shapes laid over, as the
// outline and border passes would. False when the program has no shape buffer (nothing is drawn).
bool shader_high_aa_outlines_set(int shapes, int normals, bool border);
// After shader_high_aa_set: the selection border around the mask's coverage laid over, as the
// border pass would. False when the program has no such sampler (nothing is drawn).
bool shader_high_aa_border_set(int mask);
void shader_border_set(double colour, double size);
void shader_color_light_set();

// Adds the nine setters to the script table under their names, so records find them.
void shader_setters_register();
