// The label: the one text primitive every widget, panel, popup, tooltip and notification draws
// its texts with.
#pragma once
#include <string_view>

// Draws text at (x, y); each "#" not following a backslash starts a new line. A text lying
// wholly left of or above the window, or right of or below the content area being drawn, is
// skipped. Given an alignment (fa_*), the text is placed by it and the alignment is left and top
// afterwards; centred text starts on a whole pixel. Given a colour (noone keeps the draw colour)
// and an alpha (times the draw alpha; one equal to the draw alpha, or 1 and above, keeps the draw
// alpha), both are put back afterwards. Given a font, the font is set and stays set; line
// separation and wrapping width are -1 (the font's own, none) unless given.
void draw_label(std::string_view text, double x, double y);
void draw_label(std::string_view text, double x, double y, int halign, int valign, int colour, double alpha);
void draw_label(std::string_view text, double x, double y, int halign, int valign, int colour, double alpha,
                int font, double sep = -1, double width = -1);
// A text drawn as a label with a font is, but as it stands: a "#" in it is a "#", not a new line.
// For names the user gave (elements, textures, files, folders) and lines already laid out.
void draw_label_literal(std::string_view text, double x, double y, int halign, int valign, int colour, double alpha,
                        int font);
// The text as a label has room for it: itself when it fits room pixels in font, else cut short
// with "..." (a translation longer than the English must not run under the control beside it).
// A cut text is valid until the next call.
std::string_view label_fit(std::string_view text, double room, int font);
