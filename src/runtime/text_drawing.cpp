/*
 * Breaks text into lines and draws each character as a textured quad from the current font's
 * atlas. next_line decides the breaks for both passes of draw_text_ext: the first counts lines to
 * find the block's height and runs only when the text is not top-aligned, the second places and
 * draws them. The alignment is shared state that lasts from call to call until a setter changes
 * it.
 */
#include "runtime/text_drawing.h"

#include <cmath>
#include <cstddef>

#include "runtime/draw.h"
#include "runtime/draw_quads.h"
#include "runtime/fonts.h"
#include "runtime/glyph_atlas.h"
#include "runtime/text.h"
#include "runtime/window.h"

namespace {

int halign = fa_left, valign = fa_top;

// Differs from text.size(), where an empty last line can still start: "a\n" has two lines.
constexpr std::size_t text_end = std::string_view::npos;

// A stray byte is drawn and measured as the replacement character, as string_width does.
char32_t text_code_of(const Utf8Char& c) { return c.valid ? c.code : U'\uFFFD'; }

struct Line {
    std::size_t end = 0;   // one past its last byte
    std::size_t next = 0;  // where the next line starts; text_end after the last line
    long long width = 0;
};

// The line that starts at byte `at`: up to a line feed or, when wrapping, up to the last space
// before the line grows wider than `wrap`.
Line next_line(FontAtlas& atlas, std::string_view text, std::size_t at, double wrap) {
    long long width = 0, space_width = 0;
    std::size_t space = text_end;
    for (std::size_t i = at; i < text.size();) {
        const Utf8Char c = utf8_char(text, i);
        if (c.valid && c.code == '\n') return {i, i + c.size, width};
        const int advance = glyph_atlas_glyph(atlas, text_code_of(c)).advance;
        if (wrap >= 0) {
            if (c.valid && c.code == ' ') {
                space = i;
                space_width = width;
            } else if (space != text_end && double(width + advance) > wrap) {
                // The space is swallowed and not measured. With advances of 10 and wrap 45, "ab
                // cd" breaks when d would reach 50: the line is "ab", 20 wide, and the next starts
                // at c.
                return {space, space + 1, space_width};
            }
        }
        width += advance;
        i += c.size;
    }
    return {text.size(), text_end, width};
}

// Halves go up on both sides of zero: -2.5 gives -2, where std::round gives -3.
double whole_pixel(double v) { return std::floor(v + 0.5); }

}  // namespace

void draw_set_halign(int align) { halign = align == fa_center || align == fa_right ? align : fa_left; }
int draw_get_halign() { return halign; }
void draw_set_valign(int align) { valign = align == fa_middle || align == fa_bottom ? align : fa_top; }
int draw_get_valign() { return valign; }

void draw_text(double x, double y, std::string_view text) { draw_text_ext(x, y, text, -1, -1); }

void draw_text_ext(double x, double y, std::string_view text, double sep, double w) {
    if (!window_exists()) return;
    const int font = draw_get_font();
    const FontInfo* info = font_info(font);
    FontAtlas* atlas = glyph_atlas(font);
    if (!info || !atlas || info->line_height <= 0) return;
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    const double line_height = sep < 0 || !std::isfinite(sep) ? info->line_height : sep;
    // An infinite w stays and wraps nothing, as no width exceeds it.
    const double wrap = w < 0 || std::isnan(w) ? -1 : w;

    double top = y;
    if (valign != fa_top) {
        long long lines = 0;
        for (std::size_t at = 0; at != text_end; at = next_line(*atlas, text, at, wrap).next) ++lines;
        const double height = double(lines) * line_height;
        top -= valign == fa_middle ? height / 2 : height;
    }

    const QuadColour colour = quad_colour(draw_get_colour(), draw_get_alpha());
    double line_top = top;
    for (std::size_t at = 0; at != text_end;) {
        const Line line = next_line(*atlas, text, at, wrap);
        double left = x;
        if (halign == fa_center) left -= double(line.width) / 2;
        else if (halign == fa_right) left -= double(line.width);
        double pen = whole_pixel(left);
        const double baseline = whole_pixel(line_top) + info->ascent;
        for (std::size_t i = at; i < line.end;) {
            const Utf8Char c = utf8_char(text, i);
            i += c.size;
            const AtlasGlyph& g = glyph_atlas_glyph(*atlas, text_code_of(c));
            // A glyph without a texture still moves the pen.
            if (g.texture)
                draw_quad_textured(g.texture, float(pen + g.left), float(baseline - g.top), float(g.width),
                                   float(g.height), g.u0, g.v0, g.u1, g.v1, colour);
            pen += g.advance;
        }
        // Kept unrounded so that fractions don't add up: from 0 with sep 10.4, lines land at 0,
        // 10, 21 and 31.
        line_top += line_height;
        at = line.next;
    }
}
