/*
 * Draws a captioned box showing the current choice and asks for its menu when the mouse is
 * released over it. One call does a whole frame: it reads the animation values kept under the
 * control's name, paints with them, then feeds this frame's mouse and open state back for later
 * frames. Whether the menu is open is judged by comparing names with the shared ListState, so two
 * buttons shown together need different names.
 */
#include "ui/lists/dropdown_button.h"

#include <string>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "model/textures.h"
#include "render/texture_drawing.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/maths.h"
#include "runtime/text_drawing.h"
#include "settings/theme_colors.h"
#include "ui/lists/menu.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/label.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "util/strings.h"
#include "view/interface_fonts.h"
#include "view/list_state.h"

namespace {

// The text on one line and that cut to its room, kept between frames so that making them
// allocates only for a longer text than any before.
std::string line_buffer, cut_buffer;

}  // namespace

bool draw_button_menu(std::string_view name, int type, double x, double y, double w, double h, const Value& value,
                      std::string_view text, int script, bool disabled, int image) {
    if (widget_culled(x, y, w, h)) return false;
    const WindowState& win = *app_window();
    ListState& lists = *app_lists();
    const InterfaceFonts& fonts = *app_fonts();
    const double box_y = y + 20;
    control_trace(name, x, box_y, w, h);
    // True when the box and four more rows of its height would pass the window's bottom: with
    // box_y 500, h 24 and a window 600 high, 500 + 24 + 96 = 620, so it flips. Here it only steers
    // the arrow's animation.
    const bool flip = box_y + h + 4 * h > win.window_height;
    const double side = h - 4;
    const bool over = !disabled && widget_mouse_over(x, box_y, w, h);
    if (over) widget_hand_cursor();

    // The array filled here is not this button's own, so its values are copied into locals before
    // anything is drawn.
    microani_set(name, noone, false, false, false);
    const double hover = mcroani_arr[0], holding = mcroani_arr[2], opened = mcroani_arr[3], off = mcroani_arr[4];
    const int outline = merge_color(merge_color(c_border, c_text_secondary, hover), c_accent, holding);
    const double outline_alpha = lerp(lerp(a_border, a_text_secondary, hover), a_accent, holding);
    const int caption = merge_color(c_text_secondary, c_text_tertiary, off);
    const double caption_alpha = lerp(a_text_secondary, a_text_tertiary, off);
    const int shown = merge_color(c_text_main, c_text_tertiary, off);
    const double shown_alpha = lerp(a_text_main, a_text_tertiary, off);

    draw_label(label_fit(text_get(name), w, fonts.font_label), x, box_y - 8, fa_left, fa_bottom, caption, caption_alpha,
               fonts.font_label);
    draw_box(x, box_y, w, h, false, c_background, 1);
    draw_outline(x, box_y, w, h, 1, outline, outline_alpha);
    draw_box_hover(x - 1, box_y - 1, w + 2, h + 2, hover);
    const bool preview = image != noone;
    if (preview) draw_texture(image, x + 8, box_y + 2, side / texture_width(image), side / texture_height(image));

    // With w 200, h 24 and no preview the room is 200 - 24 - 8 = 168 pixels: the text starts 8 in
    // and ends by 176, where the square holding the arrow begins.
    line_buffer.assign(text);
    for (char& c : line_buffer)
        if (c == '\n') c = ' ';
    // Measured in the caption's font, which is the current one.
    const std::string_view cut = string_limit(line_buffer, w - h - 8 - (preview ? side - 4 : 0), cut_buffer);
    draw_label_literal(cut, x + 8 + (preview ? side : 0), box_y + h / 2, fa_left, fa_middle, shown, shown_alpha,
                       fonts.font_value);
    draw_image(image_arrow_dropdown, opened * 15, x + w - h / 2, box_y + h / 2, 1, 1, caption, caption_alpha);
    draw_box(x, box_y, w, h, false, c_overlay, a_overlay * off);

    const bool open = lists.menu_name == name;
    // While the menu is closed the arrow's target is flip itself; opening the menu inverts it, so
    // the arrow turns over in both directions.
    microani_update(over, over && widget_mouse_left(), open ? !flip : flip, disabled);
    if (open) {
        lists.menu_x = x;
        lists.menu_y = box_y;
    }
    if (!over || !widget_mouse_left_released()) return false;
    menu_open(name, type, x, box_y, w, h, value, script);
    return true;
}
