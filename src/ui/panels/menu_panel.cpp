/*
 * Slides a menu column in from the left edge, with an optional second column, the extension,
 * coming out from behind it. Each frame menu_panel_draw reports an extension that has gone, moves
 * both slides, then draws the wash, the extension and the menu column in that order, so that the
 * column covers what is still behind it. The content area in WindowState and the box in PanelState
 * are set anew before each column's content, which reads its place from them.
 */
#include "ui/panels/menu_panel.h"

#include "bridge/frame_clock.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/draw.h"
#include "runtime/hook.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/panels/panel_content.h"
#include "ui/panels/panel_draw.h"
#include "util/easing.h"
#include "view/mouse_box.h"

void (*tab_menu_hook)() = nullptr;
void (*menu_panel_ext_closed_hook)(int tab) = nullptr;

namespace {

constexpr double top = 36, column_width = 300, slide_step = 0.08, wash_alpha = 0.35, shadow_width = 5;

// Moves a slide one frame towards its end; true when a "hide" reached 0.
bool slide(double& ani, std::string& type, bool hide) {
    // hide is passed apart from type because an extension whose tab is already noone must slide
    // back too, whatever its type says.
    if (hide) {
        ani -= slide_step * delta;
        if (ani <= 0) {
            ani = 0;
            return true;
        }
    } else if (type == "show") {
        ani += slide_step * delta;
        if (ani >= 1) {
            ani = 1;
            type.clear();
        }
    }
    return false;
}

double eased(double ani, const std::string& type) {
    return type == "show" ? ease("easeoutcirc", ani) : ease("easeincirc", ani);
}

// Tells the hook about a tab the extension no longer shows; one on its way out counts as gone.
void note_extension(PanelState& ps) {
    const int shown = ps.menu_panel_ext_ani_type == "hide" ? noone : ps.menu_panel_ext;
    if (shown == ps.menu_panel_ext_shown) return;
    const int left = ps.menu_panel_ext_shown;
    // The new state is stored before the hook runs, so each change is reported once. Going from
    // tab 3 to tab 5 calls the hook with 3.
    ps.menu_panel_ext_shown = shown;
    if (left != noone) hook_call(menu_panel_ext_closed_hook, "menu_panel_ext_closed_hook", left);
}

}  // namespace

void menu_panel_draw() {
    PanelState& ps = *app_panels();
    WindowState& win = *app_window();
    note_extension(ps);

    if (slide(ps.menu_panel_ext_ani, ps.menu_panel_ext_ani_type,
              ps.menu_panel_ext_ani_type == "hide" || ps.menu_panel_ext == noone)) {
        ps.menu_panel_ext = noone;
        ps.menu_panel_ext_ani_type.clear();
    }
    const bool hiding = ps.menu_panel_ani_type == "hide";
    // The extension closes along with the menu. note_extension has already run in this frame, so
    // the hook hears of it in the next one.
    if (hiding) ps.menu_panel_ext_ani_type = "hide";
    if (slide(ps.menu_panel_ani, ps.menu_panel_ani_type, hiding)) {
        ps.menu_panel_ani_type.clear();
        ps.menu_panel_ext = noone;
        ps.menu_panel_ext_ani_type.clear();
        ps.menu_panel_ext_ani = 0;
        // The menu may finish closing before the extension does, so the extension's state is
        // cleared here as well.
        return;
    }
    if (ps.menu_panel_ani <= 0) return;

    const double a = eased(ps.menu_panel_ani, ps.menu_panel_ani_type);
    const double e = eased(ps.menu_panel_ext_ani, ps.menu_panel_ext_ani_type);
    const double h = win.window_height - top;
    const double w = column_width + column_width * e;
    // The two columns move as one block: with the extension fully out w is 600, and at a 0.5 the
    // block starts at -300.
    const double x = -w + w * a;

    draw_box(0, top, win.window_width, h, false, c_background, wash_alpha * a);
    draw_box(x, top, w, h, false, c_background, 1);

    if (e > 0) {
        // The extension keeps its full width and slides from under the column: with x 0 and e 0.5
        // it spans 150 to 450, and the column hides the part up to 300.
        win.content_x = x + column_width * e;
        win.content_y = top;
        win.content_width = column_width;
        win.content_height = h;
        // Only the part of the extension out beside the menu column takes the mouse.
        win.content_mouseon = app_mouse_box(x + column_width, top, column_width * e, h) && nothing_above_panels();
        win.content_direction = 0;
        ps.dx = win.content_x;
        ps.dy = win.content_y;
        ps.dw = win.content_width;
        ps.dh = win.content_height;
        draw_gradient(x + w, top, shadow_width, h, c_black, 0.1, 0, 0, 0.1);
        // An extension without a tab slides back as an empty box.
        if (ps.menu_panel_ext != noone) {
            win.content_tab = ps.menu_panel_ext;
            panel_draw_content();
        }
        // The column's background is drawn a second time to cover the extension's content behind
        // it.
        draw_box(x, top, column_width, h, false, c_background, 1);
        draw_box(x + column_width, top, 1, h, false, c_border, a_border);
    }

    win.content_x = x;
    win.content_y = top;
    win.content_width = column_width;
    win.content_height = h;
    win.content_mouseon = app_mouse_box(x, top, column_width, h) && nothing_above_panels();
    ps.dx = x;
    // Eight pixels stay free above and below the menu's content, while the content area keeps the
    // full height.
    ps.dy = top + 8;
    ps.dw = column_width;
    ps.dh = h - 16;
    hook_call(tab_menu_hook, "tab_menu_hook");

    // The press goes on to whatever lies under it.
    if (app_mouse_box(x + w, top, win.window_width - w, h) && win.mouse_left_pressed && nothing_above_panels()) {
        // The slide out begins in the next frame, as this frame's step has already been taken.
        ps.menu_panel_ani_type = "hide";
        ps.menu_open = false;
    }

    draw_gradient(x + w, top, shadow_width, h, c_black, 0.1, 0, 0, 0.1);
}
