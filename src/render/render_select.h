// The selection border: the selected shapes drawn flat into a mask, then a white border around
// the mask laid over the finished image, between render_start and render_done.
#pragma once
#include "runtime/value.h"

// Brings the caller's mask surface (noone or lost: a new one) to the render size, draws the
// selection into it and, when render_target exists, the border onto render_target. Returns the
// mask to keep. coverage, when given, is a surface of the render size whose alpha covers every
// shape drawn this frame (the outline's shape buffer): a selection that takes every shape uses it
// as the mask and leaves the caller's mask as it is.
int render_select(int surface, int coverage = noone);
// The border is found in two passes, along rows into the work target render_surface[2], then
// along columns; off, in one pass that searches the disc around each pixel (tests compare).
extern bool render_select_separable;
