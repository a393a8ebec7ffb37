#include "ui/textbox/textbox_draw.h"

#include <algorithm>

#include "bridge/window_state.h"
#include "runtime/fonts.h"
#include "runtime/frame_loop.h"
#include "runtime/maths.h"
#include "runtime/text_drawing.h"
#include "settings/theme_colors.h"
#include "ui/widgets/overlay_requests.h"
#include "ui/textbox/textbox_call.h"
#include "ui/textbox/textbox_edit.h"
#include "ui/textbox/textbox_keys.h"
#include "ui/textbox/textbox_lines.h"
#include "ui/textbox/textbox_mouse.h"
#include "ui/textbox/textbox_paint.h"
#include "ui/textbox/textbox_scroll.h"
#include "ui/textbox/textbox_state.h"
#include "ui/textbox/textbox_wrap.h"
#include "view/list_state.h"
#include "view/mouse_box.h"

// The stages run in one fixed order and the call has one exit: every box comes through the
// layout and the end of the call, also in a frame in which it gave up the keyboard.
bool textbox_draw(Textbox& tbx, double x, double y, double w, double h, bool editable) {
    return textbox_draw(tbx, x, y, w, h, editable, {x, y, w, h});
}

bool textbox_draw(Textbox& tbx, double x, double y, double w, double h, bool editable, const TextboxFrame& frame) {
    TextboxState& s = *app_textbox();
    WindowState& win = *app_window();

    // 1. Colours and arguments.
    TextboxCall call(tbx, x, y, w, h, editable, frame);
    call.text_color = c_text_main;
    call.select_color = c_accent;

    // 2. The lines anew when the owner replaced the text.
    call.rebuilt = textbox_reload(tbx);

    // 3. Working values. Without a font a line is 1 pixel high rather than 0, so rows can be
    // counted by it.
    call.line_height = std::max(string_height(" "), 1);
    call.mouse_on = win.content_mouseon && app_mouse_box(frame.x, frame.y, frame.w, frame.h);

    // 4 to 17: only the box with the keyboard.
    if (call.id == win.window_focus) {
        // A text replaced from outside may be shorter than the caret and the selection.
        if (call.rebuilt) textbox_points_clamp(tbx, s);
        if (editable) context_menu_area(x, y, w, h, "contextmenutextbox", tbx.id, 0, noone, noone);
        s.textbox_isediting = s.textbox_isediting_respond = true;
        if (s.textbox_lastfocus != tbx.id) textbox_focus_gain(tbx, s);
        textbox_key_repeat(call, s);
        textbox_focus_keys(call, win, context_menu_under_mouse());
        textbox_typing(call, s, win);
        if (!tbx.single_line) {
            textbox_wheel(tbx);
            textbox_enter(call);
        }
        textbox_arrows(call, s);
        textbox_commands(call, s, win);
        textbox_edit(tbx, s, call.insert_text, call.delete_request);
        textbox_caret_in_view(call, s);
        textbox_drag(call, s, win);
        textbox_anchor_rule(s);
    }

    // 18. What part of the text shows: a multi-line box re-wraps its lines to w when they or w
    // changed. Only the box with the keyboard owns the editing points, so only it carries them
    // and scrolls to its caret line. A single-line box that gave up the keyboard shows its text
    // from the start again: scrolled, "98.7654" would read "8.7654".
    const bool has_keyboard = call.id == win.window_focus;
    if (tbx.single_line && tbx.had_keyboard && !has_keyboard) tbx.start = 0;
    tbx.had_keyboard = has_keyboard;
    if (tbx.single_line) {
        textbox_span(tbx, w);
    } else {
        if (textbox_rewrap_needed(call)) {
            TextboxState* points = has_keyboard ? &s : nullptr;
            textbox_rewrap(tbx, w, points);
            if (points) textbox_caret_line_in_view(call, s);
        }
        textbox_start_bound(call);
    }

    // 19. The pass over the visible lines: each takes the mouse, then is drawn.
    textbox_trace(call);
    // A box can own the mouse without the keyboard (the button brought onto it from empty
    // space); the release must free it all the same, or no control would take the mouse again.
    if (!win.mouse_left && (call.id == win.window_busy || call.id.is_click(win.window_busy))) win.window_busy.clear();
    draw_set_halign(fa_left);
    draw_set_valign(fa_top);
    const int first = tbx.single_line ? 0 : tbx.start;
    for (int l = first; l < tbx.lines; ++l) {
        const double line_y = (l - first) * call.line_height;
        if (real_greater(line_y + call.line_height, h)) break;
        if (win.mouse_left && textbox_line_hit(call, win, l, line_y)) textbox_press(call, s, win, l);
        textbox_paint_line(call, s, win, l, line_y);
    }

    // 20. End of the call.
    textbox_shown(tbx);
    textbox_paint_caret(call, s, win);
    if (call.id == win.window_focus)
        s.textbox_lastfocus = tbx.id;
    else if (win.window_focus.empty())
        s.textbox_lastfocus = -1;
    textbox_pointer(call, s, win);
    tbx.last_text = tbx.text;
    tbx.last_width = w;
    return !call.insert_text.empty() || call.delete_request != 0;
}
