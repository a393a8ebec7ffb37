// Textures: images held as one-frame sprites, referred to by the sprite id. Whoever makes a
// texture owns it and frees it with texture_free. They lie on the model's floor, whose texture
// records load their images; the renderer and the interface draw them.
#pragma once
#include <string>

// The image of the file when file_exists_lib finds it and it decodes; otherwise a new
// missing-texture image, and a file that is there but does not decode is logged. placeholder,
// when given, tells whether the result stands in for the file.
int texture_create(const std::string& file, int x_origin = 0, int y_origin = 0, bool* placeholder = nullptr);
// A new side x side image of four quarters: magenta top left and bottom right, black top right
// and bottom left, opaque.
int texture_create_missing(int side = 16);
// texture_create, then a wide or tall image becomes a new square of its larger side holding
// its pixels unchanged at the top left, the rest transparent black; the first image is freed.
// An image whose header gives a side above texture_side_max is not decoded (logged), and like a
// square too large to hold it is treated like an undecodable file.
int texture_create_square(const std::string& file, bool* placeholder = nullptr);
// The largest side of a square texture image the program draws: an image may hold it and the
// GPU takes it.
int texture_side_max();
// Whether the image file's header gives a side above texture_side_max.
bool texture_file_too_large(const std::string& file);
// A new texture holding a copy of the whole surface.
int texture_surface(int surface);
int texture_width(int texture);
int texture_height(int texture);
void texture_free(int texture);
// Texture sampling favours sharper mip-map levels by the level (a bias of minus the level).
void texture_set_mipmap_level(double level);
