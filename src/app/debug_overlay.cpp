/*
 * Builds the text of the debug overlay and paints it in the lower left corner. Each call walks the
 * model's elements for their counts, then refills one shared string line by line from the
 * application record and the frame loop's figures. The drawing measures that same string to size
 * its box, so box and text always agree. Since the string is shared, a second call overwrites what
 * an earlier reference shows.
 */
#include "app/debug_overlay.h"

#include <cmath>

#include "app/app.h"
#include "bridge/frame_clock.h"
#include "model/element_record.h"
#include "render/widget_drawing.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/frame_loop.h"
#include "runtime/text_drawing.h"
#include "runtime/value_text.h"
#include "runtime/window.h"
#include "util/strings.h"

namespace {

struct Counts {
    // The last three split up the shapes: a plane is in planes or planes_3d, not both, and a shape
    // of another type is in shapes alone, so the three can add up to less than shapes.
    int parts = 0, shapes = 0, planes = 0, planes_3d = 0, blocks = 0;
};

Counts count_elements() {
    Counts c;
    with_all<ModelElement>([&](const ModelElement& el) {
        if (el.element_type != element_type_shape) {
            c.parts++;
            return;
        }
        c.shapes++;
        // An extrude value above 0.5 makes the plane a 3D one; exactly 0.5 still counts as flat.
        if (el.type == "plane")
            (el.value[EXTRUDE] > 0.5 ? c.planes_3d : c.planes)++;
        else if (el.type == "block")
            c.blocks++;
    });
    return c;
}

// Kept between frames, so a shown overlay reuses its memory.
std::string text;

void line(std::string_view a, std::string_view b = {}, std::string_view c = {}, std::string_view d = {},
          std::string_view e = {}) {
    // The length before appending tells whether any piece had text; only then does the closing
    // space follow.
    const std::size_t start = text.size();
    text.append(a).append(b).append(c).append(d).append(e);
    if (text.size() > start) text += ' ';
    text += '\n';
}

void number_line(std::string_view title, double v, std::string_view unit = {}) {
    // The view covers just the length string_write returns, and digits outlives the call that
    // copies it.
    char digits[64];
    line(title, std::string_view(digits, string_write(v, digits, sizeof digits)), unit);
}

constexpr std::string_view rule = "=======================================";

}  // namespace

const std::string& debug_info_text() {
    const App& a = *app;
    const Counts counts = count_elements();
    char x[64], y[64];
    text.clear();
    line("Performance:");
    line(rule);
    number_line("FPS: ", fps);
    number_line("FPS real: ", fps_real);
    number_line("delta: ", delta);
    // The clock reads fractions of a millisecond; the overlay shows the whole ones.
    number_line("Step event: ", std::floor(step_event_time), "ms");
    number_line("Draw event: ", std::floor(draw_event_time), "ms");
    line("");
    line("Window:");
    line(rule);
    // Both numbers are read within one call to line, so each needs a buffer of its own.
    line("DPI: ", std::string_view(x, string_write(display_get_dpi_x(), x, sizeof x)), ",",
         std::string_view(y, string_write(display_get_dpi_y(), y, sizeof y)));
    line("Size: ", std::string_view(x, string_write(a.window_width, x, sizeof x)), ",",
         std::string_view(y, string_write(a.window_height, y, sizeof y)));
    line("window_busy: ", a.window_busy);
    line("window_focus: ", a.window_focus);
    number_line("current_step: ", current_step);
    line("");
    line("Model:");
    line(rule);
    line("model_file: ", a.model_file);
    line("model_folder: ", a.model_folder);
    line("working_directory: ", working_directory);
    line("file_directory: ", game_save_id);
    line("");
    number_line("Parts: ", counts.parts);
    number_line("Shapes: ", counts.shapes);
    number_line("    Planes: ", counts.planes);
    number_line("    3D planes: ", counts.planes_3d);
    number_line("    Blocks: ", counts.blocks);
    return text;
}

void debug_draw_info() {
    App& a = *app;
    if (!a.debug_info) return;
    // Whatever area the drawing before set, the overlay may use the whole window.
    a.content_x = a.content_y = 0;
    a.content_width = a.window_width;
    a.content_height = a.window_height;

    const std::string& info = debug_info_text();
    const int font = a.font_emphasis;
    const double w = string_width_font(info, font) + 16, h = string_height_font(info, font) + 16;
    // The 16 added to each size leaves 8 pixels around the text: in a window 720 high, text 400
    // high gets a box from 296 to 712, and its bottom sits at 704.
    draw_box(8, a.window_height - h - 8, w, h, false, c_black, 0.75);

    // The text settings are put back afterwards; the content area set above stays the whole
    // window.
    const int old_font = draw_get_font(), old_colour = draw_get_colour(), old_halign = draw_get_halign(),
              old_valign = draw_get_valign();
    const double old_alpha = draw_get_alpha();
    draw_set_font(font);
    draw_set_colour(c_white);
    draw_set_alpha(1);
    draw_set_halign(fa_left);
    draw_set_valign(fa_bottom);
    draw_text(16, a.window_height - 16, info);
    draw_set_font(old_font);
    draw_set_colour(old_colour);
    draw_set_alpha(old_alpha);
    draw_set_halign(old_halign);
    draw_set_valign(old_valign);
}
