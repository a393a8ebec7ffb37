// The view's passes that serve it rather than show: picking the element under the pointer, and
// the outlines where shapes meet or the surface turns.
#pragma once

struct View;

// In the modelling mode: renders the pickable shapes into a surface of the content size, reads
// the pixel under the pointer and selects what it names (the top-level part on a first click
// with nothing edited and Control up), or clears the selection on empty space unless Shift is
// held.
void view_click(View& view, int camera);
// Whether the shape outlines show: in the modelling mode while the opacity is above 0.
bool view_shape_outline_shown();
// Darkens the shape outlines in render_target by 1 - setting_outline_opacity while they show.
// True when it ran: render_surface[0] then holds the frame's shapes, each in its pick colour,
// and render_surface[1] their normals; or, from_colour_pass, the outline's buffers that
// render_high wrote while the camera moved (render_outline_surface) serve instead.
bool view_shape_outline(bool from_colour_pass = false);
// The shape buffer view_shape_outline reads, which a selection of every shape drawn takes for its
// mask.
int view_shape_buffer(bool from_colour_pass);
