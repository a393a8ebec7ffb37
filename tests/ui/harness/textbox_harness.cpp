// A window of text boxes for end-to-end tests of typing, the mouse and wrapping, in the light
// theme: a whole-number box that has the keyboard from the start; after it on Tab a text box
// holding "hello world"; after that a multi-line box three rows high, 200 pixels wide or 320
// after F2 (F2 again narrows it). The frames run the Step's share of text input and draw the
// boxes.
//
// Standard output starts with "accent: " and the accent colour's red, green and blue, then gets a
// line for each change seen after a frame: "number: ", "text: " or "multi: " followed by that
// box's new text; "focus: " followed by "number", "text", "multi" or "none"; "selected: "
// followed by the selected text of the box with the keyboard; "mouse: down" or "mouse: up" as the
// frames see the left button; and "layout: " with the multi-line box's line count, first shown
// line, rows and caret (line and place in its text, while it has the keyboard). The first frame
// writes them all. The run ends with "end", "number: " and "text: " followed by the boxes' texts.
// The boxes trace as "textbox" and their ids, in order.
//
// For tests: KELVORA_HARNESS_CLIPBOARD puts its text on the clipboard at the start, and
// KELVORA_HARNESS_PICTURE names a PNG file that gets the last frame at the end.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "app/keyboard_shortcuts.h"
#include "app/mouse.h"
#include "app/record_types.h"
#include "interface/themes.h"
#include "runtime/clipboard.h"
#include "runtime/draw.h"
#include "runtime/draw_primitives.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/surfaces.h"
#include "runtime/views.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "ui/textbox/textbox_draw.h"
#include "ui/textbox/textbox_lines.h"

namespace {

App record;
int font = -1, number_box = noone, text_box = noone, multi_box = noone;
bool wide = false;
constexpr int vk_f2 = 113;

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
    multi_box = new_textbox(false, 0, "");
    rec<Textbox>(text_box)->text = "hello world";
    rec<Textbox>(number_box)->next_tbx = text_box;
    rec<Textbox>(text_box)->next_tbx = multi_box;
    record.window_focus = std::to_string(number_box);
    if (const char* clip = std::getenv("KELVORA_HARNESS_CLIPBOARD")) clipboard_set_text(clip);
}

void step() {
    record.textbox_input = keyboard_string;
    keyboard_string.clear();
    app_update_mouse();
    app_update_keyboard();
    // The whole window is the content the boxes are drawn in.
    record.content_mouseon = true;
    if (keyboard_check_pressed(vk_f2)) wide = !wide;
}

// What a test waits for: the texts, the focus, the selection, the button and the wrapping as
// they change.
struct Seen {
    std::string number, text, multi, focus, selected, layout;
    bool mouse_left = false;
    bool any = false;
};
Seen seen;

void report(double rows) {
    const Textbox& number = *rec<Textbox>(number_box);
    const Textbox& text = *rec<Textbox>(text_box);
    const Textbox& multi = *rec<Textbox>(multi_box);
    const std::string focus = record.window_focus == std::to_string(number_box) ? "number"
                              : record.window_focus == std::to_string(text_box) ? "text"
                              : record.window_focus == std::to_string(multi_box) ? "multi"
                                                                                  : "none";
    const Textbox* focused = focus == "number" ? &number : focus == "text" ? &text : focus == "multi" ? &multi : nullptr;
    const std::string selected = focused ? textbox_selection_text(*focused, record) : "";
    std::string layout = std::to_string(multi.lines) + " lines from " + std::to_string(multi.start) + " in " +
                         std::to_string(int(rows)) + " rows";
    if (focus == "multi") {
        const int line = record.textbox_select_mouseline, pos = record.textbox_select_mousepos;
        layout += ", caret on " + std::to_string(line) + " at " + std::to_string(textbox_offset(multi, line, pos));
    }
    if (!seen.any || number.text != seen.number) std::printf("number: %s\n", number.text.c_str());
    if (!seen.any || text.text != seen.text) std::printf("text: %s\n", text.text.c_str());
    if (!seen.any || multi.text != seen.multi) std::printf("multi: %s\n", multi.text.c_str());
    if (!seen.any || focus != seen.focus) std::printf("focus: %s\n", focus.c_str());
    if (!seen.any || selected != seen.selected) std::printf("selected: %s\n", selected.c_str());
    if (!seen.any || record.mouse_left != seen.mouse_left) std::printf("mouse: %s\n", record.mouse_left ? "down" : "up");
    if (!seen.any || layout != seen.layout) std::printf("layout: %s\n", layout.c_str());
    std::fflush(stdout);
    seen = {number.text, text.text, multi.text, focus, selected, layout, record.mouse_left, true};
}

// A box with a frame around it.
void framed(int box, double x, double y, double w, double h) {
    draw_set_colour(c_border);
    draw_rectangle(x - 3, y - 2, x + w + 2, y + h + 1, true);
    textbox_draw(*rec<Textbox>(box), x, y, w, h);
}

void draw() {
    draw_clear(c_background);
    draw_set_font(font);
    framed(number_box, 20, 20, 200, 24);
    framed(text_box, 20, 60, 200, 24);
    framed(multi_box, 20, 100, wide ? 320 : 200, 3 * string_height(" "));
    report(3);
}

bool run_end() {
    std::printf("end\nnumber: %s\ntext: %s\n", rec<Textbox>(number_box)->text.c_str(), rec<Textbox>(text_box)->text.c_str());
    std::fflush(stdout);
    if (const char* picture = std::getenv("KELVORA_HARNESS_PICTURE")) surface_save(application_surface, picture);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    record_types_register();
    AppHandlers handlers;
    handlers.create = create;
    handlers.step = step;
    handlers.async = [] {};
    handlers.draw = draw;
    handlers.game_end = run_end;
    return run_program(argc > 0 ? argv[0] : "textbox_harness", handlers);
}
