// GPU state that the drawing code applies when it samples textures.
#pragma once

// Mip-map level bias of texture sampling: negative values pick sharper levels.
void gpu_set_tex_mip_bias(double bias);
double gpu_get_tex_mip_bias();
