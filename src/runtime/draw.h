// The 2-D drawing state and the window's clearing.
#pragma once

// Colours are red + green x 256 + blue x 65536.
void draw_set_colour(int colour);
int draw_get_colour();
void draw_set_alpha(double alpha);
double draw_get_alpha();
// Clears the current target (the window, or the surface being drawn to) to the colour.
void draw_clear(int colour);
void draw_clear_alpha(int colour, double alpha);
