// The values one call of textbox_draw makes and hands from stage to stage: the arguments, the
// colours, whether the lines were rebuilt, the frame's deletion and insertion, the line height,
// whether the mouse is on the box and which keys act.
#pragma once
#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "ui/textbox/textbox.h"
#include "ui/textbox/textbox_draw.h"

// The keys that repeat while held, in the order of their timers in textbox_key_delay: Enter,
// Backspace, Delete, V, Right, Left, Up, Down.
inline constexpr std::array<int, 8> textbox_repeat_keys{13, 8, 46, 86, 39, 37, 38, 40};

// A box's id as text, as window_focus and window_busy hold it, made without allocating.
struct TextboxIdText {
    std::array<char, 16> digits{};
    std::size_t size = 0;

    explicit TextboxIdText(int id) {
        size = std::size_t(std::to_chars(digits.data(), digits.data() + digits.size(), id).ptr - digits.data());
    }
    std::string_view view() const { return {digits.data(), size}; }
    bool operator==(std::string_view s) const { return s == view(); }
    // The value a press that gave the box the keyboard leaves in window_busy: the id and "click".
    bool is_click(std::string_view s) const {
        return s.size() == size + 5 && s.starts_with(view()) && s.ends_with("click");
    }
};

struct TextboxCall {
    Textbox& tbx;
    double x, y, w, h;
    TextboxFrame frame;  // where a press reaches the box: the text rectangle or a frame around it
    bool editable;
    TextboxIdText id;
    int text_color = 0, select_color = 0, select_text_color = 16777215;
    bool rebuilt = false;     // the lines were made anew from text in this call
    int delete_request = 0;   // textbox_delete_* of textbox_edit.h
    std::string insert_text;  // typed characters, an LF for Enter, or the clipboard's text
    double line_height = 1;   // never 0, so rows can be counted by it
    bool mouse_on = false;    // the mouse is on the box's frame in the content area being drawn
    std::array<bool, 8> key_hits{};  // by place in textbox_repeat_keys: the key acts in this call

    TextboxCall(Textbox& box, double x_, double y_, double w_, double h_, bool editable_)
        : TextboxCall(box, x_, y_, w_, h_, editable_, {x_, y_, w_, h_}) {}
    TextboxCall(Textbox& box, double x_, double y_, double w_, double h_, bool editable_, const TextboxFrame& frame_)
        : tbx(box), x(x_), y(y_), w(w_), h(h_), frame(frame_), editable(editable_), id(box.id) {}

    // Whether the repeating key with this code acts in this call.
    bool hit(int key) const {
        for (std::size_t k = 0; k < textbox_repeat_keys.size(); ++k)
            if (textbox_repeat_keys[k] == key) return key_hits[k];
        return false;
    }
    // Whole lines that fit in the height.
    int visible_lines() const;
};
