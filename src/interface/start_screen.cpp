#include "interface/start_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bridge/shell_state.h"
#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "interface/startup_images.h"
#include "model/model_files.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "runtime/sprites.h"
#include "runtime/data_images.h"
#include "runtime/text_drawing.h"
#include "settings/panel_state.h"
#include "settings/recent_state.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "ui/lists/button_menu.h"
#include "ui/panels/tabs.h"
#include "ui/widgets/borderless_buttons.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/label.h"
#include "ui/widgets/recent_rows.h"
#include "util/scalars.h"
#include "util/strings.h"
#include "view/icons.h"
#include "view/interface_fonts.h"
#include "view/list_state.h"
#include "view/mouse_box.h"

namespace {

// The about popup is opened by its action, on the floor above.
const ScriptByName start_open_about{"action_open_about"};

constexpr const char* version = "1.0.0";

// The version link's text, made again only when the language's text changes.
const std::string& version_text() {
    static std::string pattern, text;
    const std::string& now = text_get("startupversion");
    if (now != pattern || text.empty()) {
        pattern = now;
        text = text_get("startupversion", version);
    }
    return text;
}

int image_height(int image) { return sprite_get_height(data_image(image)); }

// The layout's rows: the buttons at buttons_top (lower by the note when no model is listed), the
// list's heading below them, its header row and its rows of recent models.
constexpr double buttons_top = 240, note_height = 48, button_height = 36, list_below_buttons = 72;
constexpr double list_header = 28, recent_row = 44, list_rows_max = 8;
// Rows of the list a notification leaves in view, and the room between the two.
constexpr double list_rows_kept = 2, snackbar_gap = 26;

double buttons_y(int recent) { return recent == 0 ? buttons_top + note_height : buttons_top; }
double list_rows_y(int recent) { return buttons_y(recent) + list_below_buttons + list_header; }

}  // namespace

double start_screen_snackbar_ceiling(double h, int recent) {
    if (recent == 0) return std::min(h, buttons_y(recent) + button_height + snackbar_gap);
    return std::min(h, list_rows_y(recent) + std::min<double>(recent, list_rows_kept) * recent_row + snackbar_gap);
}

void window_draw_startup() {
    WindowState& window = *app_window();
    PanelState& panels = *app_panels();
    const InterfaceFonts& fonts = *app_fonts();
    const int recent = app_recent()->recent_list_amount;
    const double w = window.window_width, h = window.window_height;

    window.content_x = window.content_y = 0;
    window.content_width = w;
    window.content_height = h;
    window.content_mouseon = app_mouse_box(0, 0, w, h) && !panels.popup_mouseon && !panels.snackbar_mouseon &&
                             !app_lists()->context_menu_mouseon;

    draw_clear_alpha(c_background, 1);
    draw_box(0, 0, w, 192, false, c_overlay, a_overlay);
    const int frame = app_settings()->setting_theme == theme_light ? 0 : 1;
    draw_image(image_header_left, frame, 0, 0);
    draw_image(image_header_right, frame, w, 0);
    draw_image(image_logo, 0, w / 2, 96);
    const std::string& version_text_full = version_text();
    // In a narrow window the link stops short of the right edge.
    const std::string_view version_link = label_fit(version_text_full, w / 2 - 245 - 8, fonts.font_value);
    const int version_height = string_height_font(version_text_full, fonts.font_value);
    // The link traces its text; the screen names it too, so tests find it in any language.
    control_trace("startupversion", w / 2 + 245, 130 - version_height,
                  string_width_font(version_link, fonts.font_value), version_height);
    draw_button_text(version_link, w / 2 + 245, 130, start_open_about, Value(panels.popup_about), {},
                     fonts.font_value);

    panels.dy = buttons_y(recent);
    panels.dw = std::min(w - 48, 996.0);
    if (recent == 0)
        draw_label(text_get("recentnone"), w / 2, buttons_top, fa_center, fa_middle, c_text_tertiary, a_text_tertiary,
                   fonts.font_startup);

    const double a = string_width_font(text_get("startupnewmodel"), fonts.font_button) + 56;
    const double b = string_width_font(text_get("startupbrowse"), fonts.font_button) + 56;
    const double left = round_even(w / 2 - (b + 24 + a + 24) / 2);

    panels.dx = recent > 0 ? w / 2 + panels.dw / 2 - 24 : left + b + 24 + a;
    draw_button_options("startupnewmodeloptions", panels.dx, panels.dy, 24, 36);
    panels.dx -= a;
    draw_button_primary("startupnewmodel", panels.dx, panels.dy, a, script_model_create, icon_new);
    panels.dx = recent > 0 ? panels.dx - (12 + b) : left;
    draw_button_secondary("startupbrowse", panels.dx, panels.dy, b, script_model_load, icon_open);
    const double browse_x = panels.dx;

    if (recent > 0) {
        panels.dx = w / 2 - panels.dw / 2;
        // The heading stops short of the buttons on its row.
        draw_label(label_fit(text_get("startuprecentmodels"), browse_x - 12 - panels.dx, fonts.font_heading), panels.dx,
                   panels.dy + 16, fa_left, fa_middle, c_accent, 1, fonts.font_heading);
        panels.dy += list_below_buttons;
        // In a low window the rows' part may have no room at all, never less. Over notifications
        // it ends in whole rows above them.
        const double rows_y = panels.dy + list_header;
        double room = h - panels.dy;
        if (const double top = app_shell()->snackbar_top; top < h)
            room = std::min(room, std::floor((top - snackbar_gap - rows_y) / recent_row) * recent_row);
        const double rows = std::max(0.0, std::min(room, std::min<double>(recent, list_rows_max) * recent_row));
        const double list_h = list_header + rows;
        tab_control(list_h);
        control_trace("startuprecentmodels", panels.dx, panels.dy, panels.dw, list_h);
        draw_recent(panels.dx, panels.dy, panels.dw, list_h);
        tab_next();
    } else {
        const double x = snap(w / 2, 2), y = snap(192 + (h - 192) / 1.75, 2);
        if (y + image_height(image_startup_empty) / 1.75 < h - 50) draw_image(image_startup_empty, 1, x, y);
    }
}
