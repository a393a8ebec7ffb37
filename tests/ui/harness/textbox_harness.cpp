// A window of two text boxes for end-to-end tests of typing: a whole-number box that has the
// keyboard from the start and, after it on Tab, a text box holding "old". The frames run the
// Step's share of text input and draw both boxes. Standard output gets "ready" after the first
// frame and, when the run ends, "number: " and "text: " followed by the boxes' texts.
#include <cstdio>

#include "app/app.h"
#include "app/keyboard_shortcuts.h"
#include "app/mouse.h"
#include "app/record_types.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/window.h"
#include "ui/textbox/textbox_draw.h"

namespace {

App record;
int font = -1, number_box = noone, text_box = noone;

void create() {
    app = &record;
    window_set_caption("Kelvora text boxes");
    font = font_add(working_directory + "Data/Fonts/noto_regular.ttf", 12, false, false, 32, 127);
    number_box = new_textbox_integer();
    text_box = new_textbox(true, 0, "");
    rec<Textbox>(text_box)->text = "old";
    rec<Textbox>(number_box)->next_tbx = text_box;
    record.window_focus = std::to_string(number_box);
}

void step() {
    record.textbox_input = keyboard_string;
    keyboard_string.clear();
    app_update_mouse();
    app_update_keyboard();
}

void draw() {
    draw_clear(0xFFFFFF);
    draw_set_font(font);
    textbox_draw(*rec<Textbox>(number_box), 20, 20, 200, 24);
    textbox_draw(*rec<Textbox>(text_box), 20, 60, 200, 24);
    static bool ready = false;
    if (!ready) {
        std::printf("ready\n");
        std::fflush(stdout);
        ready = true;
    }
}

void run_end() {
    std::printf("number: %s\ntext: %s\n", rec<Textbox>(number_box)->text.c_str(), rec<Textbox>(text_box)->text.c_str());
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
