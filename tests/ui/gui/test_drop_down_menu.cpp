/*
 * Drives the drop-down menu frame by frame with a simulated mouse and checks where its rows stand,
 * what a choice runs and how the menu closes. Each test opens a list through `open`, lets frames
 * pass with `run`, and clicks with `release_at`. The results are read from the shared `record`,
 * from `menu_runs`, which collects the calls made to `stand_in`, and from the text lines that
 * `traced` returns for a draw. Animation advances by frames drawn, so the frame counts in the
 * tests are part of what they check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/frame_clock.h"
#include "model/texture_record.h"
#include "runtime/files.h"
#include "runtime/input.h"
#include "runtime/records.h"
#include "ui/lists/list.h"
#include "ui/lists/list_item_draw.h"
#include "ui/lists/menu.h"
#include "ui/widgets/scrollbar.h"
#include "ui/gui/menu_fixture.h"

namespace {

constexpr double menu_bx = 100, bw = 200, bh = 28;

struct DropDown : MenuTest {
    std::vector<int> textures;  // the 29 textures of a 30-row list, in row order
    // Opens the list under a button whose box is at (bx, y), in the frame of the click on it.
    void open(const std::string& name, double y, const Value& value) {
        // The menu is opened and drawn within one frame, so this draw already counts as the first
        // frame of the opening animation.
        frame([&] {
            menu_open(name, 0, menu_bx, y, bw, bh, value, stand_in);
            menu_draw();
        });
    }
    void run(int frames = 1) {
        for (int i = 0; i < frames; ++i) frame([] { menu_draw(); });
    }
    // 29 textures: with the inherit row, "elementeditortexture" has 30 rows.
    void thirty_rows() {
        // Inserting at the front puts the newest texture first, which is the order of the rows.
        // The inherit row is row 0, so `textures[i]` is row i + 1: `textures[19]` is named "row20"
        // and stands at row 20.
        for (int i = 0; i < 29; ++i) textures.insert(textures.begin(), instance_create(obj_texture));
        for (int i = 0; i < 29; ++i) rec<Texture>(textures[std::size_t(i)])->filename = "row" + std::to_string(i + 1);
    }
    Scrollbar& scroll() { return *rec<Scrollbar>(record.menu_scroll); }
    void release_at(double x, double y) {
        // Move, press and release each get a frame of their own, so the menu sees the pointer in
        // place before the button changes. A call therefore also advances any animation by three
        // frames.
        mouse_at(x, y);
        run();
        mouse_down();
        run();
        mouse_up();
        run();
    }
};

}  // namespace

TEST_F(DropDown, ThreeRowsOpenDownwardWithoutABar) {
    open("elementeditorwindaxis", 100, 1);
    EXPECT_EQ(record.window_busy, "menu");
    EXPECT_EQ(record.window_focus, std::to_string(record.menu_scroll));
    EXPECT_EQ(record.menu_flip, 0);
    run(12);
    EXPECT_EQ(record.menu_ani_type, "");
    // A line holds text, x, y, width and height, split by tabs. The first row starts at the
    // button's bottom, 100 + 28 = 128, and each further row 28 lower.
    const std::vector<std::string> lines = traced([] { menu_draw(); });
    // Rows of language keys trace under their keys.
    const std::vector<std::string> rows{"elementeditorwindaxisnone\t100\t128\t200\t28",
                                        "elementeditorwindaxisall\t100\t156\t200\t28",
                                        "elementeditorwindaxisy\t100\t184\t200\t28"};
    EXPECT_EQ(lines, rows);
    EXPECT_EQ(record.content_height, 84);
    EXPECT_EQ(scroll().needed, 0);
    EXPECT_EQ(record.window_busy, "menu");
}

TEST_F(DropDown, OpensUpwardWithLessThanFourRowsOfRoomBelow) {
    // The box's top is at 261, which leaves 400 - 261 - 28 = 111 pixels below it, one short of
    // four rows (4 x 28 = 112).
    open("elementeditorwindaxis", 400 - 28 - 111, 1);
    EXPECT_EQ(record.menu_flip, 1);
    run(13);
    const std::vector<std::string> lines = traced([] { menu_draw(); });
    ASSERT_EQ(lines.size(), 3u);
    // Rows keep their order when opened upward: three rows take 84 pixels, so the first is at 261
    // - 84 = 177.
    EXPECT_EQ(lines[0], "elementeditorwindaxisnone\t100\t177\t200\t28");  // the bottom row touches the button's top
    open("elementeditorwindaxis", 400 - 28 - 112, 1);
    EXPECT_EQ(record.menu_flip, 0);
}

TEST_F(DropDown, TheCurrentValueIsTheMiddleRowShown) {
    thirty_rows();
    open("elementeditortexture", 40, textures[19]);  // row 20
    // Below the box there are 400 - 40 - 28 = 332 pixels; 90 percent of that is 298.8, which holds
    // ten whole rows.
    EXPECT_EQ(record.menu_show_amount, 10);
    // Half of the ten rows shown go above the current one, so the first row in view is 20 - 5 =
    // 15.
    EXPECT_EQ(scroll().value, 15 * 28);
    run(13);
    const std::vector<std::string> lines = traced([] { menu_draw(); });
    ASSERT_EQ(lines.size(), 11u);  // ten rows and the bar
    // The row is 12 pixels narrower than the button, the width left to the bar.
    EXPECT_EQ(lines[1], "row15\t100\t68\t188\t28");
    EXPECT_EQ(scroll().needed, 1);
}

TEST_F(DropDown, AChoiceRunsOnceHoldsThenCloses) {
    struct Case {
        double delta;
        int held, closed;  // frames after the choice: still whole, gone
    };
    for (const Case c : {Case{1, 12, 25}, Case{2, 6, 13}}) {
        SCOPED_TRACE(c.delta);
        menu_runs.clear();
        const int lists = instance_number(obj_list);
        open("elementeditorwindaxis", 100, 0);
        run(13);
        // Changed only after the menu is fully open, so that just the hold and the closing run at
        // the case's speed.
        delta = c.delta;
        // The second row covers y 156 to 184, so 170 falls on it.
        release_at(150, 170);  // "All axes"
        EXPECT_EQ(menu_runs, (std::vector<std::vector<Value>>{{2}}));
        EXPECT_EQ(record.menu_value, Value(2));
        EXPECT_EQ(record.window_busy, "");
        EXPECT_FALSE(record.mouse_left_released);  // the release is used
        mouse_at(-100, -100);
        run(c.held);
        EXPECT_EQ(record.content_height, 84);
        run();
        EXPECT_LT(record.content_height, 84);
        // One frame of shrinking has passed and the last is left for the next call: with delta 1,
        // 12 + 1 + 11 + 1 = 25.
        run(c.closed - c.held - 2);
        EXPECT_EQ(record.menu_name, "elementeditorwindaxis");
        run();
        EXPECT_EQ(record.menu_name, "");
        EXPECT_EQ(instance_number(obj_list), lists);
        EXPECT_EQ(menu_runs.size(), 1u);
        delta = 1;
    }
}

// The catalogue gives drop-down rows no script; a row that had one runs it instead.
TEST_F(DropDown, ARowWithAScriptOfItsOwnRunsItInsteadOfTheMenus) {
    open("elementeditorwindaxis", 100, 0);
    run(13);
    std::vector<std::vector<Value>> own;
    static std::vector<std::vector<Value>>* own_runs = &own;
    // Rows count from 0, so this is the row that the click at y 170 hits.
    list_row(record.menu_list, 1)->script = script_add("test_menu_row_own", [](const ScriptArgs& a) {
        own_runs->emplace_back(a.values, a.values + a.count);
        return Value();
    });
    release_at(150, 170);
    EXPECT_EQ(own, (std::vector<std::vector<Value>>{{2}}));
    EXPECT_TRUE(menu_runs.empty());
    EXPECT_EQ(record.menu_value, Value(2));
    EXPECT_EQ(record.menu_ani_type, "hide");
}

TEST_F(DropDown, AReleaseOutsideClosesAndReachesNothingBeneath) {
    list_edit = new_list();
    const int beneath = list_add_item("Beneath", 9, "", noone, noone, noone, stand_in);
    open("elementeditorwindaxis", 100, 0);
    run(13);
    // The item is drawn before the menu, so it gets its turn at the mouse first. It carries the
    // same script as the menu, so a click reaching it would show in `menu_runs`.
    const auto both = [&] {
        draw_list_item(beneath, 0, 300, 400, 28);
        menu_draw();
    };
    mouse_at(50, 310);
    frame(both);
    mouse_down();
    frame(both);
    mouse_up();
    frame(both);
    EXPECT_TRUE(menu_runs.empty());
    EXPECT_EQ(record.menu_ani_type, "hide");
    // The release only starts the closing; the menu is still at its full size in that frame.
    EXPECT_EQ(record.menu_ani, 1);
}

TEST_F(DropDown, TheBarStripKeepsItOpenAndTheWheelMovesFourRows) {
    thirty_rows();
    open("elementeditortexture", 40, noone);
    run(13);
    mouse_at(menu_bx + bw - 4, 200);  // on the strip, below the thumb
    run();
    const double before = scroll().value_goal;
    input_mouse_wheel(-1);  // one notch towards the user
    run();
    // The goal is compared because it takes the whole step at once: 4 x 28 = 112 pixels.
    EXPECT_EQ(scroll().value_goal, before + 4 * 28);
    // This is x 289, one pixel inside the strip that starts at 288, and 4 pixels below the top of
    // the list at 68.
    mouse_at(menu_bx + bw - 11, 72);  // on the strip, above the thumb's track
    run();
    mouse_down();
    run();
    mouse_up();
    run();
    EXPECT_EQ(record.menu_ani_type, "");
    EXPECT_TRUE(menu_runs.empty());
}

TEST_F(DropDown, ReopeningDropsTheOldList) {
    const int lists = instance_number(obj_list);
    open("elementeditorwindaxis", 100, 0);
    run(13);
    release_at(-50, -50);
    ASSERT_EQ(record.menu_ani_type, "hide");
    // Kept because `record.menu_list` names the new list after the next opening, which comes while
    // this one is still closing.
    const int closing = record.menu_list;
    open("elementeditorbendpart", 100, 0);
    EXPECT_FALSE(instance_exists(closing));
    EXPECT_EQ(record.menu_amount, 6);
    EXPECT_EQ(instance_number(obj_list), lists + 1);
    release_at(-50, -50);
    // Without a choice there is no hold, so 13 frames are enough here, against 25 after a choice.
    run(13);
    EXPECT_EQ(record.menu_name, "");
    EXPECT_EQ(instance_number(obj_list), lists);
}

// A value that no row holds leaves the shared scroll at the top, even after a longer list.
TEST_F(DropDown, ANewListWithoutItsValueStartsAtItsFirstRow) {
    thirty_rows();
    // The last row, so that the scroll is well away from the top before the short list opens.
    open("elementeditortexture", 40, textures[28]);
    run(13);
    EXPECT_GT(scroll().value, 0);
    release_at(-50, -50);
    run(13);
    open("elementeditorwindaxis", 40, 7);
    EXPECT_EQ(scroll().value, 0);
    run(13);
    const std::vector<std::string> lines = traced([] { menu_draw(); });
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("elementeditorwindaxisnone\t"));
}

TEST_F(DropDown, TheLanguageDropDownListsTheLanguageFiles) {
    const std::string saved = working_directory;
    // Paths are made by plain concatenation, so this folder must end with a separator. The
    // variable is global and is put back at the end for the tests that follow.
    working_directory = test_temp_folder();
    std::filesystem::create_directories(working_directory + "Data/Languages");
    for (const char* file : {"english.kvlanguage", "svenska.kvlanguage"})
        std::ofstream(working_directory + "Data/Languages/" + file) << "{}";
    open("settingslanguage", 100, "english.kvlanguage");
    run(13);
    const std::vector<std::string> lines = traced([] { menu_draw(); });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("english.kvlanguage\t"));
    EXPECT_TRUE(lines[1].starts_with("svenska.kvlanguage\t"));
    // The second row starts at 156, so 160 picks the Swedish file; its script receives the file
    // name as the value.
    release_at(150, 160);
    EXPECT_EQ(menu_runs, (std::vector<std::vector<Value>>{{"svenska.kvlanguage"}}));
    working_directory = saved;
}
