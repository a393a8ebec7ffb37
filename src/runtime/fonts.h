// Fonts loaded from TrueType files with FreeType, and text measuring in the current drawing
// font. Measuring needs no window. A text's width is the sum of its characters' whole-pixel
// advances (the widest line when it has several), so measuring a text character by character
// gives the same sums as measuring it whole. A carriage return has no glyph: it measures 0 and
// draws nothing.
//
// A character a font lacks is borrowed from the fallback fonts, the first that has it, at the
// font's size and on its baseline. A borrowed symbol or pictograph (an emoji) advances by its
// drawn width and blank pixels on either side (a sixteenth of the size, at least one), so it
// never touches the characters around it nor narrows a space beside it. One that no font has is a hollow box as tall as a capital,
// so the reader sees something is there; controls, joiners, direction marks and variation
// selectors that no font has measure 0 and draw nothing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text.h"

// What a glyph needs for measuring and for placing its coverage bitmap: the pen moves by
// `advance`; the bitmap's top-left corner lies `left` pixels right of the pen and `top` pixels
// above the baseline.
struct FontGlyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A glyph rasterised to 8-bit coverage (0 none, 255 full), `width` x `height`, rows top first.
struct GlyphBitmap {
    FontGlyph metrics;
    std::vector<std::uint8_t> coverage;
};

struct FontInfo {
    std::string path;
    int size = 0;         // points, at 96 pixels per inch
    int line_height = 0;  // pixels from one baseline to the next
    int ascent = 0;       // pixels from the top of a line to its baseline
    bool bold = false;
    bool italic = false;
    int first = 0;
    int last = 0;
};

// Loads a font file. size is in points at 96 pixels per inch; bold and italic slant or thicken
// a face that is not already so; first and last are kept in its info, and every glyph loads when
// first met, so start-up spends nothing on characters no text shows. Returns the font's id. A file that cannot be read as a font is named on standard
// error and still gives a font, one that measures 0 and draws nothing (no fallback, no box).
int font_add(const std::string& path, int size, bool bold, bool italic, int first, int last);
// Adds a font that lends its glyphs to every font, after those added before. False, adding
// nothing, when the file cannot be read as a font. Glyphs already looked up are looked up again.
bool font_fallback_add(const std::string& path);
// Forgets every fallback font.
void font_fallback_clear();
// Frees a font; the current drawing font becomes -1 when it was that font.
void font_delete(int font);
bool font_exists(int font);

// The font that measuring (and later drawing) uses; -1 for none, in which texts measure 0.
void draw_set_font(int font);
int draw_get_font();

// Width in pixels of text in the current font: the widest line's sum of advances.
int string_width(std::string_view text);
// Width of one character alone, as string_width measures it, without making a text of it.
int char_width(const Utf8Char& c);
// Height in pixels: the number of lines times the line height (one line for the empty text).
int string_height(std::string_view text);

// For drawing: the font's facts, null for a missing font.
const FontInfo* font_info(int font);
// The glyph of a code point in a font (cached); null for a missing font.
const FontGlyph* font_glyph(int font, char32_t code);
// The glyph rasterised; empty coverage for a blank glyph or a missing font.
GlyphBitmap font_glyph_bitmap(int font, char32_t code);
