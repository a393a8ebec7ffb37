// The preview tab's categories: the scenery grid by the number of presets, the light meters'
// limits and steps, their value menu's reset and paste, the switches and size buttons running
// their actions, the export button centred, and a picture of the three categories open.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actions/action_scripts.h"
#include "bridge/window_state.h"
#include "interface/panel_startup.h"
#include "interface/tabs/tab_bodies.h"
#include "runtime/containers.h"
#include "settings/scenery.h"
#include "ui/gui/widget_test.h"
#include "ui/lists/context_menu.h"
#include "ui/textbox/textbox.h"

namespace {

struct PreviewTabTest : WidgetTest {
    PreviewTabTest() {
        width = 400;
        height = 640;
    }
    void SetUp() override {
        WidgetTest::SetUp();
        actions_scripts_register();
        record.window_width = width;
        record.window_height = height;
        app_startup_interface_context_menu();
        scenery_list = ds_list_create();
        auto& boxes = record.preview_tab.background;
        boxes.tbx_light_rotation = new_textbox_decimals();
        rec<Textbox>(boxes.tbx_light_rotation)->suffix = "°";
        boxes.tbx_light_range = new_textbox_decimals();
        record.setting_preview_light_rotation = 225;
        record.setting_preview_light_range = 200;
        record.setting_render_ssao = record.setting_render_shadows = record.setting_render_aa = true;
        record.setting_preview_export_size = 256;
        record.setting_preview_background = true;
    }
    void TearDown() override {
        context_menu_close();
        ds_list_destroy(record.context_menu_level);
        ds_list_destroy(scenery_list);
        scenery_list = -1;
        WidgetTest::TearDown();
    }
    // n presets "scenery0" ... in place of the list's.
    static void presets(int n) {
        for (int i = 0; i < ds_list_size(scenery_list); ++i) instance_destroy(ds_list_find_value(scenery_list, i).id());
        ds_list_clear(scenery_list);
        for (int i = 0; i < n; ++i) {
            Scenery& s = *rec<Scenery>(instance_create(obj_scenery));
            s.name = "scenery" + std::to_string(i);
            s.background_top = 0x402000 + i * 0x20;
            s.background_bottom = 0xF0E0D0;
            s.ambient_color = 0x404040;
            s.light_color = {double(0xFFFFFF), 0, 0};
            ds_list_add(scenery_list, s.id);
        }
    }
    // Runs a body from y; the height it took.
    double body(int script, double y = 10) {
        return run_tab_body(script, y, width);
    }
    // All three bodies one below the other, as the tab shows them open.
    void all() {
        body(script_tab_preview_background, 10);
        const double y = record.dy;
        body(script_tab_preview_render, y + 20);
        const double z = record.dy;
        body(script_tab_preview_export, z + 20);
    }
    // A press at (x, y), a move to (to_x, y) with the button held, the release there.
    void drag(double x, double y, double to_x, const std::function<void()>& draw) {
        mouse_at(x, y);
        mouse_down();
        frame(draw);
        mouse_at(to_x, y);
        frame(draw);
        mouse_up();
        frame(draw);
    }
    // A right click at (x, y), then a click on the value menu's entry traced under key; draw
    // runs with the open menu over it.
    void menu_entry(double x, double y, const std::string& key, const std::function<void()>& draw) {
        const auto with_menu = [&] {
            draw();
            context_menu_draw();
        };
        mouse_at(x, y);
        mouse_down(2);
        frame(with_menu);
        mouse_up(2);
        frame(with_menu);
        const TracedBox entry = traced_box(key, with_menu);
        ASSERT_GE(entry.x, 0) << key;
        click(entry.x + 10, entry.cy(), [&] { with_menu(); return false; });
        frame(with_menu);
    }
};

}  // namespace

TEST_F(PreviewTabTest, TheSceneryGridTakesLinesOfFiveAndTheMetersFollow) {
    const struct {
        int presets;
        double row;
    } cases[] = {{0, 22}, {5, 77}, {6, 132}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presets);
        presets(c.presets);
        double h = 0;
        frame([&] { h = body(script_tab_preview_background); });
        EXPECT_EQ(h, c.row + 8 + 2 * (48 + 8));
    }
    // The sixth swatch alone at the start of the second line, the fifth at the end of the first.
    const double w = std::floor((width - 24 - 28) / 5.0);
    const TracedBox sixth = traced_box("scenery5", [&] { body(script_tab_preview_background); });
    EXPECT_EQ(sixth.x, 12);
    EXPECT_EQ(sixth.y, 10 + 22 + 55);
    EXPECT_EQ(sixth.w, w);
    EXPECT_EQ(sixth.h, 48);
    const TracedBox fifth = traced_box("scenery4", [&] { body(script_tab_preview_background); });
    EXPECT_NEAR(fifth.x, 12 + 4 * ((width - 24 - 28) / 5.0 + 7), 1);
    EXPECT_EQ(fifth.y, 10 + 22);

    // A click on a swatch chooses its preset and takes its colours.
    const TracedBox second = traced_box("scenery1", [&] { body(script_tab_preview_background); });
    click(second.cx(), second.cy(), [&] { body(script_tab_preview_background); return false; });
    EXPECT_EQ(record.setting_preview_scenery, ds_list_find_value(scenery_list, 1).id());
    EXPECT_EQ(record.setting_preview_background_top, 0x402020);
    EXPECT_EQ(record.setting_preview_lights, 1);
}

TEST_F(PreviewTabTest, TheLightMetersKeepTheirLimitsAndSteps) {
    presets(0);
    const auto draw = [&] { body(script_tab_preview_background); };
    // No presets: the rotation meter from 10 + 30, the range meter 56 below; slider centres 33 down.
    const double rotation_y = 40 + 33, range_y = 96 + 33, track_x = 12 + 6, track_w = width - 24 - 54;
    drag(track_x + 20, rotation_y, width + 50, draw);
    EXPECT_EQ(record.setting_preview_light_rotation, 360);
    drag(track_x + 20, range_y, -50, draw);
    EXPECT_EQ(record.setting_preview_light_range, 100);
    for (double to : {0.3, 0.55, 0.81}) {
        drag(track_x + 2, range_y, track_x + track_w * to, draw);
        const double v = record.setting_preview_light_range;
        EXPECT_EQ(std::fmod(v, 10), 0) << v;
        EXPECT_NEAR(v, 100 + 400 * to, 10) << to;
    }
    EXPECT_EQ(record.history_amount, 0);
    EXPECT_FALSE(record.model_changed);
}

TEST_F(PreviewTabTest, TheLightMetersValueMenuResetsAndPastesWithinTheirLimits) {
    presets(0);
    const auto draw = [&] { body(script_tab_preview_background); };
    const double rotation_y = 40 + 33, range_y = 96 + 33, x = 12 + 40;
    record.setting_preview_light_rotation = 90;
    record.setting_preview_light_range = 450;
    menu_entry(x, rotation_y, "contextmenuvaluereset", draw);
    menu_entry(x, range_y, "contextmenuvaluereset", draw);
    EXPECT_EQ(record.setting_preview_light_rotation, 225);
    EXPECT_EQ(record.setting_preview_light_range, 200);

    const struct {
        double copied, rotation, range;
    } pastes[] = {{1e6, 360, 500}, {-5, 0, 100}};
    for (const auto& p : pastes) {
        record.context_menu_copy = p.copied;
        record.context_menu_copy_type = context_menu_type_number;
        menu_entry(x, rotation_y, "contextmenuvaluepaste", draw);
        menu_entry(x, range_y, "contextmenuvaluepaste", draw);
        EXPECT_EQ(record.setting_preview_light_rotation, p.rotation) << p.copied;
        EXPECT_EQ(record.setting_preview_light_range, p.range) << p.copied;
    }
    EXPECT_EQ(record.history_amount, 0);
}

TEST_F(PreviewTabTest, SwitchesAndSizeButtonsRunTheirActionsAndTheExportButtonIsCentred) {
    presets(7);
    for (const char* name : {"previewssao", "previewshadows", "previewaa"}) {
        const TracedBox b = traced_box(name, [&] { body(script_tab_preview_render); });
        ASSERT_GE(b.x, 0) << name;
        // The switch sits at the row's right end.
        click(b.x + b.w - 12, b.cy(), [&] { body(script_tab_preview_render); return false; });
    }
    EXPECT_FALSE(record.setting_render_ssao || record.setting_render_shadows || record.setting_render_aa);

    const auto draw = [&] { body(script_tab_preview_export); };
    double h = 0;
    frame([&] { h = body(script_tab_preview_export); });
    EXPECT_EQ(h, 56 + 8 + 28 + 8 + 28 + 8);
    for (double size : {512.0, 512.0, 1024.0, 256.0}) {
        const TracedBox b = traced_box("previewexportsize" + std::to_string(int(size)), draw);
        ASSERT_GE(b.x, 0) << size;
        click(b.cx(), b.cy(), [&] { draw(); return false; });
        EXPECT_EQ(record.setting_preview_export_size, size);
    }
    const TracedBox background = traced_box("previewincludebackground", draw);
    click(background.x + background.w - 12, background.cy(), [&] { draw(); return false; });
    EXPECT_FALSE(record.setting_preview_background);

    for (double w : {400.0, 300.0}) {
        width = int(w);
        const TracedBox button = traced_box("previewexportimage", draw);
        EXPECT_NEAR(button.cx(), 12 + (w - 24) / 2, 1) << w;
        EXPECT_EQ(button.h, 28);
    }
}

TEST_F(PreviewTabTest, TheThreeCategoriesMatchTheirPicture) {
    presets(7);
    record.setting_preview_scenery = ds_list_find_value(scenery_list, 2).id();
    record.setting_preview_export_size = 512;
    settle([&] { all(); });
    EXPECT_TRUE(picture_matches("preview_tab", 0, 0, 400, 545));
}
