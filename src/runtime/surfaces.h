// Render targets (surfaces): an RGBA8 colour texture of exactly the asked size with a
// depth-stencil buffer, behind a framebuffer object. Ids start at 0 and are never handed out
// twice. Image row 0 (the top) is row 0 of the colour texture, so texture v = 0 is the top and
// reading back or saving needs no flip; the projections put row 0 at the top (views.h).
//
// Drawing goes to the target on top of a stack; with the stack empty it goes to the
// application surface, which the frame shows in the window.
#pragma once
#include <string>

#include "runtime/images.h"

// A new surface cleared to transparent black; -1 when none can be made (no GL context, a size
// below 1 or above what the GPU and the image limits allow).
int surface_create(int width, int height);
// While on, surfaces are made without a depth-stencil buffer: drawing into them is never
// depth-tested, and they take half the memory.
void surface_depth_disable(bool disable);
// Frees the surface; freed, negative and unknown ids are ignored.
void surface_free(int surface);
// False for freed, negative and unknown ids.
bool surface_exists(int surface);
// -1 for a surface that does not exist.
int surface_get_width(int surface);
int surface_get_height(int surface);
// The GL name of the colour texture; 0 for a surface that does not exist.
unsigned surface_get_texture(int surface);
// The colour (red + green x 256 + blue x 65536) at (x, y), y down from the top; 0 outside the
// surface or for a surface that does not exist.
int surface_getpixel(int surface, int x, int y);
// The whole surface as RGBA8, row 0 the top.
bool surface_read(int surface, Image& out);
// Copies the surface as RGBA8 bytes, row 0 first, into the buffer from the offset; false (and
// nothing written) when the surface does not exist or the bytes do not fit. Mode 0 (all four
// channels) and modulo 0 are the only ones offered.
bool buffer_get_surface(int buffer, int surface, int offset);
bool buffer_get_surface(int buffer, int surface, int mode, int offset, int modulo);
// Writes the surface as a PNG, top row first, through a temporary file beside the target, with
// the encoder's quick effort; true only when the file holds the image.
bool surface_save(int surface, const std::string& path);

// Gives the surface a new size in place, keeping its id, cleared to transparent black; ignored
// for a surface that does not exist or a size surface_create would refuse.
void surface_resize(int surface, int width, int height);
// Test hook: the surface is lost as when the device drops it; its id no longer exists.
void surface_mark_lost(int surface);

// Pushes the surface as the drawing target, saving the view and projection matrices, and
// applies a 2-D projection in its pixels; false, changing nothing, for a surface that does
// not exist.
bool surface_set_target(int surface);
// Index 0 pushes like surface_set_target. Indexes 1 to 5 bind a further target beside the top
// target 0, sharing its depth buffer, until the matching reset; false without a pushed target.
bool surface_set_target_ext(int index, int surface);
// Pops the top target and puts its saved matrices back; false when nothing was pushed.
bool surface_reset_target();
// Target 0 of the top entry, or the application surface when none is pushed.
int surface_get_target();
int surface_get_target_ext(int index);

// For the drawing code: binds the current target (and its viewport) when it changed.
void surface_target_apply();
// Whether drawing now goes to the application surface alone.
bool surface_target_is_application();
// Before a draw or clear: the textures of the current targets are about to change.
void surface_targets_written();
// Someone else bound a framebuffer: bind the current target again before the next draw.
void surface_target_invalidate();
// Forgets every pushed target (a new frame starts at the application surface).
void surface_target_clear_stack();
// The GL framebuffer of a surface, 0 when it does not exist.
unsigned surface_get_framebuffer(int surface);
// The framebuffer and size of the surface whose colour texture that is; 0 for no surface's.
unsigned surface_framebuffer_of(unsigned texture, int& width, int& height);
// Every surface goes with the GL context; their ids stay used.
void surfaces_context_closing();
