// Sprites: images held in memory as RGBA8 (row 0 the top) with an origin, each given its GL
// texture the first time something draws with it, so sprites can be made, read, copied and
// saved without a window. Texture v = 0 is the top row. Ids start at 1 and are never handed out
// twice. A sprite has one or more frames of one size, which share its one texture; width,
// height and origin are those of a frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/images.h"

// Loads a PNG or JPEG file, told apart by its content. One frame only, without background
// removal or smoothing (what the program asks for); anything else or an unreadable file gives -1.
int sprite_add(const std::string& path, int frames = 1, bool remove_back = false, bool smooth = false,
               int x_origin = 0, int y_origin = 0);
// A sprite holding a copy of the pixels (or the pixels themselves, when moved in); -1 when the
// image is empty, too large or its pixel count does not match its size.
int sprite_create_from_image(const Image& image, int x_origin = 0, int y_origin = 0);
int sprite_create_from_image(Image&& image, int x_origin = 0, int y_origin = 0);
// A sprite holding a copy of the rectangle of the surface; -1 when the rectangle does not lie
// inside an existing surface. Background removal and smoothing are not offered.
int sprite_create_from_surface(int surface, int x, int y, int width, int height, bool remove_back, bool smooth,
                               int x_origin, int y_origin);
// A sprite whose frames are copies of the images, in order; -1 when there are none, more than
// 4096, or they differ in size or are not whole images.
int sprite_create_from_frames(const std::vector<Image>& frames, int x_origin = 0, int y_origin = 0);
// The same in two steps: the frames laid out as a sprite holds them, which touches nothing shared
// (any thread may do it; false for frames the line above refuses), and the sprite made from that.
struct SpriteSheet {
    Image image;
    int frames = 0, frame_width = 0, frame_height = 0, columns = 1, gap = 0;
};
bool sprite_sheet_pack(const std::vector<Image>& frames, SpriteSheet& out);
int sprite_create_from_sheet(SpriteSheet&& sheet, int x_origin = 0, int y_origin = 0);
// A new sprite with a copy of the pixels and origin; -1 for a sprite that does not exist.
int sprite_duplicate(int sprite);
// Freed, negative and unknown ids are ignored.
void sprite_delete(int sprite);
bool sprite_exists(int sprite);
// -1 for a sprite that does not exist.
int sprite_get_width(int sprite);
int sprite_get_height(int sprite);
int sprite_get_xoffset(int sprite);
// The number of frames; 0 for a sprite that does not exist.
int sprite_get_number(int sprite);
int sprite_get_yoffset(int sprite);
// The sprite's pixels as held, row 0 the top (a sheet of its frames when it has several); null
// for a sprite that does not exist. Valid until the sprite is deleted.
const Image* sprite_get_image(int sprite);
// The GL texture name, made on the first call; 0 for a sprite that does not exist, without a GL
// context, or when the GPU cannot hold the image. The texture's sides are the powers of two at
// or above the image's, the image at its top left and the rest transparent black: texture
// coordinates reach the image's edge at (width / texture width, height / texture height).
unsigned sprite_get_texture(int sprite);
// The largest side a sprite's image may have for a GL texture to be made of it: the largest
// power of two the GPU takes; without a GL context, the largest side an image may have.
int sprite_texture_side_max();
// The bytes of the GL texture made of an image of that size, its sides padded to powers of two.
std::int64_t sprite_texture_bytes(int width, int height);
// A copy of the sprite's pixels, row 0 the top.
bool sprite_read(int sprite, Image& out);
// A copy of one frame's pixels; false for a frame or sprite that does not exist.
bool sprite_read_frame(int sprite, int frame, Image& out);
// Writes the frame as a PNG through a temporary file beside the target; true only when the
// file holds the image.
bool sprite_save(int sprite, int subimage, const std::string& path);

// Where a frame lies in the sprite's texture, for drawing: its top-left texel and size, the
// texture's size and the origin.
struct SpriteFrame {
    unsigned texture = 0;
    int left = 0, top = 0, width = 0, height = 0;
    int x_origin = 0, y_origin = 0;
    float texture_width = 1, texture_height = 1;
};
// The frame of subimage (its whole part, counted round the number of frames, as drawing takes
// it); false for a sprite that does not exist or has no texture (no GL context).
bool sprite_frame(int sprite, double subimage, SpriteFrame& out);
// The GL context is going: every sprite forgets its texture and makes a new one when next used.
void sprites_context_closing();
// How many sprites hold a GL texture now (tests).
int sprite_texture_count();
// How many sprites are alive: tests use it to find leaks.
int sprite_count();
