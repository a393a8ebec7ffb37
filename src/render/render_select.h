// The selection border: the selected shapes drawn flat into a mask, then a white border around
// the mask laid over the finished image, between render_start and render_done.
#pragma once

// Brings the caller's mask surface (noone or lost: a new one) to the render size, draws the
// selection into it and, when render_target exists, the border onto render_target. Returns the
// mask to keep.
int render_select(int surface);
