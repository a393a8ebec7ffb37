// The selection border: the selected shapes drawn flat into a mask, then a white border around
// the mask laid over the finished image, between render_start and render_done.
#pragma once
#include "runtime/draw.h"
#include "runtime/value.h"

// The border is white, 2 pixels wide; the anti-aliasing pass of a moving camera draws the same
// (kv_outline_and_border).
constexpr int render_select_border_colour = c_white;
constexpr double render_select_border_size = 2;

// Brings the caller's mask surface (noone or lost: a new one) to the render size, draws the
// selection into it and, when render_target exists, the border onto render_target. Returns the
// mask to keep. coverage, when given, is a surface of the render size whose alpha covers every
// shape drawn this frame (the outline's shape buffer): a selection that takes every shape uses it
// as the mask and leaves the caller's mask as it is.
int render_select(int surface, int coverage = noone);
// The mask alone: the caller's surface (noone or lost: a new one) at the render size, holding the
// selected shapes drawn flat. Returns the mask to keep.
int render_select_mask(int surface);
// The border is found in two passes, along rows into the work target render_surface[2], then
// along columns; off, in one pass that searches the disc around each pixel (tests compare).
extern bool render_select_separable;
