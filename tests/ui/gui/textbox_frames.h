// Frames of text boxes in a window: the keys, the mouse and the clock are set as data, the Step's
// share of text input runs (typed text, mouse, Tab and the end of editing), then the boxes are
// drawn. The font is Noto Sans Mono, every character of it 10 pixels wide.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/keyboard_shortcuts.h"
#include "app/mouse.h"
#include "app/record_types.h"
#include "runtime/clipboard.h"
#include "runtime/clock.h"
#include "runtime/fonts.h"
#include "runtime/input.h"
#include "runtime/window.h"
#include "ui/textbox/textbox_draw.h"
#include "ui/textbox_fixture.h"

struct TextboxFrames : ::testing::Test {
    App record;
    TextboxState& s = record;
    int font = -1;
    double line_height = 0;

    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        app = &record;
        record_types_register();
        font = font_add("/usr/share/fonts/truetype/noto/NotoSansMono-Medium.ttf", 12, false, false, 32, 127);
        draw_set_font(font);
        ASSERT_EQ(string_width("a"), 10);
        line_height = string_height(" ");
        input_release_all();
        input_frame_start();
        keyboard_string.clear();
        clock_set(1000, 16667);
    }
    void TearDown() override {
        input_release_all();
        input_frame_start();
        keyboard_string.clear();
        draw_set_font(-1);
        font_delete(font);
        instance_destroy_all();
        app = nullptr;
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

    // The Step of a frame at the time: the frame's input events, then the typed text, the mouse
    // and the keyboard updates.
    void step(double time, const std::function<void()>& events = {}) {
        input_frame_start();
        if (events) events();
        clock_set(time, 16667);
        record.textbox_input = keyboard_string;
        keyboard_string.clear();
        app_update_mouse();
        app_update_keyboard();
    }
    // Every key and button up, and the key timers as a frame of the box with the keyboard leaves
    // them then.
    void release_all() {
        input_release_all();
        s.textbox_key_delay.fill(0);
    }
    bool draw(Textbox& t, double w = 300, double h = 100) { return textbox_draw(t, 0, 0, w, h); }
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
