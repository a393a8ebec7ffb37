/*
 * Takes the program's start-up steps through a window opened by window_startup and checks what
 * they leave behind: the window state, the loaded fonts, a start with one font file gone, and a
 * picture of the fonts in the themes. Each test works on a temporary copy of the Data folder,
 * reached by pointing working_directory at it, so a test may delete files. The fixture's App
 * serves as the global app for the length of a test. Font, colour, alpha and alignment are shared
 * drawing state that stays set until changed, so the order of the drawing calls matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/app_events.h"
#include "app/record_types.h"
#include "bridge/file_lib.h"
#include "bridge/frame_clock.h"
#include "bridge/texts.h"
#include "history/tree_move.h"
#include "interface/interface_startup.h"
#include "interface/themes.h"
#include "render/widget_drawing.h"
#include "runtime/containers.h"
#include "render/shader_registry.h"
#include "runtime/dialogs.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/maths.h"
#include "runtime/shader_programs.h"
#include "runtime/surfaces.h"
#include "runtime/text_drawing.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "support/reference_pictures.h"
#include "support/test_support.h"
#include "util/strings.h"

namespace fs = std::filesystem;

namespace {

struct WindowStartup : ::testing::Test {
    App record;
    std::string home, old_home;

    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        app = &record;
        record_types_register();
        lib_reset();
        home = test_temp_folder();
        // The copy must be in place before working_directory points at it. Paths are joined by
        // plain concatenation, so both folder strings are expected to end in a slash.
        fs::copy(test_build_dir() + "Data", home + "Data", fs::copy_options::recursive);
        old_home = working_directory;
        working_directory = home;
    }
    void TearDown() override {
        // The start-up checks the programs over its first frames; a check left running would
        // go on, in a later test, over records that are gone by then.
        shader_startup_finish();
        // The variable goes first, since the reload picks up whatever is set at that moment.
        // Unsetting a variable that a test never set does nothing, so this can run for every test.
        unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
        shader_programs_unload();
        lib_reset();
        // Records are destroyed while app still points at the fixture's App; the pointer is
        // cleared only afterwards.
        instance_destroy_all();
        app_hooks_install();  // the program's hooks back
        app = nullptr;
        working_directory = old_home;
    }
};

}  // namespace

TEST_F(WindowStartup, PutsTheWindowOnTheStartScreenWithEverythingAtRest) {
    // The fields get values that differ from the ones expected below, so a field that
    // app_startup_window does not touch fails its check.
    record.window_width = record.window_height = 640;
    record.window_busy = "menu";
    record.tip_text = "old";
    record.tip_shortcut_key = 83;
    record.popup = 12;
    record.dragger_drag_value = 4;
    record.content_mouseon = true;
    record.dx = 30;
    record.http_snackbar_news = 3;
    current_step = 99;
    app_startup_window();
    EXPECT_EQ(window_get_caption(), "Kelvora");
    EXPECT_EQ(record.window_state, "startup");
    EXPECT_TRUE(record.window_busy.empty());
    EXPECT_EQ(record.window_width, 1);  // so the first Step lays the window out
    EXPECT_EQ(current_step, 0);
    EXPECT_EQ(delta, 1);
    EXPECT_EQ(record.http_snackbar_news, noone);
    EXPECT_EQ(record.dragger_drag_value, 0);
    EXPECT_FALSE(record.content_mouseon);
    EXPECT_EQ(record.content_tab, noone);
    EXPECT_EQ(record.dx, 0);
    EXPECT_EQ(record.tab, noone);
    EXPECT_TRUE(record.tip_text.empty());
    EXPECT_TRUE(record.tip_wrap);
    EXPECT_EQ(record.tip_shortcut_key, -1);
    EXPECT_EQ(record.tip_arrow_yscale, 1);
    EXPECT_EQ(record.popup, noone);
    EXPECT_EQ(record.popup_switch_to, noone);
}

// Eight names but seven rows: the label font is the same handle as the emphasis font, which the
// first check covers. The rows copy the handles as plain numbers, so they must be built after
// app_startup_fonts has filled them.
TEST_F(WindowStartup, LoadsTheEightFonts) {
    app_startup_fonts();
    const InterfaceState& ui = record;
    EXPECT_EQ(ui.font_label, ui.font_emphasis);
    struct Case {
        int font;
        const char* file;
        int size;
    } cases[] = {{ui.font_heading, "noto_semibold.ttf", 12}, {ui.font_subheading, "noto_semibold.ttf", 9},
                 {ui.font_emphasis, "noto_bold.ttf", 9},      {ui.font_value, "noto_regular.ttf", 9},
                 {ui.font_caption, "noto_regular.ttf", 8},    {ui.font_button, "noto_bold.ttf", 10},
                 {ui.font_startup, "noto_regular.ttf", 12}};
    for (const Case& c : cases) {
        const FontInfo* info = font_info(c.font);
        // Stops the test here, because the next lines read through the pointer.
        ASSERT_NE(info, nullptr) << c.file;
        EXPECT_EQ(info->path, home + "Data/Fonts/" + c.file);
        EXPECT_EQ(info->size, c.size);
        EXPECT_GT(info->line_height, 0);
    }
    // string_width measures in the current font, so the font has to be set before each
    // measurement. The same word must come out wider at size 12 than at size 8.
    draw_set_font(ui.font_heading);
    const int heading = string_width("Kelvora");
    draw_set_font(ui.font_caption);
    EXPECT_GT(heading, string_width("Kelvora"));
    // A tree drag measures the carried names in the value font, whatever font is current.
    EXPECT_EQ(element_move_name_width("Kelvora"), string_width_font("Kelvora", ui.font_value));
    // The caption font (size 8) is still current, while the value font is the same file at size 9.
    // Different widths show that the function did not simply use the current font.
    EXPECT_NE(element_move_name_width("Kelvora"), string_width("Kelvora"));
}

TEST_F(WindowStartup, AMissingFontFileDoesNotStopTheStart) {
    fs::remove(home + "Data/Fonts/noto_bold.ttf");
    shader_programs_unload();
    // The save folder is emptied and made anew, so the start finds nothing there from an earlier
    // run.
    fs::remove_all(game_save_id);
    directory_create(game_save_id);
    const std::string answers = test_temp_folder() + "answers";
    // With the variable naming an answers file, even an empty one, a message box shows up on
    // stderr as text marked "[message]", which the check below searches for.
    file_write_text(answers, "");
    setenv("KELVORA_DIALOG_ANSWERS", answers.c_str(), 1);
    dialog_answers_reload();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(app_startup());
    const std::string shown = testing::internal::GetCapturedStderr();
    // Loaded twice (emphasis and button), named twice, and no box.
    const std::string line = "Font not loaded: " + home + "Data/Fonts/noto_bold.ttf\n";
    // The first and last places of the line differ only if it occurs at least twice. With one
    // occurrence both searches give the same place, and with none both give npos, so either case
    // fails.
    EXPECT_NE(shown.find(line), shown.rfind(line));
    EXPECT_EQ(shown.find("[message]"), std::string::npos) << shown;
    // The handle of a font that did not load can still be set and measures every text as 0 wide;
    // the other fonts are unaffected.
    draw_set_font(record.font_emphasis);
    EXPECT_EQ(string_width("Kelvora"), 0);
    draw_set_font(record.font_value);
    EXPECT_GT(string_width("Kelvora"), 0);
}

// Every font in the three themes, for a person to look at.
TEST_F(WindowStartup, WritesAPictureOfTheFontsInTheThemes) {
    // The theme handles are read into themes[] further down, so the theme records must exist by
    // then.
    app_startup_themes();
    app_startup_fonts();
    const InterfaceState& ui = record;
    struct Row {
        int font;
        const char* name;
    } rows[] = {{ui.font_heading, "Heading: Kelvora models"},
                {ui.font_subheading, "Subheading: Element editor"},
                {ui.font_emphasis, "Emphasis: Position X Y Z"},
                {ui.font_label, "Label: Bend around X"},
                {ui.font_value, "Value: 12.5 \u00b0 Ærøskøbing \u0160\u010d\u0416\u03a9"},
                {ui.font_caption, "Caption: 512 x 512 pixels"},
                {ui.font_button, "Button: New model"},
                {ui.font_startup, "Startup: No recent models"}};
    // One column of 320 for each of the three themes, which makes a surface of 960 by 360.
    const int column = 320, height = 360;
    const int surface = surface_create(column * 3, height);
    ASSERT_TRUE(surface_set_target(surface));
    gpu_set_blendenable(true);
    gpu_set_blendmode(bm_normal);
    gpu_program_set(0);
    const int themes[] = {theme_light, theme_dark, theme_darker};
    for (int t = 0; t < 3; ++t) {
        record.setting_theme = themes[t];
        record.setting_accent = 6;
        // Turns the chosen theme and accent into the c_ and a_ values that the drawing below
        // reads. It has to run after each change of a setting, or the old palette is drawn.
        interface_update();
        const double x = t * column;
        draw_box(x, 0, column, height, false, c_background, 1);
        draw_box(x, 0, column, 40, false, c_background_secondary, 1);
        double y = 12;
        for (const Row& r : rows) {
            draw_set_font(r.font);
            draw_set_colour(c_text_main);
            draw_set_alpha(a_text_main);
            draw_text(x + 12, y, r.name);
            // Each row moves down by its own text height plus 10, so the swatches follow the last
            // row whatever the fonts measure.
            y += string_height(r.name) + 10;
        }
        draw_set_alpha(1);
        // Accents 0 to 8 as squares 28 wide, 32 apart. The last starts at 12 + 8 * 32 = 268 and
        // ends at 296, inside the column of 320.
        for (int i = 0; i < 9; ++i) {
            record.setting_accent = i;
            interface_update();
            draw_box(x + 12 + i * 32, y, 28, 28, false, c_accent, 1);
        }
        record.setting_accent = 6;
        interface_update();
        draw_box(x + 12, y + 40, 140, 28, false, c_accent, 1);
        draw_set_font(ui.font_button);
        draw_set_colour(c_button_text);
        draw_set_alpha(a_button_text);
        // The text is anchored at the middle of the button: 12 + 140 / 2 = 82 across and 40 + 28 /
        // 2 = 54 down.
        draw_set_halign(fa_center);
        draw_set_valign(fa_middle);
        draw_text(x + 82, y + 54, "New model");
        draw_set_colour(c_text_secondary);
        draw_set_alpha(a_text_secondary);
        draw_set_halign(fa_right);
        draw_set_valign(fa_bottom);
        draw_text(x + column - 12, height - 8, "Secondary, right and bottom");
        // Back to left and top, because the rows of the next column are placed by their upper left
        // corner.
        draw_set_halign(fa_left);
        draw_set_valign(fa_top);
        draw_set_alpha(1);
    }
    surface_reset_target();
    Image shown;
    ASSERT_TRUE(surface_read(surface, shown));
    EXPECT_TRUE(matches_reference(shown, "fonts_and_themes"));
    // The light theme's secondary background and the dark theme's background.
    EXPECT_EQ(surface_getpixel(surface, 2, 2), 0xE6E6E6);
    // Colours keep blue in the high byte, so this is red 2B, green 37, blue 3D. The point (322,
    // 358) lies left of the text, which starts 12 into the column, so only the background covers
    // it.
    EXPECT_EQ(surface_getpixel(surface, column + 2, height - 2), 0x3D372B);
    surface_free(surface);
}
