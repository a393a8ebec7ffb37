/*
 * Draws text at a point with optional alignment, colour, opacity and font, and skips text outside
 * the visible area. The draw_label overloads and draw_label_literal only fill an Options value;
 * label then measures, culls, places and draws. Colour and alpha are put back through Kept, while
 * a given alignment ends at left and top and a given font stays set, so later drawing inherits it.
 * Text that is not literal is converted through hash_buffer, which successive labels share.
 */
#include "ui/widgets/label.h"

#include <cmath>
#include <string>

#include "bridge/window_state.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/maths.h"
#include "runtime/text.h"
#include "runtime/text_drawing.h"
#include "runtime/value.h"
#include "util/strings.h"

namespace {

// Holds the "#"-converted text of the label being drawn; keeps its capacity between frames.
std::string hash_buffer;

// The comparisons are strict, so a text that just touches an edge is kept: at x -50 with width 50
// the sum is 0 and it is drawn.
bool culled(double x, double y, int width, int height) {
    const WindowState& w = *app_window();
    return x + width < 0 || x > w.content_x + w.content_width || y + height < 0 || y > w.content_y + w.content_height;
}

struct Options {
    bool align = false, colour_alpha = false, font_given = false, literal = false;
    int halign = fa_left, valign = fa_top, colour = noone, font = -1;
    double alpha = 1, sep = -1, width = -1;
};

Options with_font(int halign, int valign, int colour, double alpha, int font) {
    Options o;
    o.align = o.colour_alpha = o.font_given = true;
    o.halign = halign;
    o.valign = valign;
    o.colour = colour;
    o.alpha = alpha;
    o.font = font;
    return o;
}

// The draw colour and alpha a label changed, to be put back.
struct Kept {
    bool colour_changed = false, alpha_changed = false;
    int colour = 0;
    double alpha = 1;

    // Puts back only what label really changed, so a label that keeps the draw colour and alpha
    // sets nothing here.
    void restore() const {
        if (colour_changed) draw_set_colour(colour);
        if (alpha_changed) draw_set_alpha(alpha);
    }
};

void label(std::string_view source, double x, double y, const Options& o) {
    const std::string_view text = o.literal ? source : string_hash_to_newline(source, hash_buffer);
    int width = 0, height = 0;
    // Without a font of its own the label is measured in the font already set, so it can be culled
    // before any draw state is touched.
    if (!o.font_given) {
        width = string_width(text);
        height = string_height(text);
        if (culled(x, y, width, height)) return;
    }
    if (o.align) {
        draw_set_halign(o.halign);
        draw_set_valign(o.valign);
    }
    Kept kept;
    if (o.colour_alpha) {
        if (o.colour != noone) {
            kept.colour = draw_get_colour();
            if (o.colour != kept.colour) {
                draw_set_colour(o.colour);
                kept.colour_changed = true;
            }
        }
        if (o.alpha < 1) {
            kept.alpha = draw_get_alpha();
            // An alpha equal to the draw alpha is taken as already applied.
            if (real_not_equal(o.alpha, kept.alpha)) {
                // The two alphas multiply: 0.8 under a draw alpha of 0.5 draws at 0.4.
                draw_set_alpha(kept.alpha * o.alpha);
                kept.alpha_changed = true;
            }
        }
    }
    const int halign = o.align ? o.halign : draw_get_halign(), valign = o.align ? o.valign : draw_get_valign();
    if (o.font_given) {
        // The size depends on the font, so the font is set before measuring. This cull therefore
        // comes late and has to undo the alignment, colour and alpha set above.
        draw_set_font(o.font);
        width = string_width(text);
        height = string_height(text);
        if (culled(x, y, width, height)) {
            draw_set_halign(fa_left);
            draw_set_valign(fa_top);
            kept.restore();
            return;
        }
        // An odd size centred on a whole pixel would start on a half one.
        if (height % 2 != 0 && valign == fa_middle) y -= 0.5;
        if (width % 2 != 0 && halign == fa_center) x -= 0.5;
    }
    if (o.align) {
        if (o.halign == fa_center) {
            // In a label with a font, width 51 and x 101 give 100.5 - 25.5 = 75, already whole
            // thanks to the half pixel taken off above.
            x = round_even(x - width / 2.0);
            // x is now the left edge, so the alignment must be left too, or the text would be
            // shifted by half its width twice.
            draw_set_halign(fa_left);
        }
        if (o.valign == fa_middle) {
            y = round_even(y - height / 2.0);
            draw_set_valign(fa_top);
        }
    }
    draw_text_ext(x, y, text, o.sep, o.width);
    if (o.align) {
        draw_set_halign(fa_left);
        draw_set_valign(fa_top);
    }
    kept.restore();
}

}  // namespace

void draw_label(std::string_view text, double x, double y) { label(text, x, y, Options{}); }

std::string_view label_fit(std::string_view text, double room, int font) {
    // Static, because the returned view may point into it after the function has ended.
    static std::string cut;
    return string_limit_font(text, room, font, cut);
}

void draw_label(std::string_view text, double x, double y, int halign, int valign, int colour, double alpha) {
    Options o;
    o.align = o.colour_alpha = true;
    o.halign = halign;
    o.valign = valign;
    o.colour = colour;
    o.alpha = alpha;
    label(text, x, y, o);
}

void draw_label(std::string_view text, double x, double y, int halign, int valign, int colour, double alpha, int font,
                double sep, double width) {
    Options o = with_font(halign, valign, colour, alpha, font);
    o.sep = sep;
    o.width = width;
    label(text, x, y, o);
}

void draw_label_literal(std::string_view text, double x, double y, int halign, int valign, int colour, double alpha,
                        int font) {
    Options o = with_font(halign, valign, colour, alpha, font);
    o.literal = true;
    label(text, x, y, o);
}
