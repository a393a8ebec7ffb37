// The recent-model rows: what shows in each form, scrolling, the buttons on a row, and a click
// that opens a model.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model/model_files.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/records.h"
#include "settings/model_state.h"
#include "settings/recent_models.h"
#include "settings/theme_colors.h"
#include "support/reference_pictures.h"
#include "ui/gui/widget_test.h"
#include "ui/widgets/scrollbar.h"
#include "ui/widgets/recent_rows.h"

namespace {

struct RecentRows : WidgetTest {
    // What the recent actions were run with, by name.
    static inline std::vector<std::string> actions;
    static Value pin(const ScriptArgs& a) {
        actions.push_back("pin " + std::to_string(a[0].id()));
        return 0;
    }
    static Value remove(const ScriptArgs& a) {
        actions.push_back("remove " + std::to_string(a[0].id()));
        return 0;
    }
    void SetUp() override {
        width = 500;
        height = 400;
        WidgetTest::SetUp();
        script_add("action_recent_pin", pin);
        script_add("action_recent_remove", remove);
        actions.clear();
        record.recent_list = ds_list_create();
        record.recent_list_display = ds_list_create();
        record.recent_scrollbar = instance_new<Scrollbar>()->id;
    }
    void TearDown() override {
        ds_list_destroy(record.recent_list);
        ds_list_destroy(record.recent_list_display);
        WidgetTest::TearDown();
    }
    // Entries in stored order; the display order is the reverse.
    std::vector<int> entries(int n, const std::string& folder = "/models/") {
        std::vector<int> ids;
        for (int i = 0; i < n; ++i) {
            Recent* r = instance_new<Recent>();
            r->filename = folder + "model" + std::to_string(i) + ".ormodel";
            r->last_opened = -1;
            ids.push_back(r->id);
            ds_list_add(record.recent_list, r->id);
        }
        for (int i = n - 1; i >= 0; --i) ds_list_add(record.recent_list_display, ids[std::size_t(i)]);
        record.recent_list_amount = n;
        return ids;
    }
    // The names of the trace's lines, in order.
    static std::vector<std::string> names(const std::string& trace) {
        std::vector<std::string> out;
        std::istringstream in(trace);
        for (std::string line; std::getline(in, line);) out.push_back(line.substr(0, line.find('\t')));
        return out;
    }
    static std::string line_of(const std::string& trace, const std::string& name) {
        std::istringstream in(trace);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(name + "\t", 0) == 0) return line;
        return "";
    }
};

}  // namespace

TEST_F(RecentRows, TheSimpleFormListsTheStoredOrderAndOnlyWholeRows) {
    entries(4);
    const std::string trace = traced([&] { draw_recent(10, 10, 300, 44 * 3 + 43, "simple"); });
    EXPECT_EQ(names(trace), (std::vector<std::string>{"model0.ormodel", "model1.ormodel", "model2.ormodel"}));
    EXPECT_EQ(line_of(trace, "model1.ormodel"), "model1.ormodel\t10\t54\t300\t44");
}

// A file name holding line breaks shows on its row's one line, as the same name with spaces.
TEST_F(RecentRows, LineBreaksInAFileNameShowAsSpaces) {
    const auto ids = entries(2);
    rec<Recent>(ids[1])->filename = "/models/robot\narm\rpiece.ormodel";  // the first row shown
    rec<Recent>(ids[0])->filename = "/models/robot arm piece.ormodel";
    mouse_at(490, 390);
    frame([&] { draw_recent(10, 10, 300, 44 * 3, "simple"); });
    for (int y = 10; y < 54; ++y)
        for (int x = 10; x < 310; ++x) ASSERT_EQ(colour_at(x, y), colour_at(x, y + 44)) << x << ", " << y;
}

// A backslash is an ordinary character of a Linux file name: the row shows the whole name, in
// both forms, as the window title and the sort by name take it.
TEST_F(RecentRows, ARowShowsTheWholeNameOfAFileWithBackslashes) {
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"/models/mo\"del\\x.ormodel", "mo\"del\\x.ormodel"},
        {"/models/a\\b\\c.ormodel", "a\\b\\c.ormodel"},
        {"relative\\name.ormodel", "relative\\name.ormodel"},
        {"/models/plain.ormodel", "plain.ormodel"},
    };
    for (const auto& c : cases) {
        ds_list_clear(record.recent_list);
        ds_list_clear(record.recent_list_display);
        rec<Recent>(entries(1)[0])->filename = c.path;
        for (const char* form : {"simple", "list"}) {
            SCOPED_TRACE(std::string(c.path) + " " + form);
            EXPECT_EQ(names(traced([&] { draw_recent(10, 10, 400, 300, form); })).back(), c.shown);
        }
    }
    // What is drawn is the whole name too, not the part after the last backslash.
    ds_list_clear(record.recent_list);
    ds_list_clear(record.recent_list_display);
    const auto ids = entries(2);
    rec<Recent>(ids[1])->filename = "/models/mo\"del\\x.ormodel";  // the first row shown
    rec<Recent>(ids[0])->filename = "/models/x.ormodel";
    mouse_at(490, 390);
    frame([&] { draw_recent(10, 10, 300, 44 * 3, "simple"); });
    bool differ = false;
    for (int y = 10; y < 54 && !differ; ++y)
        for (int x = 10; x < 310 && !differ; ++x) differ = colour_at(x, y) != colour_at(x, y + 44);
    EXPECT_TRUE(differ);
}

TEST_F(RecentRows, TheListFormShowsPinnedPinsAndButtonsOnlyUnderTheMouse) {
    const auto ids = entries(3);
    rec<Recent>(ids[0])->pinned = true;
    std::string trace = traced([&] { draw_recent(10, 10, 400, 300, "list"); });
    // Header titles have no trace; the display order is the reverse of the stored one.
    EXPECT_EQ(names(trace), (std::vector<std::string>{"recentrecentsort", "model2.ormodel", "model1.ormodel",
                                                      "model0.ormodel", "recentpin/models/model0.ormodel"}));
    mouse_at(100, 10 + 28 + 20);
    trace = traced([&] { draw_recent(10, 10, 400, 300, "list"); });
    EXPECT_EQ(names(trace)[1], "model2.ormodel");
    EXPECT_EQ(names(trace)[2], "recentdelete");
    EXPECT_EQ(names(trace)[3], "recentpin/models/model2.ormodel");
}

TEST_F(RecentRows, AReleaseOverARowsButtonNeverOpensIt) {
    const auto ids = entries(2);
    const double row_y = 10 + 28;
    const double remove_x = 10 + 400 - 8 - 28, pin_x = remove_x - 28;
    const auto draw = [&] {
        draw_recent(10, 10, 400, 300, "list");
        return false;
    };
    click_from_elsewhere(remove_x + 14, row_y + 22, draw);
    click_from_elsewhere(pin_x + 14, row_y + 22, draw);
    EXPECT_EQ(actions, (std::vector<std::string>{"remove " + std::to_string(ids[1]), "pin " + std::to_string(ids[1])}));
    EXPECT_EQ(record.model_file, "");
}

TEST_F(RecentRows, AScrolledListStartsAtTheScrolledRowAndNarrows) {
    entries(20);
    rec<Scrollbar>(record.recent_scrollbar)->value = 44 * 3;
    rec<Scrollbar>(record.recent_scrollbar)->value_goal = 44 * 3;
    const std::string trace = traced([&] { draw_recent(10, 10, 400, 28 + 44 * 5, "list"); });
    const auto n = names(trace);
    // Display order runs from model19 down: the fourth shown first.
    ASSERT_GE(n.size(), 5u);
    EXPECT_EQ(line_of(trace, "model16.ormodel"), "model16.ormodel\t10\t38\t388\t44");
    EXPECT_EQ(line_of(trace, "model12.ormodel"), "model12.ormodel\t10\t214\t388\t44");
    EXPECT_EQ(line_of(trace, "model11.ormodel"), "");
    // Too low for the header: nothing at all.
    EXPECT_EQ(traced([&] { draw_recent(10, 10, 400, 27, "list"); }), "");
}

TEST_F(RecentRows, PinsAndRemovalsTakeEffectAtTheEndOfTheFrame) {
    const auto ids = entries(3);
    rec<Recent>(ids[1])->remove = true;
    record.recent_list_update = true;
    const std::string trace = traced([&] { draw_recent(10, 10, 400, 300, "simple"); });
    EXPECT_EQ(names(trace).size(), 3u);  // drawn from the lists as they were
    EXPECT_FALSE(record.recent_list_update);
    EXPECT_EQ(record.recent_list_amount, 2);
    EXPECT_FALSE(instance_exists(ids[1]));
}

TEST_F(RecentRows, ARowClickOpensItsModel) {
    const std::string folder = test_temp_folder();
    std::filesystem::copy_file(test_source_dir() + "tests/model/fixtures/written/empty.ormodel", folder + "model0.ormodel");
    entries(1, folder);
    EXPECT_FALSE(click_from_elsewhere(100, 10 + 28 + 22, [&] {
        draw_recent(10, 10, 400, 300, "list");
        return false;
    }));
    EXPECT_EQ(record.model_file, folder + "model0.ormodel");
}

// A model gone from its place: the click asks, and only a yes takes the entry off the list; no
// model is opened and nothing is asked about the open one.
TEST_F(RecentRows, ARowOfAGoneFileAsksToRemoveIt) {
    for (const char* reply : {"no", "yes"}) {
        SCOPED_TRACE(reply);
        actions.clear();
        const auto ids = entries(1, test_temp_folder() + "gone/");
        record.model_file = "/open/model.ormodel";
        record.model_changed = true;
        dialog_answers_queue({reply, "yes"});
        testing::internal::CaptureStderr();
        click_from_elsewhere(100, 10 + 28 + 22, [&] {
            draw_recent(10, 10, 400, 300, "list");
            return false;
        });
        const std::string boxes = testing::internal::GetCapturedStderr();
        dialog_answers_forget();
        EXPECT_NE(boxes.find("model0.ormodel"), std::string::npos) << boxes;
        EXPECT_EQ(boxes.find("before opening"), std::string::npos) << boxes;
        EXPECT_EQ(record.model_file, "/open/model.ormodel");
        EXPECT_EQ(actions, reply == std::string("yes") ? std::vector<std::string>{"remove " + std::to_string(ids[0])}
                                                       : std::vector<std::string>{});
        ds_list_clear(record.recent_list);
        ds_list_clear(record.recent_list_display);
    }
}

// The date texts are kept between frames: they must follow the clock and a changed date.
TEST_F(RecentRows, TheDateInWordsFollowsTheClock) {
    const double now = 1.7e9;  // a whole minute
    clock_set_wall(now);
    const Recent& entry = *rec<Recent>(entries(1)[0]);
    const auto opened_ago = [&](double seconds) {
        rec<Recent>(entry.id)->last_opened = 25569.0 + (now - seconds) / 86400.0;
    };
    // The row, whose name stays the same.
    const auto date_pixels = [&] {
        frame([&] { draw_recent(10, 10, 400, 300, "list"); });
        std::vector<int> out;
        for (int y = 38; y < 82; ++y)
            for (int x = 10; x < 410; ++x) out.push_back(colour_at(x, y));
        return out;
    };
    opened_ago(150);
    const std::vector<int> two_minutes = date_pixels();
    opened_ago(90);
    const std::vector<int> one_minute = date_pixels();
    EXPECT_FALSE(one_minute == two_minutes);
    EXPECT_TRUE(date_pixels() == one_minute);
    clock_set_wall(now + 60);
    EXPECT_TRUE(date_pixels() == two_minutes);
    clock_set_wall(0);
}

TEST_F(RecentRows, LooksMatchTheirPictures) {
    const auto ids = entries(12);
    rec<Recent>(ids[9])->pinned = true;  // the third row shown
    rec<Recent>(ids[7])->filename = "/models/a model whose name is far too long for its column to hold.ormodel";
    PictureSheet sheet(2);
    for (const bool dark : {false, true}) {
        record.setting_theme = dark ? theme_dark : theme_light;
        interface_update_call();
        mouse_at(100, 10 + 28 + 44 + 20);
        settle([&] {
            draw_recent(10, 10, 480, 28 + 44 * 5, "list");
            draw_recent(10, 270, 300, 44 * 2, "simple");
        });
        sheet.add(image_crop(pixels(), 6, 6, 488, 356));
    }
    EXPECT_TRUE(matches_reference(sheet.image(), "recent_rows"));
}
