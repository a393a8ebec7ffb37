// A window of text boxes for end-to-end tests of typing and the mouse: a whole-number box that
// has the keyboard from the start and, after it on Tab, a text box holding "hello world", in the
// light theme. The frames run the Step's share of text input and draw the boxes. Standard output
// starts with "accent: " and the accent colour's red, green and blue, then gets a line for each
// change seen after a frame: "number: " or "text: " followed by that box's new text, "focus: "
// followed by "number", "text" or "none", "selected: " followed by the selected text of the
// box with the keyboard, and "mouse: down" or "mouse: up" as the frames see the left button; the
// first frame writes them all. The run ends with "end", "number: " and
// "text: " followed by the boxes' texts. The boxes trace as "textbox" and their ids, in order.
#include <cstdio>
#include <string>

#include "app/app.h"
#include "app/keyboard_shortcuts.h"
#include "app/mouse.h"
#include "app/record_types.h"
#include "interface/themes.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "ui/textbox/textbox_draw.h"
#include "ui/textbox/textbox_lines.h"

namespace {

App record;
int font = -1, number_box = noone, text_box = noone;

void create() {
    app = &record;
    window_set_caption("Kelvora text boxes");
    font = font_add(working_directory + "Data/Fonts/noto_regular.ttf", 12, false, false, 32, 127);
    app_startup_themes();
    record.setting_theme = theme_light;
    interface_update();
    std::printf("accent: %d %d %d\n", c_accent & 255, (c_accent >> 8) & 255, (c_accent >> 16) & 255);
    number_box = new_textbox_integer();
    text_box = new_textbox(true, 0, "");
    rec<Textbox>(text_box)->text = "hello world";
    rec<Textbox>(number_box)->next_tbx = text_box;
    record.window_focus = std::to_string(number_box);
}

void step() {
    record.textbox_input = keyboard_string;
    keyboard_string.clear();
    app_update_mouse();
    app_update_keyboard();
    // The whole window is the content the boxes are drawn in.
    record.content_mouseon = true;
}

// What a test waits for: the texts and the focus as they change.
struct Seen {
    std::string number, text, focus, selected;
    bool mouse_left = false;
    bool any = false;
};
Seen seen;

void report() {
    const Textbox& number = *rec<Textbox>(number_box);
    const Textbox& text = *rec<Textbox>(text_box);
    const std::string focus = record.window_focus == std::to_string(number_box) ? "number"
                              : record.window_focus == std::to_string(text_box) ? "text"
                                                                                 : "none";
    if (!seen.any || number.text != seen.number) std::printf("number: %s\n", number.text.c_str());
    if (!seen.any || text.text != seen.text) std::printf("text: %s\n", text.text.c_str());
    if (!seen.any || focus != seen.focus) std::printf("focus: %s\n", focus.c_str());
    const std::string selected = focus == "number" ? textbox_selection_text(number, record)
                                 : focus == "text" ? textbox_selection_text(text, record)
                                                   : "";
    if (!seen.any || selected != seen.selected) std::printf("selected: %s\n", selected.c_str());
    if (!seen.any || record.mouse_left != seen.mouse_left) std::printf("mouse: %s\n", record.mouse_left ? "down" : "up");
    std::fflush(stdout);
    seen = {number.text, text.text, focus, selected, record.mouse_left, true};
}

void draw() {
    draw_clear(c_background);
    draw_set_font(font);
    textbox_draw(*rec<Textbox>(number_box), 20, 20, 200, 24);
    textbox_draw(*rec<Textbox>(text_box), 20, 60, 200, 24);
    report();
}

void run_end() {
    std::printf("end\nnumber: %s\ntext: %s\n", rec<Textbox>(number_box)->text.c_str(), rec<Textbox>(text_box)->text.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    record_types_register();
    AppHandlers handlers;
    handlers.create = create;
    handlers.step = step;
    handlers.draw = draw;
    handlers.game_end = run_end;
    return run_program(argc > 0 ? argv[0] : "textbox_harness", handlers);
}
