// The key control: capturing a shortcut, what is stored for Shift, Control, Alt and Enter,
// cancelling, and a row without a Control flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/input.h"
#include "settings/theme_colors.h"
#include "support/reference_pictures.h"
#include "ui/gui/widget_test.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/key_control.h"

namespace {

struct KeyControl : WidgetTest {
    void SetUp() override {
        WidgetTest::SetUp();
        record.dx = 20;
        record.dw = 300;
    }
    void row(double key, double control) { draw_keycontrol("settingskeysave", 20, 40, 300, key, control, 83, 1, script); }
    // The frame's keys go down (and stay down until released).
    void keys(std::initializer_list<int> down, double control = 1) {
        for (int k : down) key_down(k);
        frame([&] { row(83, control); });
    }
    void release(std::initializer_list<int> up) {
        for (int k : up) key_up(k);
    }
};

}  // namespace

TEST_F(KeyControl, TheEditButtonStartsACaptureThatTakesTheNextKey) {
    // The edit button sits at the row's right end: clicking it starts the capture.
    EXPECT_FALSE(click(20 + 300 - 20 + 12, 54, [&] {
        row(83, 1);
        return false;
    }));
    EXPECT_EQ(record.window_busy, "settingskeysave");
    struct Case {
        const char* what;
        std::vector<int> first, second;  // keys going down in two frames
        std::vector<Value> stored;       // what the script got; empty: still capturing
    } cases[] = {
        {"Ctrl held, then S", {vk_lcontrol}, {'S'}, {83.0, true}},
        {"Ctrl and S in one frame", {}, {vk_lcontrol, 'S'}, {83.0, true}},
        {"S and Ctrl in one frame", {}, {'S', vk_rcontrol}, {83.0, true}},
        {"right Shift is stored as right Shift", {}, {vk_rshift}, {161.0, false}},
        {"Alt is stored by its side", {}, {vk_ralt}, {165.0, false}},
        {"Ctrl alone: nothing", {}, {vk_rcontrol}, {}},
        {"Enter keeps its code", {}, {vk_enter}, {13.0, false}},
        {"a key without a code: nothing", {}, {0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runs.clear();
        record.window_busy = "settingskeysave";
        for (int k : c.first) key_down(k);
        frame([&] { row(83, 1); });
        for (int k : c.second) key_down(k);
        frame([&] { row(83, 1); });
        if (c.stored.empty()) {
            EXPECT_TRUE(runs.empty());
            EXPECT_EQ(record.window_busy, "settingskeysave");
        } else {
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(runs[0], c.stored);
            EXPECT_EQ(record.window_busy, "");
            // The key is cleared, so nothing after the capture sees it.
            EXPECT_FALSE(keyboard_check(c.stored[0].real()));
        }
        for (int k : c.first) key_up(k);
        for (int k : c.second) key_up(k);
        frame([] {});
    }
}

TEST_F(KeyControl, ACameraRowPassesTheKeyAlone) {
    record.window_busy = "settingskeysave";
    key_down(vk_lcontrol);
    frame([&] { row(87, noone); });
    key_down('W');
    frame([&] { row(87, noone); });
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], std::vector<Value>{87.0});
}

TEST_F(KeyControl, EscapeOrALeftPressCancels) {
    record.window_busy = "settingskeysave";
    key_down(vk_escape);
    frame([&] { row(83, 1); });
    EXPECT_EQ(record.window_busy, "");
    key_up(vk_escape);

    // A press anywhere ends it and is hidden from every later control.
    record.window_busy = "settingskeysave";
    mouse_at(390, 290);
    mouse_down();
    bool later_saw_press = true;
    frame([&] {
        row(83, 1);
        later_saw_press = record.mouse_left_pressed;
    });
    EXPECT_EQ(record.window_busy, "");
    EXPECT_FALSE(later_saw_press);
    EXPECT_TRUE(runs.empty());
}

TEST_F(KeyControl, LooksMatchTheirPictures) {
    struct Look {
        const char* name;
        double mx;
        bool capturing;
    } looks[] = {{"rest", 390, false}, {"hover", 100, false}, {"capturing", 390, true}};
    PictureSheet sheet(3);  // a row per theme
    for (const bool dark : {false, true}) {
        record.setting_theme = dark ? theme_dark : theme_light;
        interface_update_call();
        for (const Look& l : looks) {
            mouse_at(l.mx, 54);
            record.window_busy = l.capturing ? "settingskeysave" : "";
            if (l.capturing) key_down(vk_lcontrol);
            settle([&] {
                row(83, 1);
                draw_keycontrol("settingskeyforward", 20, 72, 300, 87, noone, 87, 0, script);
            });
            sheet.add(image_crop(pixels(), 14, 36, 316, 68));
            key_up(vk_lcontrol);
            record.window_busy.clear();
        }
    }
    EXPECT_TRUE(matches_reference(sheet.image(), "key_controls"));
}
