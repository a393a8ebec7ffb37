// The 2-D drawing state and the window's clearing.
#pragma once

// Colours are red + green x 256 + blue x 65536.
constexpr int c_white = 16777215, c_black = 0;
void draw_set_colour(int colour);
int draw_get_colour();
void draw_set_alpha(double alpha);
double draw_get_alpha();
// Each channel a x (1 - amount) + b x amount, rounded half to even; amount is held to 0..1.
int merge_colour(int a, int b, double amount);
inline int merge_color(int a, int b, double amount) { return merge_colour(a, b, amount); }
inline void draw_set_color(int colour) { draw_set_colour(colour); }
inline int draw_get_color() { return draw_get_colour(); }
// Clears every bound target (the application surface, or the surfaces set as targets) to the
// colour, and their depth.
void draw_clear(int colour);
void draw_clear_alpha(int colour, double alpha);
