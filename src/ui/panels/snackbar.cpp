#include "ui/panels/snackbar.h"

#include <algorithm>
#include <utility>

#include "bridge/log.h"
#include "bridge/shell_state.h"
#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/text.h"
#include "runtime/text_drawing.h"
#include "runtime/window.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/borderless_buttons.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/label.h"
#include "util/strings.h"
#include "view/icons.h"
#include "view/interface_fonts.h"
#include "view/mouse_box.h"

void snackbar_event_create(Record& r) {
    auto& s = static_cast<Snackbar&>(r);
    s.snackbar_y = s.snackbar_goal_y = 0;
    s.snackbar_height = 44;
    s.icon = noone;
    s.label = s.description = "";
    s.variant = snackbar_variant_accent;
    s.color = c_white;
    // The running clock: a notification made at the end of a long frame (an export) keeps its
    // whole time on screen rather than losing the frame's length.
    s.time_created = clock_now();
    s.dismiss_time = snackbar_dismiss_never;
    s.snackbar_action1 = s.snackbar_action2 = noone;
    s.snackbar_action1_name = s.snackbar_action2_name = "";
    s.snackbar_action1_value = s.snackbar_action2_value = Value(noone);
    s.remove = false;
    s.waiting = false;
    s.literal = false;
    s.close_name = "snackbarclose" + std::to_string(s.id);
    s.action_key = Value(std::to_string(s.id));
}

int new_snackbar(int icon, const std::string& name, const std::string& description, int variant,
                 double dismiss_time) {
    Snackbar* s = instance_new<Snackbar>();
    if (!s) return noone;
    s->icon = icon;
    s->name = name;
    s->label = name;
    s->description = description;
    s->variant = variant;
    s->dismiss_time = dismiss_time;
    s->snackbar_y = window_get_height();
    if (const PanelState* panels = app_panels(); panels && ds_list_exists(panels->snackbar_list))
        ds_list_insert(panels->snackbar_list, 0, s->id);
    return s->id;
}

namespace {

int variant_colour(const Snackbar& s) {
    switch (s.variant) {
        case snackbar_variant_accent: return c_accent;
        case snackbar_variant_error: return c_error;
        case snackbar_variant_warning: return c_warning;
        case snackbar_variant_success: return c_success;
        default: return s.color;
    }
}

// A language key shows its text; anything else, and every text of a literal notification, shows
// as it stands.
const std::string& shown_text(const Snackbar& s, const std::string& key) {
    return !s.literal && text_exists(key) ? text_get(key) : key;
}

bool action_set(int script) { return script > 0.5; }

// The box's parts, from its left edge: the texts start right of the icon and end where the close
// button's column begins; a button beside the label sits 4 pixels left of the close button.
constexpr double text_left = 44, text_right_margin = 44, close_left = snackbar_width - 36, button_gap = 4;
// The button row keeps this much free at either end.
constexpr double row_margin = 28;

// An action button at (x, y), at most room wide (a caption too long is cut); true when clicked.
// It names no script, so it runs nothing itself.
bool action_button(const Snackbar& s, const std::string& caption, double x, double y, double room) {
    return draw_button_borderless(caption, x, y, room, s.action_key, noone, s.literal);
}

double action_width(const Snackbar& s, const std::string& caption, double room) {
    return std::min(string_width_font(shown_text(s, caption), app_fonts()->font_button) + 28.0, room);
}

// The most a button beside the label takes: half the row, so the label keeps the other half.
constexpr double beside_label_room = (close_left - button_gap - text_left) / 2;
constexpr double label_middle = 22, description_middle = 44, button_row = 34;
// The most lines of each text: the box grows by a line height per further line, up to these.
constexpr int label_lines_max = 2, description_lines_max = 4;

bool action_beside_label(const Snackbar& s) {
    return s.description.empty() && action_set(s.snackbar_action1) && !action_set(s.snackbar_action2);
}

// The left edge of the button beside the label, from the box's left edge.
double beside_label_x(const Snackbar& s) {
    return close_left - button_gap - action_width(s, s.snackbar_action1_name, beside_label_room);
}

int line_height(int font) { return string_height_font("", font); }

// Wraps text for drawing as a label draws it ("#" starts a line); true when some is cut.
bool wrap(const std::string& text, std::string& from, std::string& lines, int& count, double room, int most,
          int font) {
    from = text;
    WrappedLines wrapped = string_wrap_lines_font(string_hash_to_newline(text), room, most, font);
    lines = std::move(wrapped.text);
    count = wrapped.lines;
    return wrapped.cut;
}

}  // namespace

double snackbar_fit(Snackbar& s) {
    const InterfaceFonts& fonts = *app_fonts();
    const std::string& label = shown_text(s, s.label);
    const std::string& description = shown_text(s, s.description);
    const bool beside = action_beside_label(s);
    const double room = (beside ? beside_label_x(s) - 8 : snackbar_width - text_right_margin) - text_left;
    bool cut = false;
    if (label != s.label_from || room != s.label_room) {
        s.label_room = room;
        cut |= wrap(label, s.label_from, s.label_lines, s.label_line_count, room, label_lines_max, fonts.font_label);
    }
    if (description != s.description_from) {
        cut |= wrap(description, s.description_from, s.description_lines, s.description_line_count,
                    snackbar_width - text_right_margin - text_left, description_lines_max, fonts.font_value);
        if (description.empty()) s.description_line_count = 0;
    }
    // What the box cannot show stays readable in the log.
    if (cut) log("Notification shortened", label, description);

    const bool action1 = action_set(s.snackbar_action1), action2 = action_set(s.snackbar_action2);
    double height = 44 + (s.label_line_count - 1) * line_height(fonts.font_label);
    if (!s.description.empty()) {
        height += 22 + (s.description_line_count - 1) * line_height(fonts.font_value);
        if (action1 || action2) height += button_row;
    } else if (action1 && action2) {
        height += button_row;
    }
    return height;
}

namespace {

void queue(int script, const Value& value) {
    ShellState& shell = *app_shell();
    shell.snackbar_script = script;
    shell.snackbar_script_value = value;
}

}  // namespace

void snackbar_mouse_now() {
    PanelState& panels = *app_panels();
    const double x = app_window()->window_width / 2.0 - snackbar_width / 2;
    panels.snackbar_mouseon = false;
    // Those the Step laid out, as the notifications' pass draws them.
    for (int i = 0; i < app_shell()->snackbar_amount && !panels.snackbar_mouseon; ++i)
        if (const Snackbar* sb = rec<Snackbar>(ds_list_find_value(panels.snackbar_list, i).id()))
            panels.snackbar_mouseon = app_mouse_box(x, sb->snackbar_y, snackbar_width, sb->snackbar_height);
}

void snackbar_draw(int snackbar) {
    Snackbar* sb = rec<Snackbar>(snackbar);
    if (!sb) return;
    WindowState& window = *app_window();
    PanelState& panels = *app_panels();
    const InterfaceFonts& fonts = *app_fonts();
    const double w = snackbar_width, x = window.window_width / 2.0 - w / 2, y = sb->snackbar_y,
                 h = sb->snackbar_height;
    const int colour = variant_colour(*sb);

    window.content_x = x;
    window.content_y = y;
    window.content_width = w;
    window.content_height = h;
    window.content_mouseon = app_mouse_box(x, y, w, h);
    if (window.content_mouseon) panels.snackbar_mouseon = true;
    panels.dx = x;
    panels.dy = y;
    panels.dw = w;
    panels.dh = h;
    control_trace(sb->label, x, y, w, h);

    // Our shadow image is dark under the box's edge too, so it goes first, as under a popup.
    draw_dropshadow(x, y, w, h, c_black, 1);
    draw_box(x, y, w, h, false, c_background, 1);
    draw_outline(x, y, w, h, 1, colour, 1);

    const bool timed = sb->dismiss_time != snackbar_dismiss_never;
    const double elapsed = current_time - sb->time_created;
    if (timed) {
        // Held to the box: the frame the time runs out (late, after a blocking dialog) would
        // otherwise draw it backwards, left of the box.
        const double left = std::clamp(1 - elapsed / (sb->dismiss_time * 1000), 0.0, 1.0);
        draw_box(x, y + h - 2, w * left, 2, false, colour, 1);
    }

    // A notification made during this Draw has not been through a Step's fitting yet.
    snackbar_fit(*sb);
    const double label_extra = (sb->label_line_count - 1) * line_height(fonts.font_label);
    panels.dy = y + label_middle;
    panels.dx = x + text_left;
    draw_image(image_icons, sb->icon, x + 22, y + 22, 1, 1, colour, 1);
    draw_label(sb->label_lines, x + text_left, y + label_middle + label_extra / 2, fa_left, fa_middle, c_text_main, 1,
               fonts.font_label);

    if (draw_button_icon(sb->close_name, x + w - 36, y + 8, 28, 28, false, icon_close, noone, false))
        sb->remove = true;

    const bool action1 = action_set(sb->snackbar_action1), action2 = action_set(sb->snackbar_action2);
    const bool described = !sb->description.empty();
    if (action_beside_label(*sb) &&
        action_button(*sb, sb->snackbar_action1_name, x + beside_label_x(*sb), y + 8, beside_label_room))
        queue(sb->snackbar_action1, sb->snackbar_action1_value);

    panels.dy += 22 + label_extra;
    if (described) {
        const double extra = (sb->description_line_count - 1) * line_height(fonts.font_value);
        draw_label(sb->description_lines, x + text_left, y + description_middle + label_extra + extra / 2, fa_left,
                   fa_middle, c_text_main, 1, fonts.font_value);
        panels.dy += 22 + extra;
    }

    if (described || (action1 && action2)) {
        // Two buttons share the row; the second takes what the first left of it.
        const double by = y + h - 40, row = w - 2 * row_margin;
        const double first_room = action2 ? (row - button_gap) / 2 : row;
        double bx = x + row_margin;
        if (action1 && action_button(*sb, sb->snackbar_action1_name, bx, by, first_room))
            queue(sb->snackbar_action1, sb->snackbar_action1_value);
        bx += action_width(*sb, sb->snackbar_action1_name, first_room) + button_gap;
        if (action2 && action_button(*sb, sb->snackbar_action2_name, bx, by, x + w - row_margin - bx))
            queue(sb->snackbar_action2, sb->snackbar_action2_value);
    }

    if (timed && elapsed > sb->dismiss_time * 1000) sb->remove = true;
}

void snackbar_close(int snackbar) {
    if (Snackbar* s = rec<Snackbar>(snackbar)) s->remove = true;
}
