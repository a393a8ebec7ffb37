// The start screen: its two layouts, the list's height, narrow and low windows, the theme's
// header frames, a click held back by last frame's overlay, and pictures.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/texts.h"
#include "interface/start_screen.h"
#include "interface/startup_images.h"
#include "interface/themes.h"
#include "runtime/containers.h"
#include "runtime/control_trace.h"
#include "runtime/data_images.h"
#include "runtime/files.h"
#include "runtime/scripts.h"
#include "runtime/sprites.h"
#include "settings/recent_models.h"
#include "settings/theme_colors.h"
#include "support/control_fixture.h"
#include "support/reference_pictures.h"
#include "support/test_support.h"
#include "ui/widgets/scrollbar.h"
#include "util/strings.h"

namespace {

using Box = std::vector<double>;

// Fixture for the start screen on a 1280 x 800 surface. A test fills the recent lists or leaves
// them empty, draws with window_draw_startup, then checks traced boxes, pixels or fields of the
// record. The size is set in the constructor because SetUp reads it, which lets a derived fixture
// choose another.
struct StartScreen : ControlTest {
    StartScreen() {
        width = 1280;
        height = 800;
    }
    void SetUp() override {
        ControlTest::SetUp();
        startup_images_startup();
        resize(width, height);
        record.recent_list = ds_list_create();
        record.recent_list_display = ds_list_create();
        record.recent_scrollbar = instance_new<Scrollbar>()->id;
        record.recent_list_amount = 0;
    }
    void TearDown() override {
        control_trace_set_file("");
        ds_list_destroy(record.recent_list);
        ds_list_destroy(record.recent_list_display);
        ControlTest::TearDown();
    }
    // Changes only the window size held in the record; the fixture's own width and height stay as
    // they were.
    void resize(int w, int h) {
        record.window_width = w;
        record.window_height = h;
    }
    // Appends n models to both lists but sets the amount to n, so the lists must be emptied before
    // a second call or the amount no longer matches them.
    void recent(int n) {
        for (int i = 0; i < n; ++i) {
            Recent* r = instance_new<Recent>();
            r->filename = "/home/user/models/robot" + std::to_string(i) + ".ormodel";
            r->last_opened = 45000.5 + i;  // midday: the same date in every time zone
            ds_list_add(record.recent_list, r->id);
            ds_list_add(record.recent_list_display, r->id);
        }
        record.recent_list_amount = n;
    }
    // The traced boxes of one frame, by name.
    std::map<std::string, Box> frame_boxes() {
        // Each trace line is a name followed by numbers, separated by tabs. The whole frame is
        // drawn and traced before parsing starts.
        const std::string text = trace_controls([&] { frame([] { window_draw_startup(); }); });
        std::map<std::string, Box> boxes;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string name, value;
            std::getline(fields, name, '\t');
            Box box;
            while (std::getline(fields, value, '\t')) box.push_back(std::stod(value));
            // emplace keeps the first box when a name is traced twice. A name that was not traced
            // reads as an empty Box through operator[], so a comparison with it fails instead of
            // crashing.
            boxes.emplace(name, box);
        }
        return boxes;
    }
    // Expected widths of the new-model button, a(), and the browse button, b(): the label in the
    // button font plus 56. They are measured, so the tests hold for any text or font.
    double a() const { return string_width_font(text_get("startupnewmodel"), record.font_button) + 56; }
    double b() const { return string_width_font(text_get("startupbrowse"), record.font_button) + 56; }
};

}  // namespace

TEST_F(StartScreen, WithoutRecentModelsTheButtonsAreCentredUnderTheNote) {
    auto boxes = frame_boxes();
    // The group is browse, a gap of 24, new model, and the 24 wide options button joined to it.
    // With b() = 120 and a() = 150 it is 318 wide, so it starts at 640 - 159 = 481 and ends at
    // 799.
    const double left = std::nearbyint(640 - (b() + 24 + a() + 24) / 2);
    EXPECT_EQ(boxes["startupbrowse"], (Box{left, 288, b(), 36}));
    EXPECT_EQ(boxes["startupnewmodel"], (Box{left + b() + 24, 288, a(), 36}));
    EXPECT_EQ(boxes["startupnewmodeloptions"], (Box{left + b() + 24 + a(), 288, 24, 36}));
    EXPECT_EQ(boxes.count("startuprecentmodels"), 0u);
    EXPECT_EQ(boxes.count("startupversion"), 1u);
    // The illustration's top is at snap(192 + 608 / 1.75, 2) = 540 under the middle.
    const int image = data_image(image_startup_empty);
    ASSERT_LT(sprite_get_height(image) / 1.75, 210);
    EXPECT_NE(colour_at(640, 540 + sprite_get_height(image) - 10), c_background);
    EXPECT_TRUE(picture_matches("start_screen_empty"));
}

TEST_F(StartScreen, WithRecentModelsTheButtonsMeetTheListsRightEdge) {
    // The expected height is a fixed 28 plus 44 a row. Three models need 132; twenty stop at eight
    // rows, 352, even where the window has room for more. In a window 500 high the rows get 500 -
    // 312 = 188, and at 200 the difference is negative and counts as 0.
    struct Case {
        int models;
        int w, h;
        double list_h;
    } cases[] = {
        {3, 1280, 800, 28 + 132},
        {20, 1280, 800, 28 + 352},
        {3, 1000, 800, 28 + 132},
        {20, 1280, 500, 28 + 500 - 312},
        {3, 1280, 200, 28},  // lower than the list's top: the rows get nothing, never less
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.models) + " models, " + std::to_string(c.w) + " x " + std::to_string(c.h));
        // recent() appends, so the models of the previous case have to go first.
        ds_list_clear(record.recent_list);
        ds_list_clear(record.recent_list_display);
        recent(c.models);
        resize(c.w, c.h);
        auto boxes = frame_boxes();
        // The content keeps 24 free on each side and is at most 996 wide. At 1280 it is 996 wide
        // with its right edge at 640 + 498 = 1138; at 1000 it is 952 wide and ends at 976.
        const double dw = std::min(c.w - 48.0, 996.0), right = c.w / 2.0 + dw / 2;
        if (c.h > 276) {  // a lower window leaves the buttons out of the screen
            EXPECT_EQ(boxes["startupnewmodeloptions"], (Box{right - 24, 240, 24, 36}));
            EXPECT_EQ(boxes["startupnewmodel"], (Box{right - 24 - a(), 240, a(), 36}));
            // Placed from the right edge leftwards, with a gap of 12 here where the empty layout
            // has 24.
            EXPECT_EQ(boxes["startupbrowse"], (Box{right - 24 - a() - 12 - b(), 240, b(), 36}));
        }
        EXPECT_EQ(boxes["startuprecentmodels"], (Box{c.w / 2.0 - dw / 2, 312, dw, c.list_h}));
    }
    // The last case left a window 200 high, so the lists and the size are set afresh for the
    // picture.
    ds_list_clear(record.recent_list);
    ds_list_clear(record.recent_list_display);
    recent(3);
    resize(1280, 800);
    frame([] { window_draw_startup(); });
    // Cut at 330, above the first row at 312 + 28 = 340, so the picture holds the buttons and the
    // list's top but no model rows.
    EXPECT_TRUE(picture_matches("start_screen_recent", 0, 0, 1280, 330));
}

TEST_F(StartScreen, TheHeaderDecorationsFollowTheTheme) {
    PictureSheet sheet(1);
    for (int theme : {theme_light, theme_dark}) {
        record.setting_theme = theme;
        interface_update();
        frame([] { window_draw_startup(); });
        sheet.add(image_crop(pixels(), 0, 0, 1280, 330));
    }
    EXPECT_TRUE(matches_reference(sheet.image(), "start_screen_themes"));
    // The two frames differ, and the right decoration mirrors the left.
    const std::vector<Image> left = startup_image_frames(image_header_left);
    const std::vector<Image> right = startup_image_frames(image_header_right);
    ASSERT_EQ(left.size(), 2u);
    ASSERT_EQ(right.size(), 2u);
    EXPECT_NE(left[0].pixels, left[1].pixels);
    EXPECT_EQ(left[0].height, 192);
    // Byte offset of pixel row 30, at four bytes a pixel. Adding 3 picks the alpha, which is
    // compared at column 40 on the left and at the mirrored column, width - 1 - 40, on the right.
    const std::size_t row = std::size_t(left[0].width) * 4 * 30;
    EXPECT_EQ(left[0].pixels[row + 40 * 4 + 3], right[0].pixels[row + (left[0].width - 1 - 40) * 4 + 3]);
}

// The recent list ends in whole rows above the notifications shown over it, which never rise
// above its second row (start_screen_snackbar_ceiling).
TEST_F(StartScreen, TheRecentListEndsAboveTheNotifications) {
    recent(20);
    resize(800, 600);
    // The rows start at 340 and stop 26 above the notifications. For a top of 520 that leaves 520
    // - 26 - 340 = 154, which holds three whole rows of 44. A top of 600 is the window's own
    // bottom and counts as none shown, so the height is not cut to whole rows.
    struct Case {
        double snackbar_top;
        double list_h;
    } cases[] = {
        {1e9, 28 + 600 - 312},  // none shown
        {600, 28 + 600 - 312},
        {474, 28 + 2 * 44},     // one 100 high: its top less 26 leaves two rows
        {520, 28 + 3 * 44},
    };
    for (const Case& c : cases) {
        record.snackbar_top = c.snackbar_top;
        EXPECT_EQ(frame_boxes()["startuprecentmodels"], (Box{24, 312, 752, c.list_h})) << c.snackbar_top;
    }
    record.snackbar_top = 1e9;
    // The ceiling leaves room for at most two rows: 340 + 88 + 26 = 454 with twenty models, 410
    // with one. Without models it lies 26 below the buttons, at 350.
    EXPECT_EQ(start_screen_snackbar_ceiling(600, 20), 340 + 2 * 44 + 26);
    EXPECT_EQ(start_screen_snackbar_ceiling(600, 1), 340 + 44 + 26);
    EXPECT_EQ(start_screen_snackbar_ceiling(600, 0), 288 + 36 + 26);
    // The 454 that two rows would need is more than this window's height, so the result is held to
    // 300.
    EXPECT_EQ(start_screen_snackbar_ceiling(300, 20), 300);
}

TEST_F(StartScreen, LastFramesOverlaysHoldTheMouseBack) {
    mouse_at(640, 300);
    frame([] { window_draw_startup(); });
    EXPECT_TRUE(record.content_mouseon);
    // The frame before showed that the content has the mouse when no flag is set. Each flag is
    // then set by hand and cleared again, so every overlay is tested alone.
    for (bool* flag : {&record.popup_mouseon, &record.snackbar_mouseon, &record.context_menu_mouseon}) {
        *flag = true;
        frame([] { window_draw_startup(); });
        EXPECT_FALSE(record.content_mouseon);
        *flag = false;
    }
}

namespace {

// This constructor runs after the base one and before SetUp, so its size is the one SetUp passes
// to resize.
struct LowStartScreen : StartScreen {
    LowStartScreen() {
        width = 1000;
        height = 200;
    }
};

}  // namespace

TEST_F(LowStartScreen, DrawsInAWindowLowerThanTheList) {
    // Only the header fits, with or without models to list.
    recent(20);
    frame([] { window_draw_startup(); });
    EXPECT_TRUE(picture_matches("start_screen_1000x200"));
    // Kept as a copy to compare with the frame drawn without models, which must match it in every
    // pixel.
    const Image with_models = pixels();
    resize(1000, 200);
    ds_list_clear(record.recent_list);
    ds_list_clear(record.recent_list_display);
    // Emptying the lists does not change the amount, which is stored separately.
    record.recent_list_amount = 0;
    frame([] { window_draw_startup(); });
    EXPECT_EQ(pixels().pixels, with_models.pixels);
}
