// Textures: images held as one-frame sprites, referred to by the sprite id. Whoever makes a
// texture owns it and frees it with texture_free.
#pragma once
#include <string>

// The image of the file when file_exists_lib finds it (negative when it does not decode), else
// a new missing-texture image.
int texture_create(const std::string& file, int x_origin = 0, int y_origin = 0);
// A new side x side image of four quarters: magenta top left and bottom right, black top right
// and bottom left, at the current draw alpha.
int texture_create_missing(int side = 16);
// A new texture holding a copy of the whole surface.
int texture_surface(int surface);
int texture_width(int texture);
int texture_height(int texture);
void texture_free(int texture);
// Texture sampling favours sharper mip-map levels by the level (a bias of minus the level).
void texture_set_mipmap_level(double level);
