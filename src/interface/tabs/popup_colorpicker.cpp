/*
 * Runs the colour picker popup: a saturation and brightness square, a hue bar and text boxes for
 * RGB, HSV and hex. Start-up makes the popup and registers its images, popup_colorpicker_show
 * loads a colour together with the script that receives changes, and the draw function turns each
 * pick or typed value into a call of popup_colorpicker_update. That call brings the other fields
 * and boxes into line and runs the script. The Popup record keeps HSV beside the colour, because
 * greys and black cannot give back the hue that was chosen.
 */
#include "interface/tabs/popup_colorpicker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "interface/interface_state.h"
#include "model/selection.h"
#include "render/widget_drawing.h"
#include "runtime/colours.h"
#include "runtime/control_trace.h"
#include "runtime/data_images.h"
#include "runtime/draw.h"
#include "runtime/input.h"
#include "runtime/records.h"
#include "runtime/sprite_drawing.h"
#include "runtime/sprites.h"
#include "runtime/text_drawing.h"
#include "runtime/window.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/panels/popup.h"
#include "ui/textbox/textbox.h"
#include "ui/textbox/textfield.h"
#include "ui/textbox/textfield_group.h"
#include "ui/widgets/button_color.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/label.h"
#include "util/colors.h"
#include "util/number_text.h"
#include "view/icons.h"
#include "view/mouse_box.h"

namespace {

// The square fills the popup's width of 228, and the hue bar leaves 16 on each side: 16 + 196 + 16
// = 228. Images, drawing and picking share these sizes.
constexpr double square_size = 228, hue_width = 196, hue_height = 20;
constexpr int marker_size = 24;

// Can be null, so callers check it before use.
Popup* picker() { return rec<Popup>(app_panels()->popup_colorpicker); }

void box_set(int box, int number) {
    if (Textbox* t = rec<Textbox>(box)) t->text = std::to_string(number);
}

// The number typed in a box, an empty box counting 0, held to 255 at the top.
double box_number(int box) {
    const Textbox* t = rec<Textbox>(box);
    // A missing textbox also counts as 0. Typing 300 gives 255.
    return std::min(255.0, t ? string_get_real(t->text, 0).real() : 0.0);
}

// A pick on the square or the hue bar: released in this frame ends it (the frame still picks).
void pick_frame(WindowState& win) {
    // The caller has already matched window_busy, so clearing it here still lets this frame's pick
    // finish and stops the next one.
    if (!win.mouse_left) {
        win.window_busy.clear();
        app_mouse_clear();
    }
    win.mouse_cursor = cr_handpoint;
}

// Images: white with coverage as alpha where they are marks, opaque where they are fields.
Image blank(int w, int h) {
    Image out;
    out.width = w;
    out.height = h;
    out.pixels.assign(std::size_t(w) * h * 4, 0);
    return out;
}

// Replaces the pixel, with no blending and no bounds check; the alpha is stored beside plain
// colour, not multiplied into it.
void put(Image& image, int x, int y, int colour, double alpha) {
    std::uint8_t* p = &image.pixels[(std::size_t(y) * image.width + x) * 4];
    p[0] = std::uint8_t(colour_get_red(colour));
    p[1] = std::uint8_t(colour_get_green(colour));
    p[2] = std::uint8_t(colour_get_blue(colour));
    p[3] = std::uint8_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

// The brightness falls row by row; the corner colours add the saturation across.
Image square_image() {
    constexpr int n = int(square_size);
    Image out = blank(n, n);
    for (int y = 0; y < n; ++y) {
        // Dividing by n - 1 reaches both ends: row 0 is 255 and row 227 is 0.
        const int v = int(std::lround(255.0 * (n - 1 - y) / (n - 1)));
        for (int x = 0; x < n; ++x) put(out, x, y, make_colour_rgb(v, v, v), 1);
    }
    return out;
}

Image hue_image() {
    constexpr int w = int(hue_width), h = int(hue_height);
    Image out = blank(w, h);
    for (int x = 0; x < w; ++x) {
        const int colour = make_colour_hsv(255.0 * x / (w - 1), 255, 255);
        for (int y = 0; y < h; ++y) put(out, x, y, colour, 1);
    }
    return out;
}

// Coverage of a pixel by the band between two distances from the centre, 4 x 4 samples.
template <class Distance>
double band(int x, int y, double inner, double outer, Distance distance) {
    int in = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            // Measured from the marker's centre at 12, so the first sample of pixel 0 lies at
            // -11.875. The inner limit counts and the outer does not, so two bands that meet never
            // share a sample.
            const double d = distance(x + (sx + 0.5) / 4 - marker_size / 2.0, y + (sy + 0.5) / 4 - marker_size / 2.0);
            in += d >= inner && d < outer;
        }
    return in / 16.0;
}

// A white ring (frame 0, round; frame 1, square round the hue bar's 12-pixel box) edged in a
// faint dark line so it shows on light colours too.
Image marker_image(bool square) {
    Image out = blank(marker_size, marker_size);
    const auto round = [](double dx, double dy) { return std::sqrt(dx * dx + dy * dy); };
    const auto boxy = [](double dx, double dy) { return std::max(std::abs(dx), std::abs(dy)); };
    // The inner 6 is half of the 12-pixel box that the hue marker surrounds. The largest radius,
    // 9.5, stays within the image's half width of 12.
    const double inner = square ? 6 : 6, ring = square ? 8 : 8.5, edge = square ? 9 : 9.5;
    for (int y = 0; y < marker_size; ++y)
        for (int x = 0; x < marker_size; ++x) {
            const double white = square ? band(x, y, inner, ring, boxy) : band(x, y, inner, ring, round);
            const double dark = square ? band(x, y, ring, edge, boxy) : band(x, y, ring, edge, round);
            // White wins wherever it covers any part of a pixel, since put would overwrite it with
            // the dark line; that line reaches an alpha of 0.35 at most.
            if (white > 0) put(out, x, y, c_white, white);
            else if (dark > 0) put(out, x, y, c_black, dark * 0.35);
        }
    return out;
}

int make_image(int image, int x_origin, int y_origin) {
    return sprite_create_from_frames(colorpicker_image_frames(image), x_origin, y_origin);
}

// Declared ahead because the script reference below needs its address, while the body needs
// popup_colorpicker_update.
Value popup_colorpicker_draw(const ScriptArgs&);

}  // namespace

constinit const ScriptRef script_popup_colorpicker_draw{"popup_colorpicker_draw", &popup_colorpicker_draw};

std::vector<Image> colorpicker_image_frames(int image) {
    switch (image) {
        case image_colorpicker_square: return {square_image()};
        case image_colorpicker_hue: return {hue_image()};
        case image_colorpicker_marker: return {marker_image(false), marker_image(true)};
        default: return {};
    }
}

void popup_colorpicker_startup() {
    PanelState& panels = *app_panels();
    panels.popup_colorpicker = new_popup("colorpicker", script_popup_colorpicker_draw, 228, 440, false);
    if (Popup* p = picker()) {
        p->value_name.clear();
        // No script and no colours until popup_colorpicker_show fills them in.
        p->value_script = noone;
        p->def = p->color = noone;
    }
    data_image_register(image_colorpicker_square, [] { return make_image(image_colorpicker_square, 0, 0); });
    data_image_register(image_colorpicker_hue, [] { return make_image(image_colorpicker_hue, 0, 0); });
    // The marker's origin is its centre, so it is drawn straight at the picked point; the two
    // fields are placed by their top left corner.
    data_image_register(image_colorpicker_marker,
                        [] { return make_image(image_colorpicker_marker, marker_size / 2, marker_size / 2); });
}

void popup_colorpicker_show(std::string_view value_name, int colour, int default_colour, int script) {
    const PanelState& panels = *app_panels();
    Popup* p = picker();
    if (!p) return;
    // The script tells who opened the picker: asking again with the same one closes it, while
    // another script loads its own colour into the open popup.
    if (panels.popup == p->id && p->value_script == script) {
        popup_close();
        return;
    }
    popup_show(p->id);
    p->value_name = value_name;
    p->value_script = script;
    p->def = default_colour;
    p->color = colour;
    p->red = colour_get_red(colour);
    p->green = colour_get_green(colour);
    p->blue = colour_get_blue(colour);
    p->hue = colour_get_hue(colour);
    p->saturation = colour_get_saturation(colour);
    p->brightness = colour_get_value(colour);
    box_set(p->tbx_red, int(p->red));
    box_set(p->tbx_green, int(p->green));
    box_set(p->tbx_blue, int(p->blue));
    if (Textbox* t = rec<Textbox>(p->tbx_hexadecimal)) t->text = color_to_hex(colour);
}

// Takes the new colour, the box being typed in (noone for picks) and where HSV comes from. With
// from_colour it is worked out from the colour; without it the caller has already set the record's
// HSV, which is kept. Dragging the brightness to 0 gives black, yet hue and saturation survive for
// the way back up.
void popup_colorpicker_update(int source_textbox, int colour, bool from_colour) {
    Popup* p = picker();
    if (!p) return;
    p->color = colour;
    if (from_colour) {
        p->hue = std::floor(colour_get_hue(colour));
        p->saturation = std::floor(colour_get_saturation(colour));
        p->brightness = std::floor(colour_get_value(colour));
    } else {
        // Only the upper end is held here: 300 becomes 255 and 12.7 becomes 12.
        for (double* v : {&p->hue, &p->saturation, &p->brightness}) *v = std::floor(std::min(255.0, *v));
    }
    const struct {
        double* field;
        int box, channel;
    } channels[] = {{&p->red, p->tbx_red, colour_get_red(colour)},
                    {&p->green, p->tbx_green, colour_get_green(colour)},
                    {&p->blue, p->tbx_blue, colour_get_blue(colour)}};
    for (const auto& c : channels) {
        // Rewriting the source box would change the text under the user's cursor.
        if (source_textbox == c.box) continue;
        *c.field = c.channel;
        box_set(c.box, c.channel);
    }
    const struct {
        double value;
        int box;
    } hsv[] = {{p->hue, p->tbx_hue}, {p->saturation, p->tbx_saturation}, {p->brightness, p->tbx_brightness}};
    for (const auto& f : hsv)
        if (source_textbox != f.box) box_set(f.box, int(f.value));
    if (source_textbox != p->tbx_hexadecimal)
        if (Textbox* t = rec<Textbox>(p->tbx_hexadecimal)) t->text = color_to_hex(colour);
    // Comes last, so a script that reads the popup's record finds the new values. It runs on each
    // call, and so on each frame of a drag, even when the colour stays the same.
    script_execute(p->value_script, {colour});
}

namespace {

Value popup_colorpicker_draw(const ScriptArgs&) {
    Popup* p = picker();
    if (!p) return {};
    PanelState& panels = *app_panels();
    WindowState& win = *app_window();
    const double x0 = panels.dx, y0 = panels.dy;
    // Read before this frame's edits, as is the marker's position below, so the two agree and a
    // pick shows on the next draw.
    const int colour = int(p->color);

    // The heading ends before the close button.
    const int heading_font = app_fonts()->font_heading;
    draw_label(label_fit(text_get(p->value_name), panels.dw - 40 - 16 - 8, heading_font), x0 + 16, y0 + 22, fa_left,
               fa_middle, c_accent, 1, heading_font);
    if (draw_button_icon("colorpickerclose", x0 + panels.dw - 40, y0 + 8, 28, 28, false, icon_close)) popup_close();

    // The square: white on the left, the pure hue on the right, darkening downwards.
    const double sx = x0, sy = y0 + 44;
    const int hue_colour = make_colour_hsv(p->hue, 255, 255);
    control_trace("colorpickersatbripick", sx, sy, square_size, square_size);
    // The corner colours run clockwise from the top left and multiply the sprite's grey rows. This
    // gives the whole square for any hue from one image; only the tint changes.
    draw_sprite_general(data_image(image_colorpicker_square), 0, 0, 0, square_size, square_size, sx, sy, 1, 1, 0,
                        c_white, hue_colour, hue_colour, c_white, draw_get_alpha());
    // Saturation runs to the right and brightness upwards. Saturation 51 and brightness 204 each
    // give 45.6 pixels, from the left and from the top.
    const double mx = sx + p->saturation / 255 * square_size, my = sy + (1 - p->brightness / 255) * square_size;
    draw_circle_ext(mx - 1, my - 1, 7, false, colour, 1);
    draw_image(image_colorpicker_marker, 0, mx, my);

    if (app_mouse_box(sx, sy, square_size, square_size)) {
        win.mouse_cursor = cr_handpoint;
        if (win.mouse_left) win.window_busy = "colorpickersatbripick";
    }
    // Tested apart from the hover above, so a drag goes on when the mouse leaves the square; the
    // clamps then hold the pick to the nearest edge.
    if (win.window_busy == "colorpickersatbripick") {
        pick_frame(win);
        p->saturation = std::floor(std::clamp((mouse_x - sx) / square_size, 0.0, 1.0) * 255);
        p->brightness = std::floor(std::clamp(1 - (mouse_y - sy) / square_size, 0.0, 1.0) * 255);
        popup_colorpicker_update(noone, make_colour_hsv(p->hue, p->saturation, p->brightness), false);
    }

    // The hue bar and its marker, a box of the pure hue in a frame.
    const double hx = x0 + 16, hy = y0 + 284;
    control_trace("colorpickerhuepick", hx, hy, hue_width, hue_height);
    draw_image(image_colorpicker_hue, 0, hx, hy);
    // Hue 128 gives 98.4, cut to 98. The box starts at 10 + 98 and is 12 wide, so its centre falls
    // on 16 + 98, where the marker is drawn.
    const double offset = std::floor(p->hue / 255 * hue_width);
    draw_box(x0 + 10 + offset, y0 + 288, 12, 12, false, make_colour_hsv(p->hue, 255, 255), 1);
    draw_image(image_colorpicker_marker, 1, hx + offset, y0 + 294);

    if (app_mouse_box(hx, hy, hue_width, hue_height)) {
        win.mouse_cursor = cr_handpoint;
        win.window_focus = "colorpickerhuepick";
        if (win.mouse_left) win.window_busy = "colorpickerhuepick";
    }
    if (win.window_busy == "colorpickerhuepick") {
        pick_frame(win);
        p->hue = std::floor(std::clamp((mouse_x - hx) / hue_width, 0.0, 1.0) * 255);
        // On a grey the new hue leaves the colour as it was, but the record keeps it, so the
        // marker moves and the square is tinted anew.
        popup_colorpicker_update(noone, make_colour_hsv(p->hue, p->saturation, p->brightness), false);
    }

    // Red, green, blue: typing or dragging any of them makes the colour from all three.
    const int shown = int(p->color), def = int(p->def);
    textfield_group_add("colorpickerr", colour_get_red(shown), colour_get_red(def), noone, 0, p->tbx_red);
    textfield_group_add("colorpickerg", colour_get_green(shown), colour_get_green(def), noone, 0, p->tbx_green);
    textfield_group_add("colorpickerb", colour_get_blue(shown), colour_get_blue(def), noone, 0, p->tbx_blue);
    const int rgb = draw_textfield_group("colorpickerrgb", x0 + 16, y0 + 316, 196, 1, 0, 255, 1);
    if (rgb != noone && (rgb == p->tbx_red || rgb == p->tbx_green || rgb == p->tbx_blue)) {
        p->red = box_number(p->tbx_red);
        p->green = box_number(p->tbx_green);
        p->blue = box_number(p->tbx_blue);
        // Passing noone rewrites all the boxes, the one typed in too: 300 turns into 255 and an
        // emptied box into 0.
        popup_colorpicker_update(noone, make_colour_rgb(p->red, p->green, p->blue), true);
    }

    // Hue, saturation, brightness: the box typed in keeps its text.
    const int now = int(p->color), hsv_def = int(p->def);
    textfield_group_add("colorpickerh", std::floor(colour_get_hue(now)), std::floor(colour_get_hue(hsv_def)), noone, 0,
                        p->tbx_hue);
    textfield_group_add("colorpickers", std::floor(colour_get_saturation(now)),
                        std::floor(colour_get_saturation(hsv_def)), noone, 0, p->tbx_saturation);
    textfield_group_add("colorpickerv", std::floor(colour_get_value(now)), std::floor(colour_get_value(hsv_def)), noone,
                        0, p->tbx_brightness);
    const int hsv = draw_textfield_group("colorpickerhsv", x0 + 16, y0 + 356, 196, 1, 0, 255, 1);
    // Each case reads only its own box and passes it as the source, so its text stays as typed: an
    // emptied box counts as 0 but stays empty. The other two values come from the record, not from
    // the rounded colour.
    if (hsv != noone) {
        if (hsv == p->tbx_hue) {
            p->hue = box_number(p->tbx_hue);
            popup_colorpicker_update(p->tbx_hue, make_colour_hsv(p->hue, p->saturation, p->brightness), false);
        }
        if (hsv == p->tbx_saturation) {
            p->saturation = box_number(p->tbx_saturation);
            popup_colorpicker_update(p->tbx_saturation, make_colour_hsv(p->hue, p->saturation, p->brightness), false);
        }
        if (hsv == p->tbx_brightness) {
            p->brightness = box_number(p->tbx_brightness);
            popup_colorpicker_update(p->tbx_brightness, make_colour_hsv(p->hue, p->saturation, p->brightness), false);
        }
    }

    // Here the colour comes from the text, so HSV is worked out from it, and the hex box keeps
    // what was typed.
    if (Textbox* hex = rec<Textbox>(p->tbx_hexadecimal))
        if (draw_textfield("colorpickerhex", x0 + 16, y0 + 396, 196, 28, Value(noone), *hex, noone, "", "left"))
            popup_colorpicker_update(hex->id, int(hex_to_color(hex->text)), true);

    // Leaves the layout cursor at the top of the hex row, not below it.
    panels.dy = y0 + 396;
    return {};
}

}  // namespace
