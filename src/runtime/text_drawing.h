// Text drawing in the current font, draw colour and alpha. Text is UTF-8 and walked in place;
// a line feed starts a line; a character is drawn as fonts.h
// says (borrowed from a fallback font, or a box). Every glyph lands on whole
// pixels. Drawing allocates nothing once the text's glyphs are in the font's atlas.
#pragma once
#include <string_view>

constexpr int fa_left = 0, fa_center = 1, fa_right = 2;
constexpr int fa_top = 0, fa_middle = 1, fa_bottom = 2;

// Where (x, y) lies on the text: each line is placed by its own width, the block of lines by
// its height. Unknown values count as left and top.
void draw_set_halign(int align);
int draw_get_halign();
void draw_set_valign(int align);
int draw_get_valign();

// The text at (x, y), lines one line height apart: the box that string_width and string_height
// measure, placed by the alignment.
void draw_text(double x, double y, std::string_view text);
// With sep pixels from one line to the next (-1: the font's line height) and lines wrapped at
// spaces to at most w pixels (-1: no wrapping; a word wider than w keeps a line of its own).
void draw_text_ext(double x, double y, std::string_view text, double sep, double w);
