// The image drawn on shapes that have no texture (and on the ground): a white tile with a grey
// line along its right and bottom edges, generated here rather than loaded, 16 x 16 pixels.
// Texel (0, 0) is opaque white.
#pragma once
#include "runtime/images.h"

constexpr int default_texture_side = 16;

// The tile's pixels; needs no GL context.
Image default_texture_image();
// The tile as a sprite, made on first use and kept for the run; it needs no GL context.
int default_texture();
// The tile's width in pixels, with or without a GL context.
int default_texture_width();
