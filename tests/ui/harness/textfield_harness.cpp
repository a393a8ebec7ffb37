// A window of text fields for end-to-end tests, in the light theme: a row of three grouped fields
// (x, y and z, step 0.1 a pixel), the number field "assetsmodelscale" (value 1 at the start, step
// 0.1 a pixel, snap 0.0001, 0.0001 to 100000000) and a labelled name field above its box. Each
// change goes through an action as the program's do: value = value x add + number. The frames
// run the Step's share (typed text, the mouse, the release of a caption no field answers for,
// the end of editing, the micro animations) and draw the fields.
//
// Standard output gets a line for each change seen after a frame: "scale: " and the number
// field's value, "row: " and the three row values, "name: " and the name, "mouse: down" or
// "mouse: up" as the frames see the left button, "cursor: " and the pointer shape shown, and
// "busy: " with the interaction that holds the mouse. The first frame writes them all.
#include <cstdio>
#include <string>

#include "app/app.h"
#include "app/app_updates.h"
#include "app/keyboard_shortcuts.h"
#include "app/mouse.h"
#include "app/record_types.h"
#include "bridge/texts.h"
#include "interface/interface_startup.h"
#include "interface/language.h"
#include "interface/themes.h"
#include "model/selection.h"
#include "runtime/containers.h"
#include "runtime/draw.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/scripts.h"
#include "runtime/value_text.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "ui/textbox/textfield.h"
#include "ui/textbox/textfield_caption.h"
#include "ui/textbox/textfield_group.h"
#include "ui/textbox/textfield_num.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/micro_animation.h"
#include "util/number_text.h"

namespace {

App record;
double scale = 1;
double row[3] = {0, 0, 0};
int scale_box = noone, name_box = noone, row_boxes[3] = {noone, noone, noone};
int scale_script = noone, row_script = noone;

Value set_scale(const ScriptArgs& a) {
    scale = scale * a[1].real() + a[0].real();
    return {};
}
Value set_row(const ScriptArgs& a) {
    double& v = row[axis_edit];
    v = v * a[1].real() + a[0].real();
    return {};
}

void create() {
    app = &record;
    app_startup_window();
    window_set_caption("Kelvora text fields");
    app_startup_micro_animations();
    app_startup_themes();
    app_startup_fonts();
    language_english_map = ds_map_create();
    language_map = ds_map_create();
    language_load(language_folder() + language_english_filename, language_english_map);
    ds_map_copy(language_map, language_english_map);
    interface_images_startup();
    record.setting_theme = theme_light;
    interface_update();
    textfield_group_reset();
    scale_box = new_textbox_decimals();
    name_box = new_textbox(true, 0, "");
    for (int& b : row_boxes) b = new_textbox_ndecimals();
    scale_script = script_add("harness_set_scale", set_scale);
    row_script = script_add("harness_set_row", set_row);
}

void step() {
    record.textbox_input = keyboard_string;
    keyboard_string.clear();
    app_update_mouse();
    textfield_release_unanswered();
    app_update_keyboard();
    app_update_animations();
    // The whole window is the content the fields are drawn in.
    record.content_x = record.content_y = 0;
    record.content_width = window_get_width();
    record.content_height = window_get_height();
    record.content_mouseon = true;
}

struct Seen {
    std::string scale, row, name, busy;
    int cursor = 0;
    bool mouse_left = false;
    bool any = false;
};
Seen seen;

void report() {
    const std::string s = string_decimals(scale);
    const std::string r = string_decimals(row[0]) + " " + string_decimals(row[1]) + " " +
                          string_decimals(row[2]);
    const std::string& name = rec<Textbox>(name_box)->text;
    const int cursor = window_get_cursor();
    if (!seen.any || s != seen.scale) std::printf("scale: %s\n", s.c_str());
    if (!seen.any || r != seen.row) std::printf("row: %s\n", r.c_str());
    if (!seen.any || name != seen.name) std::printf("name: %s\n", name.c_str());
    if (!seen.any || record.mouse_left != seen.mouse_left) std::printf("mouse: %s\n", record.mouse_left ? "down" : "up");
    if (!seen.any || cursor != seen.cursor) std::printf("cursor: %d\n", cursor);
    if (!seen.any || record.window_busy != seen.busy) std::printf("busy: %s\n", record.window_busy.c_str());
    std::fflush(stdout);
    seen = {s, r, name, record.window_busy, cursor, record.mouse_left, true};
}

void draw() {
    draw_clear(c_background);
    textfield_group_add("elementeditorpositionx", row[0], 0, row_script, 0, row_boxes[0]);
    textfield_group_add("elementeditorpositiony", row[1], 0, row_script, 1, row_boxes[1]);
    textfield_group_add("elementeditorpositionz", row[2], 0, row_script, 2, row_boxes[2]);
    draw_textfield_group("position", 20, 20, 302, 0.1, -100000000, 100000000, 0.0001);
    draw_textfield_num("assetsmodelscale", 20, 70, 86, scale, 0.1, 0.0001, 100000000, 1, 0.0001,
                       *rec<Textbox>(scale_box), scale_script);
    draw_textfield("assetsmodelname", 20, 120, 250, 28, noone, *rec<Textbox>(name_box), noone,
                   text_get("assetsmodelname"));
    report();
}

}  // namespace

int main(int argc, char** argv) {
    record_types_register();
    AppHandlers handlers;
    handlers.create = create;
    handlers.step = step;
    handlers.async = [] {};
    handlers.draw = draw;
    handlers.game_end = [] { return true; };
    return run_program(argc > 0 ? argv[0] : "textfield_harness", handlers);
}
