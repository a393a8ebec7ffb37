// The images the drawing asks for by their index in the program's data. The shader programs
// are known by index and name in runtime/shader_programs.h.
#pragma once

// The image of shapes without a texture, also the ground's.
constexpr int sprite_default_shape = 24;

// The sprite holding the data image of that index; -1 for an index that has none.
int data_sprite(int index);
