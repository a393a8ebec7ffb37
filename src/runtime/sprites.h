// Sprites: images held as one GL texture each (RGBA8, row 0 the top, so texture v = 0 is the
// top), with an origin. Ids start at 0 and are never handed out twice.
#pragma once
#include <string>

#include "runtime/images.h"

// Loads a PNG or JPEG file, told apart by its content. One frame only, without background
// removal or smoothing (what the program asks for); anything else, an unreadable file or no GL
// context gives -1.
int sprite_add(const std::string& path, int frames = 1, bool remove_back = false, bool smooth = false,
               int x_origin = 0, int y_origin = 0);
// A sprite holding a copy of the pixels; -1 when it cannot be made.
int sprite_create_from_image(const Image& image, int x_origin = 0, int y_origin = 0);
// A sprite holding a copy of the rectangle of the surface; -1 when the rectangle does not lie
// inside an existing surface. Background removal and smoothing are not offered.
int sprite_create_from_surface(int surface, int x, int y, int width, int height, bool remove_back, bool smooth,
                               int x_origin, int y_origin);
// Freed, negative and unknown ids are ignored.
void sprite_delete(int sprite);
bool sprite_exists(int sprite);
// -1 for a sprite that does not exist.
int sprite_get_width(int sprite);
int sprite_get_height(int sprite);
int sprite_get_xoffset(int sprite);
int sprite_get_yoffset(int sprite);
// The GL texture name; 0 for a sprite that does not exist.
unsigned sprite_get_texture(int sprite);
// The sprite's pixels, row 0 the top.
bool sprite_read(int sprite, Image& out);
// Writes the frame (only frame 0 exists) as a PNG through a temporary file beside the target;
// true only when the file holds the image.
bool sprite_save(int sprite, int subimage, const std::string& path);
