// The data images the rendering owns, in the runtime's registry of data images
// (runtime/data_images.h). The shader programs are known by index and name in
// runtime/shader_programs.h.
#pragma once
#include "runtime/data_images.h"

// image_default_shape: the image of shapes without a texture, also the ground's.
// image_preview_pattern: the faint pattern tiled behind the preview, 192 pixels a side, white
// with coverage as alpha.
constexpr int preview_pattern_side = 192;
// image_scale_marker: the marker of the uniform scale drag, a small white arrow pointing along
// +x, its origin at its centre.
constexpr int scale_marker_side = 8;

// Registers the rendering's three images; start-up runs it, and so does data_sprite.
void render_data_images_startup();
// The sprite holding the data image of that index, the rendering's images registered first; -1
// for an index that has none.
int data_sprite(int index);
