/*
 * Gives each control test a window, an application record with fonts, texts and a light theme, and
 * an off-screen surface to draw on. A test sets the input, calls step for the updates, draws
 * between draw_begin and draw_end, and then reads colours or compares the picture. Fonts, language
 * maps and interface images are made by the first test and shared by the rest, while the surface
 * and the theme are set up anew each time. The pixels are read back once per drawing and kept
 * until the next draw_begin.
 */
#include "app/app_events.h"
#include "support/control_fixture.h"

#include "app/app_updates.h"
#include "app/mouse.h"
#include "app/record_types.h"
#include "bridge/frame_clock.h"
#include "bridge/texts.h"
#include "interface/interface_startup.h"
#include "interface/language.h"
#include "interface/themes.h"
#include "runtime/containers.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/input.h"
#include "runtime/records.h"
#include "runtime/surfaces.h"
#include "runtime/text_drawing.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "support/program_state.h"
#include "support/reference_pictures.h"
#include "support/test_support.h"
#include "ui/widgets/interface_images.h"

namespace {

// Made once per test program: loading them again for every test would only cost time.
struct Shared {
    bool ready = false;
    InterfaceState fonts;
};
Shared shared;

// Needs the window and app to be set already, so SetUp calls it after both. The fonts are loaded
// into the first test's record, and the interface part of that record is kept as the source for
// later ones.
void shared_ready(App& record) {
    if (shared.ready) return;
    app_startup_fonts();
    shared.fonts = record;
    language_english_map = ds_map_create();
    language_map = ds_map_create();
    language_load(language_folder() + language_english_filename, language_english_map);
    ds_map_copy(language_map, language_english_map);
    interface_images_startup();
    // Every later test starts from these texts again.
    program_texts_keep();
    shared.ready = true;
}

}  // namespace

void ControlTest::SetUp() {
    ASSERT_TRUE(window_startup("test"));
    app = &record;
    record_types_register();
    shared_ready(record);
    InterfaceState& fonts = record;
    // The fonts are copied one by one because the kept state also holds whatever else the first
    // test's record had at that moment.
    fonts.font_heading = shared.fonts.font_heading;
    fonts.font_subheading = shared.fonts.font_subheading;
    fonts.font_emphasis = shared.fonts.font_emphasis;
    fonts.font_label = shared.fonts.font_label;
    fonts.font_value = shared.fonts.font_value;
    fonts.font_caption = shared.fonts.font_caption;
    fonts.font_button = shared.fonts.font_button;
    fonts.font_startup = shared.fonts.font_startup;

    app_startup_window();
    app_startup_micro_animations();
    app_startup_themes();
    record.setting_theme = theme_light;
    interface_update();
    delta = 1;
    // The whole surface is the content area being drawn, under the mouse unless a test says not.
    record.content_x = record.content_y = 0;
    record.content_width = width;
    record.content_height = height;
    record.content_mouseon = true;
    record.dx = record.dy = 0;
    record.dw = width;
    record.dh = height;

    // The GPU state the program's start-up leaves for the interface.
    gpu_program_set(0);
    gpu_set_blendenable(true);
    gpu_set_blendmode(bm_normal);
    gpu_set_alphatestenable(true);
    gpu_set_alphatestref(0);
    gpu_set_texfilter(false);
    gpu_set_ztestenable(false);
    gpu_set_zwriteenable(false);
    gpu_set_cullmode(cull_counterclockwise);

    input_release_all();
    input_frame_start();
    // Far outside the surface, so no control is under the mouse until a test calls mouse_at.
    input_mouse_position(-1000, -1000);
    surface = surface_create(width, height);
    ASSERT_GE(surface, 0);
}

void ControlTest::TearDown() {
    // A test that stopped in the middle of a drawing leaves its target set, so all targets are
    // taken off before the surface is freed.
    while (surface_reset_target()) {
    }
    surface_free(surface);
    input_release_all();
    input_frame_start();
    gpu_set_cullmode(cull_noculling);
    draw_set_colour(c_white);
    draw_set_alpha(1);
    draw_set_halign(fa_left);
    draw_set_valign(fa_top);
    instance_destroy_all();
    app_hooks_install();  // the program's hooks back
    app = nullptr;
}

void ControlTest::mouse_at(double x, double y) { input_mouse_position(x, y); }
void ControlTest::mouse_down(int button) { input_mouse_button(button, true); }
void ControlTest::mouse_up(int button) { input_mouse_button(button, false); }
void ControlTest::key_down(int key) { input_key(key, true); }
void ControlTest::key_up(int key) { input_key(key, false); }

void ControlTest::step() {
    app_update_mouse();
    app_update_previews();
    app_update_animations();
}

void ControlTest::draw_begin() {
    // Drops the kept pixels, as the surface is about to change.
    read_valid = false;
    ASSERT_TRUE(surface_set_target(surface));
    draw_clear_alpha(c_background, clear_alpha);
    draw_set_font(record.font_label);
    draw_set_colour(c_background);
    draw_set_alpha(1);
}

void ControlTest::draw_end() {
    surface_reset_target();
    // Moves the input on to the next frame only after the drawing, so the controls drawn before it
    // still see this frame's presses.
    input_frame_start();
}

const Image& ControlTest::pixels() {
    // A failed read leaves read_valid false, and the next call tries again.
    if (!read_valid) read_valid = surface_read(surface, read);
    return read;
}

// Gives red + green * 256 + blue * 65536, so pure green is 65280. A point outside the picture
// gives 0, the same as black.
int ControlTest::colour_at(int x, int y) {
    const Image& image = pixels();
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    const std::uint8_t* p = image.pixels.data() + (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
    return p[0] + p[1] * 256 + p[2] * 65536;
}

int ControlTest::alpha_at(int x, int y) {
    const Image& image = pixels();
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    // Four bytes to a pixel, row by row, with alpha last: in a picture 100 wide, point 3, 2 has
    // its alpha at (2 * 100 + 3) * 4 + 3 = 815.
    return image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + 3];
}

// Alpha is left out of the comparison, so a transparent pixel counts if its colour bytes match.
int ControlTest::count_colour(int colour) {
    const Image& image = pixels();
    int count = 0;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        count += image.pixels[i] + image.pixels[i + 1] * 256 + image.pixels[i + 2] * 65536 == colour;
    return count;
}

::testing::AssertionResult ControlTest::picture_matches(const std::string& name) {
    return matches_reference(pixels(), name);
}

::testing::AssertionResult ControlTest::picture_matches(const std::string& name, int x, int y, int w, int h) {
    return matches_reference(image_crop(pixels(), x, y, w, h), name);
}
