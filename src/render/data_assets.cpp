#include "render/data_assets.h"

#include "render/default_texture.h"

int data_sprite(int index) { return index == sprite_default_shape ? default_texture() : -1; }
