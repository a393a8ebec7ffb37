// Render targets (surfaces): an RGBA8 colour texture of exactly the asked size with a
// depth-stencil buffer, behind a framebuffer object. Ids start at 0 and are never handed out
// twice. Image row 0 (the top) is row 0 of the colour texture, so texture v = 0 is the top and
// reading back or saving needs no flip.
#pragma once
#include <string>

#include "runtime/images.h"

// A new surface cleared to transparent black; -1 when none can be made (no GL context, a size
// below 1 or above what the GPU and the image limits allow).
int surface_create(int width, int height);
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
// Writes the surface as a PNG, top row first, through a temporary file beside the target;
// true only when the file holds the image.
bool surface_save(int surface, const std::string& path);
