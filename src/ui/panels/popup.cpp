/*
 * Runs the open popup as a small state machine in PanelState: popup names it, popup_ani goes from
 * 0 (below the window) to 1 (in place), and popup_ani_type says which way it is going, empty at
 * rest. The functions that show, switch and reset only set this state; popup_draw advances it each
 * frame, then places, draws and drags the popup and runs its script. WindowState's window_busy
 * says who holds the mouse: a blocking popup's own key, "popupclick" while a press may become a
 * drag, or "popupmove" during one.
 */
#include "ui/panels/popup.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "bridge/frame_clock.h"
#include "bridge/log.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "runtime/window.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "util/easing.h"
#include "view/mouse_box.h"

int new_popup(const std::string& name, int script, double width, double height, bool block) {
    Popup* p = instance_new<Popup>();
    if (!p) return noone;
    p->name = name;
    p->script = script;
    p->width = width;
    p->height = height;
    p->block = block;
    p->offset_x = p->offset_y = 0;
    // The name must not be "click" or "move", as the key would then equal one of the two drag
    // states.
    p->busy = "popup" + name;
    return p->id;
}

void popup_show(int popup) {
    Popup* p = rec<Popup>(popup);
    if (!p) return;
    PanelState& s = *app_panels();
    // Only a popup opened from nothing starts at 0; one replacing another inherits popup_ani, so
    // at 1 it appears in place without a slide.
    if (!rec<Popup>(s.popup)) {
        s.popup_ani = 0;
        s.popup_ani_type = "show";
    }
    s.popup = popup;
    log("Show popup", p->name);
    if (p->block) app_window()->window_busy = p->busy;
}

void popup_switch(int popup) {
    Popup* p = rec<Popup>(popup);
    if (!p) return;
    app_panels()->popup_switch_to = popup;
    // The new popup's key, not the open one's: popup_draw lifts only the key of the popup it
    // draws, so this one holds the mouse until the hide ends.
    app_window()->window_busy = p->busy;
    app_panels()->popup_ani_type = "hide";
}

void popup_model_reset() {
    PanelState& s = *app_panels();
    s.popup = noone;
    with_all<Popup>([](Popup& p) { p.offset_x = p.offset_y = 0; });
    // Nothing is drawn any more, but the hide still brings popup_ani back to 0 and its end frees
    // window_busy.
    s.popup_ani_type = "hide";
}

namespace {

// The slide: in over 20 frames of 60, out over 10; the end of a hide opens the popup switched to.
void popup_animate(PanelState& s, WindowState& w) {
    if (s.popup_ani_type == "show") {
        s.popup_ani = std::min(1.0, s.popup_ani + 0.05 * delta);
        if (real_equal(s.popup_ani, 1)) s.popup_ani_type.clear();
    } else if (s.popup_ani_type == "hide") {
        s.popup_ani = std::max(0.0, s.popup_ani - 0.1 * delta);
        if (real_equal(s.popup_ani, 0)) {
            if (rec<Popup>(s.popup_switch_to)) {
                s.popup = s.popup_switch_to;
                s.popup_switch_to = noone;
                s.popup_ani_type = "show";
            } else {
                s.popup = noone;
                s.popup_ani_type.clear();
            }
            // Freed in both cases; a blocking popup just switched to takes it again at the end of
            // the same popup_draw.
            w.window_busy.clear();
        }
    }
}

// A press moving more than 10 pixels drags the popup; the offsets follow the whole movement and
// are held to the window once it rests. In a window smaller than the popup its right and top
// edges lie on the window's, so that its title and its close button (top right) stay in reach.
void popup_drag(Popup& p, PanelState& s, WindowState& w) {
    if (w.window_busy == "popupclick") {
        if (real_greater(w.mouse_move, 10)) {
            // The offsets at the start of the drag are kept because the movement is measured from
            // the click, not from the last frame.
            s.popup_move_offset_x = p.offset_x;
            s.popup_move_offset_y = p.offset_y;
            w.window_busy = "popupmove";
        } else if (!w.mouse_left) {
            w.window_busy.clear();
        }
    }
    if (w.window_busy == "popupmove") {
        p.offset_x = s.popup_move_offset_x + (mouse_x - w.mouse_click_x);
        p.offset_y = s.popup_move_offset_y + (mouse_y - w.mouse_click_y);
        if (!w.mouse_left) app_drag_end();
    } else {
        // A window 1000 wide and a popup of 600 give offsets from -200 to 200. With a window of
        // 400, half_w is -100 and the range is upside down, so the outer call decides: min yields
        // -100, the right edge on the window's. Vertically the outer call is max, which puts the
        // top edge at 0 instead; swapping the nesting would lose that.
        const double half_w = (w.window_width - p.width) / 2, half_h = (w.window_height - p.height) / 2;
        p.offset_x = std::min(half_w, std::max(-half_w, p.offset_x));
        p.offset_y = std::max(-half_h, std::min(half_h, p.offset_y));
    }
}

// Where the popup lies on the window this frame, whole pixels.
std::array<double, 2> popup_place(const Popup& p, const PanelState& s, const WindowState& w) {
    const double width = w.window_width, height = w.window_height;
    double x = p.offset_x + width / 2 - p.width / 2;
    double y = p.offset_y + height / 2 - p.height / 2;
    // At popup_ani 0 the ease gives 1 and y is the window's height, just out of sight; at 1 it
    // gives 0 and y stays at its resting place.
    y += (height - y) * ease("easeincirc", 1 - s.popup_ani);
    return {std::floor(x), std::floor(y)};
}

}  // namespace

void popup_mouse_now() {
    PanelState& s = *app_panels();
    const Popup* p = rec<Popup>(s.popup);
    if (!p) {
        s.popup_mouseon = false;
        return;
    }
    const auto [x, y] = popup_place(*p, s, *app_window());
    s.popup_mouseon = app_mouse_box(x, y, p->width, p->height);
}

void popup_draw() {
    PanelState& s = *app_panels();
    WindowState& w = *app_window();
    // Comes before the lookup, since the end of a hide changes which popup is open, or leaves
    // none.
    popup_animate(s, w);
    Popup* p = rec<Popup>(s.popup);
    if (!p) {
        s.popup_mouseon = false;
        return;
    }
    if (w.window_busy == "popupmove") draw_set_alpha(0.5);
    // Lifts the popup's own block while its content runs, so that controls in it find the mouse
    // free; the end of this function puts it back.
    if (w.window_busy == p->busy) w.window_busy.clear();

    const auto [x, y] = popup_place(*p, s, w);
    s.popup_mouseon = app_mouse_box(x, y, p->width, p->height);
    w.content_x = x;
    w.content_y = y;
    w.content_width = p->width;
    w.content_height = p->height;
    w.content_tab = noone;

    draw_dropshadow(x, y, p->width, p->height, c_black, 1);
    draw_box(x, y, p->width, p->height, false, c_background, 1);
    draw_outline(x, y, p->width, p->height, 1, c_overlay, a_overlay);
    control_trace(p->busy, x, y, p->width, p->height);

    // The place was taken above, so an offset changed here shows from the next frame on.
    popup_drag(*p, s, w);

    w.content_mouseon = app_mouse_box(x, y, p->width, p->height);
    s.dx = x;
    s.dy = y;
    s.dw = p->width;
    s.dh = p->height;
    if (p->script > 0) script_execute(p->script);

    // Must follow the script: a press starts a drag only where the content left the cursor at its
    // default.
    if (s.popup_mouseon && w.mouse_cursor == cr_default && w.mouse_left_pressed) w.window_busy = "popupclick";
    // Blocks again only if neither a control nor a drag has claimed the mouse meanwhile.
    if (w.window_busy.empty() && p->block) w.window_busy = p->busy;
    draw_set_alpha(1);
}
