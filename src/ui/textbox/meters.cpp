#include "ui/textbox/meters.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/records.h"
#include "runtime/scripts.h"
#include "runtime/text_drawing.h"
#include "runtime/value_text.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "ui/widgets/overlay_requests.h"
#include "ui/textbox/textbox_draw.h"
#include "ui/widgets/label.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "ui/widgets/widget_state.h"
#include "util/number_text.h"
#include "util/scalars.h"
#include "view/interface_fonts.h"
#include "view/mouse_box.h"

namespace {

// Texts built every frame, kept with their capacity so that an idle meter allocates nothing.
std::string busy_name, value_text;

std::string_view meter_suffixed(std::string_view name, std::string_view suffix) {
    busy_name.assign(name);
    busy_name.append(suffix);
    return busy_name;
}

// The text box's id as window_focus holds it while the box is typed in.
struct IdText {
    char text[32];
    std::size_t size;
    explicit IdText(int id) : size(string_write(id, text, sizeof text)) {}
    std::string_view view() const { return {text, size}; }
};

bool has_focus(int textbox) { return app_window()->window_focus == IdText(textbox).view(); }

// A number as the meter shows it, followed by the text box's suffix.
std::string_view shown_value(double value, const Textbox* tbx) {
    char number[400];
    value_text.assign(number, string_write(value, number, sizeof number));
    if (tbx) value_text.append(tbx->suffix);
    return value_text;
}

// A press on a value box: the text box takes the keyboard with the value written out.
void value_box_press(Textbox* tbx, double value) {
    if (!tbx) return;
    tbx->text = string_decimals(value);
    app_window()->window_focus = std::string(IdText(tbx->id).view());
}

// The text box of a value box while it is typed in; after an edit the typed number, held to the
// limits and snapped, goes to the script as the new value.
void value_box_edit(Textbox& tbx, double x, double y, double w, double min, double max, double step, int script) {
    if (!textbox_draw(tbx, x, y, w, 18)) return;
    const double number = std::clamp(string_get_real(tbx.text, 0).real(), min, max);
    script_execute(script, {snap(number, step), false});
}

// The value under the mouse on a track of width w from t; a range narrower than 1 counts as 1.
double drag_value(double t, double w, double min, double max) {
    return std::clamp(min + (mouse_x - t) * std::max(1.0, max - min) / w, min, max);
}

// One frame of a drag owned by busy: the snapped value's difference to value goes to the script,
// and a release ends the drag, hiding this frame's buttons from every later control.
void drag(double t, double w, double min, double max, double step, double value, int script) {
    WindowState& win = *app_window();
    WidgetState& widgets = *app_widgets();
    win.mouse_cursor = cr_handpoint;
    widgets.meter_drag_value = drag_value(t, w, min, max);
    const double difference = snap(widgets.meter_drag_value, step) - value;
    if (real_not_equal(difference, 0)) script_execute(script, {difference, true});
    if (!win.mouse_left) {
        win.window_busy.clear();
        app_mouse_clear();
    }
}

double text_width(const Textbox& tbx) { return string_width(tbx.text) + string_width(tbx.suffix); }

void draw_thumb_look(double x, double y, double hover) {
    draw_box_bevel(x, y, 12, 20, 1);
    draw_box_hover(x, y, 12, 20, hover);
}

}  // namespace

void draw_meter(std::string_view name, double x, double y, double w, double value, double, double min, double max,
                double def, double step, int textbox, int script) {
    if (widget_culled(x, y, w, 30)) return;
    control_trace(name, x, y, w, 48);
    WindowState& win = *app_window();
    const InterfaceFonts& fonts = *app_fonts();
    Textbox* tbx = rec<Textbox>(textbox);
    const bool disabled = real_equal(min, max);

    draw_label(label_fit(text_get(name), w, fonts.font_label), x, y + 15, fa_left, fa_bottom, c_text_secondary,
               a_text_secondary, fonts.font_label);
    const double r = y + 18, c = r + 15, t = x + 6, track = w - 54;
    // A track with no width has no place to drag to.
    const bool has_track = track > 0;
    const bool mouseon = has_track && widget_mouse_over(x - 8, r, track + 16, 30);
    context_menu_area(t, r, track, 30, "contextmenuvalue", value, context_menu_type_number, script, def, min, max, step);

    if (mouseon) {
        win.mouse_cursor = cr_handpoint;
        if (win.mouse_left_pressed) {
            win.window_busy = name;
            win.window_focus = name;
            app_widgets()->meter_drag_value = value;
        }
    }
    const bool box_pressed = win.mouse_left_pressed && widget_mouse_over(t + track, r, 48, 30);
    if (box_pressed) value_box_press(tbx, value);
    const bool dragging = has_track && win.window_busy == name;
    if (dragging) drag(t, track, min, max, step, value, script);

    const bool hover = win.window_busy == name || mouseon;
    const bool holding = mouseon && win.mouse_left;
    microani_set(name, script, hover, holding, false);
    const double h = mcroani_arr[0], d = mcroani_arr[4];

    // The box shows from the frame after the press that opened it, which a box as narrow as its
    // text would take for a press outside it and close again.
    if (!tbx || !has_focus(textbox) || disabled || box_pressed) {
        if (tbx && !disabled) textbox_shown(*tbx);
        // A value read from a file may be far out of the limits: it stays within the row.
        draw_label(label_fit(shown_value(value, tbx), w, fonts.font_value), x + w, c, fa_right, fa_middle,
                   merge_color(c_text_main, c_text_tertiary, d), lerp(a_text_main, a_text_tertiary, d),
                   fonts.font_value);
    } else {
        draw_set_font(fonts.font_value);
        const double bw = std::min(36.0, text_width(*tbx));
        value_box_edit(*tbx, x + w - bw, c - 8, bw, min, max, step, script);
    }

    const double shown = win.window_busy == name ? app_widgets()->meter_drag_value : value;
    double p = disabled ? track / 2 : std::floor(percent(shown, min, max) * track);
    microani_update(hover, holding, false, disabled);
    if (!has_track) return;

    // Ticks only for a few whole steps; a range narrower than one step has none.
    const double segments = step > 0 ? std::floor((max - min) / step) : 0;
    if (segments >= 1 && segments <= 32 && !disabled) {
        const int n = int(segments);
        for (int i = 0; i <= n; ++i) {
            const double at = t + track * i / n;
            draw_line_ext(at, c - 6, at, c + 6, c_border, a_border);
        }
        p = snap(std::floor(percent(shown, min, max) * track), track / n);
    }

    draw_box(t, c - 1, track + 1, 2, false, merge_color(c_text_secondary, c_text_tertiary, d),
             lerp(a_text_secondary, a_text_tertiary, d));
    draw_box(t, c - 1, p + 1, 2, false, c_accent, 1 - d);
    const double tx = t + p - 6, ty = c - 10;
    draw_box(tx, ty, 12, 20, false, c_background, 1);
    draw_box(tx, ty, 12, 20, false, merge_color(c_accent, c_text_tertiary, d), lerp(1, a_text_tertiary, d));
    draw_thumb_look(tx, ty, h * (1 - d));
}

void draw_meter_range(std::string_view name, double x, double y, double w, double min, double max, double step,
                      double value_min, double value_max, double def_min, double def_max, int textbox_min,
                      int textbox_max, int script_min, int script_max) {
    if (widget_culled(x, y, w, 30)) return;
    control_trace(name, x, y, w, 48);
    WindowState& win = *app_window();
    const InterfaceFonts& fonts = *app_fonts();
    Textbox* tbx_min = rec<Textbox>(textbox_min);
    Textbox* tbx_max = rec<Textbox>(textbox_max);

    draw_label(label_fit(text_get(name), w, fonts.font_label), x, y + 15, fa_left, fa_bottom, c_text_secondary,
               a_text_secondary, fonts.font_label);
    const double r = y + 18, c = r + 15, t = x + 48, track = w - 96;
    const bool has_track = track > 0;
    const bool mouseon = has_track && widget_mouse_over(t - 8, r, track + 16, 30);
    draw_set_font(fonts.font_value);

    const bool min_pressed = win.mouse_left_pressed && widget_mouse_over(x, r, 48, 30);
    const bool max_pressed = win.mouse_left_pressed && widget_mouse_over(t + track, r, 48, 30);
    if (min_pressed) value_box_press(tbx_min, value_min);
    if (max_pressed) value_box_press(tbx_max, value_max);
    // Which thumb is dragged; the name is built once for the frame.
    const bool dragging_min = has_track && win.window_busy == meter_suffixed(name, "min");
    const bool dragging_max = has_track && win.window_busy == meter_suffixed(name, "max");
    if (dragging_min) drag(t, track, min, max, step, value_min, script_min);
    if (dragging_max) drag(t, track, min, max, step, value_max, script_max);

    if (tbx_min && has_focus(textbox_min) && !min_pressed) {
        value_box_edit(*tbx_min, x, c - 8, text_width(*tbx_min), min, max, step, script_min);
    } else {
        if (tbx_min) textbox_shown(*tbx_min);
        draw_label(label_fit(shown_value(value_min, tbx_min), w / 2, fonts.font_value), x, c, fa_left, fa_middle,
                   c_text_main, a_text_main);
    }
    if (tbx_max && has_focus(textbox_max) && !max_pressed) {
        const double bw = text_width(*tbx_max);
        value_box_edit(*tbx_max, x + w - bw, c - 8, bw, min, max, step, script_max);
    } else {
        if (tbx_max) textbox_shown(*tbx_max);
        draw_label(label_fit(shown_value(value_max, tbx_max), w / 2, fonts.font_value), x + w, c, fa_right, fa_middle,
                   c_text_main, a_text_main);
    }
    if (!has_track) return;

    const double drag_value = app_widgets()->meter_drag_value;
    double pmin = std::floor(percent(dragging_min ? drag_value : value_min, min, max) * track);
    double pmax = std::floor(percent(dragging_max ? drag_value : value_max, min, max) * track);
    const bool onmin = app_mouse_box(t + pmin - 6, c - 10, 12, 20);
    const bool onmax = app_mouse_box(t + pmax - 6, c - 10, 12, 20);
    if (mouseon) {
        win.mouse_cursor = cr_handpoint;
        if (win.mouse_left_pressed) {
            if (onmin) {
                win.window_busy = meter_suffixed(name, "min");
                app_widgets()->meter_drag_value = value_min;
            } else if (onmax) {
                win.window_busy = meter_suffixed(name, "max");
                app_widgets()->meter_drag_value = value_max;
            }
            win.window_focus = name;
        }
        if (win.mouse_right_pressed) {
            script_execute(script_min, {def_min, false});
            script_execute(script_max, {def_max, false});
        }
    }
    // Only the drawing keeps the thumbs in order; the values sent may cross.
    if (dragging_min) pmin = std::min(pmin, pmax);
    if (dragging_max) pmax = std::max(pmin, pmax);

    draw_box(t, c - 1, pmin + 1, 2, false, c_text_secondary, a_text_secondary);
    draw_box(t + pmax, c - 1, track - pmax + 1, 2, false, c_text_secondary, a_text_secondary);
    draw_box(t + pmin, c - 1, pmax - pmin + 1, 2, false, c_accent, 1);
    struct Thumb {
        const char* suffix;
        int script;
        bool dragging, on;
        double p;
    } thumbs[] = {{"min", script_min, dragging_min, onmin, pmin}, {"max", script_max, dragging_max, onmax, pmax}};
    for (const Thumb& th : thumbs) {
        const bool hover = th.dragging || th.on;
        const bool holding = th.on && win.mouse_left;
        microani_set(meter_suffixed(name, th.suffix), th.script, hover, holding, false);
        microani_update(hover, holding, false);
        const double tx = t + th.p - 6, ty = c - 10;
        draw_box(tx, ty, 12, 20, false, c_accent, 1);
        draw_thumb_look(tx, ty, mcroani_arr[0]);
    }
}
