/*
 * Keeps a caption drag as a state in window_busy: the field's name with "press" after the click,
 * with "drag" once the mouse moves sideways, and empty when let go. textfield_held copies that
 * text, and textfield_held_respond tells that the field was still handled in the Draw.
 * textfield_release_unanswered compares them later and frees the mouse.
 */
#include "ui/textbox/textfield_caption.h"

#include <algorithm>
#include <string>

#include "bridge/window_state.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/window.h"
#include "runtime/window_mouse.h"
#include "ui/textbox/textfield_state.h"
#include "ui/widgets/widget_state.h"
#include "util/scalars.h"
#include "view/mouse_box.h"

namespace {

// The field holding the mouse answers for it in this Draw.
void answer(std::string_view name) {
    if (textfield_busy_is(name, "press") || textfield_busy_is(name, "drag")) app_textfields()->textfield_held_respond = true;
}

void let_go() {
    app_window()->window_busy.clear();
    app_mouse_clear();
}

}  // namespace

bool textfield_busy_is(std::string_view name, std::string_view suffix) {
    const std::string& busy = app_window()->window_busy;
    // The sizes must add up exactly, so a longer name with the same beginning and the same suffix
    // does not match.
    return busy.size() == name.size() + suffix.size() && busy.starts_with(name) && busy.ends_with(suffix);
}

void textfield_caption_press(std::string_view name) {
    WindowState& win = *app_window();
    TextfieldState& fields = *app_textfields();
    win.window_busy.assign(name);
    win.window_busy += "press";
    fields.textfield_held = win.window_busy;
    fields.textfield_held_respond = true;
}

bool textfield_caption_hold(std::string_view name, double value, double step, double min, double max,
                            double snap_step, double& difference) {
    WindowState& win = *app_window();
    TextfieldState& fields = *app_textfields();
    if (textfield_busy_is(name, "press")) {
        win.mouse_cursor = cr_size_we;
        if (!win.mouse_left) {
            let_go();
        } else if (real_not_equal(win.mouse_dx, 0)) {
            app_widgets()->dragger_drag_value = value;
            win.window_busy.assign(name);
            win.window_busy += "drag";
            fields.textfield_held = win.window_busy;
        }
    }
    bool dragged = false;
    // Tested anew instead of as an else, so the movement that starts a drag also makes its first
    // step in this call.
    if (textfield_busy_is(name, "drag")) {
        double& running = app_widgets()->dragger_drag_value;
        win.mouse_cursor = cr_none;
        // The running value stays unsnapped and unclamped: with step 0.1, three pixels add 0.3,
        // which is kept even when the snapped result does not move yet.
        running += (mouse_x - win.mouse_click_x) * step;
        // Putting the pointer back makes the next frame measure only its own movement, and the
        // screen edge cannot stop the drag.
        window_mouse_set(win.mouse_click_x, win.mouse_click_y);
        difference = std::clamp(snap(running, snap_step), min, max) - value;
        dragged = true;
        if (!win.mouse_left) let_go();
    }
    answer(name);
    return dragged;
}

void textfield_release_unanswered() {
    // Only a Draw can leave a field out; a pass that drew nothing keeps the hold.
    if (!last_pass_drawn) return;
    WindowState& win = *app_window();
    TextfieldState& fields = *app_textfields();
    if (!fields.textfield_held.empty()) {
        // The hold has ended or something else is busy, so only the record is dropped and
        // window_busy is left as it is.
        if (win.window_busy != fields.textfield_held) fields.textfield_held.clear();
        else if (!fields.textfield_held_respond) {
            fields.textfield_held.clear();
            let_go();
        }
    }
    fields.textfield_held_respond = false;
}
