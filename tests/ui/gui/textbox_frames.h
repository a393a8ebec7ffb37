// Frames of text boxes on the control fixture: the keys, the mouse and the clock are set as data,
// the Step's share of text input runs (typed text, mouse, Tab and the end of editing), then the
// boxes drawn until the next Step make one Draw. The font is Noto Sans Mono, every character of
// it 10 pixels wide.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/keyboard_shortcuts.h"
#include "runtime/clipboard.h"
#include "runtime/clock.h"
#include "runtime/draw.h"
#include "runtime/draw_primitives.h"
#include "runtime/fonts.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "settings/theme_colors.h"
#include "support/control_fixture.h"
#include "ui/textbox/textbox_draw.h"
#include "ui/textbox_fixture.h"

struct TextboxFrames : ControlTest {
    TextboxState& s = record;
    int font = -1;
    double line_height = 0;
    bool drawing = false;

    void SetUp() override {
        ControlTest::SetUp();
        font = font_add("/usr/share/fonts/truetype/noto/NotoSansMono-Medium.ttf", 12, false, false, 32, 127);
        draw_set_font(font);
        ASSERT_EQ(string_width("a"), 10);
        line_height = string_height(" ");
        keyboard_string.clear();
        clock_set(1000, 16667);
    }
    void TearDown() override {
        if (drawing) draw_end();
        release_all();
        keyboard_string.clear();
        draw_set_font(-1);
        font_delete(font);
        ControlTest::TearDown();
    }

    Textbox& box(bool single_line, const std::string& text) {
        Textbox& t = *rec<Textbox>(new_textbox(single_line, 0, ""));
        t.text = text;
        return t;
    }
    static std::string id_text(const Textbox& t) { return std::to_string(t.id); }
    // The box has had the keyboard since an earlier frame and was drawn in the last one, so it
    // is not entered anew and the next Step keeps the edit going.
    void keyboard_in(const Textbox& t) {
        record.window_focus = id_text(t);
        s.textbox_lastfocus = t.id;
        s.textbox_isediting = s.textbox_isediting_respond = true;
    }

    // The Step of a frame at the time: the last frame's Draw ends, the frame's input events, then
    // the typed text, the mouse and the keyboard updates; the Draw begins, in the mono font.
    void step(double time, const std::function<void()>& events = {}) {
        if (drawing) draw_end();
        input_frame_start();
        if (events) events();
        clock_set(time, 16667);
        record.textbox_input = keyboard_string;
        keyboard_string.clear();
        ControlTest::step();
        app_update_keyboard();
        draw_begin();
        draw_set_font(font);
        drawing = true;
    }
    // Every key and button up, and the key timers as a frame of the box with the keyboard leaves
    // them then.
    void release_all() {
        input_release_all();
        s.textbox_key_delay.fill(0);
    }
    bool draw(Textbox& t, double w = 300, double h = 100) {
        if (!drawing) {
            draw_begin();
            draw_set_font(font);
            drawing = true;
        }
        return textbox_draw(t, 0, 0, w, h);
    }
    // A frame in which only this box is drawn.
    bool frame(Textbox& t, double time, const std::function<void()>& events = {}, double w = 300, double h = 100) {
        step(time, events);
        return draw(t, w, h);
    }
};

// Events of a frame.
inline std::function<void()> keys_down(std::initializer_list<int> list) {
    return [keys = std::vector<int>(list)] {
        for (int k : keys) input_key(k, true);
    };
}
inline std::function<void()> keys_up(std::initializer_list<int> list) {
    return [keys = std::vector<int>(list)] {
        for (int k : keys) input_key(k, false);
    };
}

// Painting: boxes drawn at (x, y) as the focused box with the selection given, or as any box.
struct TextboxPaint : TextboxFrames {
    void SetUp() override {
        width = 420;
        height = 260;
        TextboxFrames::SetUp();
    }
    bool draw_at(Textbox& t, double x, double y, double w, double h) {
        draw_set_colour(c_border);
        draw_rectangle(x - 1, y - 1, x + w, y + h, true);
        return textbox_draw(t, x, y, w, h);
    }
    // Drawn as the box with the keyboard since an earlier frame, with this selection and the caret
    // at its end, just moved; the keyboard goes back to no control afterwards.
    void draw_focused(Textbox& t, double x, double y, double w, double h, int sl, int sp, int el, int ep) {
        keyboard_in(t);
        select(s, sl, sp, el, ep);
        s.textbox_click = 0;
        s.textbox_marker = current_time;
        draw_at(t, x, y, w, h);
        record.window_focus.clear();
    }
    // Whether any pixel of the rectangle differs from the background.
    bool inked(int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (colour_at(x, y) != c_background) return true;
        return false;
    }
    bool has_colour(int x0, int y0, int x1, int y1, int colour) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (colour_at(x, y) == colour) return true;
        return false;
    }
};
