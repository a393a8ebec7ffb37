#include "ui/textbox/textbox_keys.h"

#include <algorithm>

#include "bridge/window_state.h"
#include "runtime/clipboard.h"
#include "runtime/clock.h"
#include "runtime/fonts.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/text.h"
#include "ui/textbox/textbox_edit.h"
#include "ui/textbox/textbox_lines.h"

namespace {

constexpr int key_a = 65, key_c = 67, key_v = 86, key_x = 88;

const std::string& line_at(const Textbox& tbx, int l) { return tbx.line[std::size_t(l)]; }

// Width of the first p characters of a line.
double prefix_width(const std::string& line, int p) {
    TextboxWidthWalk walk{line};
    for (; p > 0 && walk.next(); --p) {
    }
    return walk.width;
}

// The place on a line for a caret x pixels from its start: the first p at which the running
// sum passes x, the sum at p being the first p characters plus the first character once more;
// the line's end when none does.
int column_at(const std::string& line, double x) {
    const int n = string_length(line);
    const double first = char_width(utf8_char(line, 0));
    TextboxWidthWalk walk{line};
    for (int p = 0; p <= n; ++p) {
        if (p > 0) walk.next();
        if (real_greater(first + walk.width, x)) return p;
    }
    return n;
}

}  // namespace

void textbox_focus_gain(const Textbox& tbx, TextboxState& s) {
    s.textbox_select_endline = tbx.lines - 1;
    s.textbox_select_endpos = string_length(line_at(tbx, tbx.lines - 1));
    s.textbox_select_mouseline = s.textbox_select_endline;
    s.textbox_select_mousepos = s.textbox_select_endpos;
    if (tbx.select_on_focus) {
        s.textbox_select_startline = s.textbox_select_startpos = 0;
        s.textbox_select_clickline = s.textbox_select_clickpos = 0;
    } else {
        // The anchor with the caret: at the start it would select everything at the next
        // ordering of anchor and caret.
        s.textbox_select_startline = s.textbox_select_clickline = s.textbox_select_endline;
        s.textbox_select_startpos = s.textbox_select_clickpos = s.textbox_select_endpos;
    }
}

void textbox_key_repeat(TextboxCall& call, TextboxState& s) {
    for (std::size_t k = 0; k < textbox_repeat_keys.size(); ++k) {
        const int key = textbox_repeat_keys[k];
        double& delay = s.textbox_key_delay[k];
        call.key_hits[k] = false;
        if (!keyboard_check(key)) {
            delay = 0;
            continue;
        }
        // A press acts at once, also when the key was never seen up since the press before (quick
        // taps, each let go within its frame); once in its frame, whichever boxes take the keyboard.
        const bool press = keyboard_check_pressed(key) && !real_equal(delay, current_time + 500);
        if (press || real_greater(current_time - delay, 30)) {
            call.key_hits[k] = true;
            delay = keyboard_check_pressed(key) ? current_time + 500 : current_time;
        }
    }
}

void textbox_focus_keys(const TextboxCall& call, WindowState& win, bool on_context_menu) {
    if (!win.mouse_left && call.id.is_click(win.window_busy)) win.window_busy.clear();
    // Shift+press extends the selection, and a press on the context menu must leave its entries
    // a box to act on; any other press ends the edit (a press on this box gives it back).
    const bool press = win.mouse_left_pressed && !keyboard_check(vk_shift) && !on_context_menu;
    if (press || (call.tbx.single_line && keyboard_check_pressed(vk_enter))) win.window_focus.clear();
}

void textbox_typing(TextboxCall& call, const TextboxState& s, const WindowState& win) {
    if (call.tbx.read_only || !win.window_busy.empty() || keyboard_check(vk_control)) return;
    call.delete_request = int(call.hit(vk_backspace)) - int(call.hit(vk_delete));
    call.insert_text = s.textbox_input;
}

double textbox_typing_growth(const Textbox& tbx) {
    const TextboxState& s = *app_textbox();
    if (s.textbox_input.empty() || !tbx.single_line) return 0;
    double growth = string_width(s.textbox_input);
    // A box entering the keyboard this frame selects its whole text, or none of it.
    const bool entering = s.textbox_lastfocus != tbx.id;
    const int from = entering ? 0 : std::min(s.textbox_select_startpos, s.textbox_select_endpos);
    const int to = entering ? (tbx.select_on_focus ? string_length(tbx.text) : 0)
                            : std::max(s.textbox_select_startpos, s.textbox_select_endpos);
    if (to > from) growth -= string_width(string_copy(tbx.text, from + 1, to - from));
    return std::max(0.0, growth);
}

void textbox_enter(TextboxCall& call) {
    if (call.hit(vk_enter) && !call.tbx.read_only) call.insert_text.assign(1, '\n');
}

void textbox_arrows(const TextboxCall& call, TextboxState& s) {
    const Textbox& tbx = call.tbx;
    const bool right = call.hit(vk_right), left = call.hit(vk_left);
    const bool up = call.hit(vk_up), down = call.hit(vk_down);
    int l = std::clamp(s.textbox_select_mouseline, 0, tbx.lines - 1);
    if (!right && !left && !(up && l != 0) && !(down && l != tbx.lines - 1)) return;
    int p = std::clamp(s.textbox_select_mousepos, 0, string_length(line_at(tbx, l)));

    if (right || left) {
        p += int(right) - int(left);
        if (p > string_length(line_at(tbx, l))) {
            if (l < tbx.lines - 1) {
                ++l;
                p = 0;
            } else {
                --p;
            }
        }
        if (p < 0) {
            if (l > 0) {
                --l;
                p = string_length(line_at(tbx, l));
            } else {
                ++p;
            }
        }
    }
    if (!tbx.single_line && (up || down)) {
        // The column is kept by its pixel offset, not by its count of characters.
        const double x = prefix_width(line_at(tbx, l), p);
        const int target = l + int(down) - int(up);
        if (target >= 0 && target < tbx.lines) {
            l = target;
            p = column_at(line_at(tbx, l), x);
        }
    }

    s.textbox_select_mouseline = l;
    s.textbox_select_mousepos = p;
    if (keyboard_check(vk_shift)) {
        // Extends from the anchor also where the anchor rule rests (before any click, after a
        // select-all or a word selection), so Shift and an arrow never drop the selection.
        textbox_select_from_anchor(s);
    } else {
        s.textbox_select_clickline = s.textbox_select_startline = s.textbox_select_endline = l;
        s.textbox_select_clickpos = s.textbox_select_startpos = s.textbox_select_endpos = p;
    }
    s.textbox_marker = current_time;
}

void textbox_commands(TextboxCall& call, TextboxState& s, const WindowState& win) {
    if (!(keyboard_check(vk_control) && win.window_busy.empty()) && !s.context_menu_tbx_action) return;
    const Textbox& tbx = call.tbx;
    enum class Command { none, cut, copy, paste, select_all } command = Command::none;
    if ((!tbx.read_only && keyboard_check_pressed(key_x)) || s.context_menu_tbx_cut) command = Command::cut;
    if (keyboard_check_pressed(key_c) || s.context_menu_tbx_copy) command = Command::copy;
    if ((!tbx.read_only && call.hit(key_v)) || s.context_menu_tbx_paste) command = Command::paste;
    if (keyboard_check_pressed(key_a) || s.context_menu_tbx_select_all) command = Command::select_all;
    s.context_menu_tbx_action = s.context_menu_tbx_cut = s.context_menu_tbx_copy = false;
    s.context_menu_tbx_paste = s.context_menu_tbx_select_all = false;

    switch (command) {
        case Command::cut:
        case Command::copy: {
            const std::string selected = textbox_selection_text(tbx, s);
            if (!selected.empty()) clipboard_set_text(selected);
            // A cut deletes the selection, and counts as an edit even with nothing selected.
            if (command == Command::cut) call.delete_request = textbox_delete_selection;
            break;
        }
        case Command::paste: call.insert_text = string_replace_all(clipboard_get_text(), "\r\n", "\n"); break;
        case Command::select_all: textbox_select_all(tbx, s); break;
        case Command::none: break;
    }
}
