/*
 * Runs the start-up steps for the panels and for the context menu, each on an App whose fields
 * were first given other values, and checks that they end at their starting state. The panel step
 * makes a map from location to panel record, with sizes taken from the settings; the context menu
 * step makes an empty list of levels. Both are handles held by the App, and the fixture frees
 * them.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/record_types.h"
#include "interface/panel_startup.h"
#include "runtime/containers.h"
#include "ui/panels/panels.h"

namespace {

struct PanelStartup : ::testing::Test {
    App record;
    void SetUp() override {
        app = &record;
        record_types_register();
    }
    void TearDown() override {
        // Each test runs only one of the two steps, so only one of these containers has been made;
        // the other handle must be tested before it is destroyed.
        if (ds_map_exists_id(record.panel_map)) ds_map_destroy(record.panel_map);
        if (ds_list_exists(record.context_menu_level)) ds_list_destroy(record.context_menu_level);
        instance_destroy_all();
        app = nullptr;
    }
};

}  // namespace

TEST_F(PanelStartup, FourPanelsWithTheSettingsWidths) {
    record.setting_panel_left_size = 250;
    record.setting_panel_right_size = 320;
    record.setting_panel_left_secondary_size = 280;
    record.setting_panel_right_secondary_size = 0.5;  // only an edited file holds one
    record.panel_area_width = record.panel_resize_size = 9;
    record.panel_resize = 12;
    app_startup_interface_panels();

    EXPECT_EQ(ds_map_size(record.panel_map), 4);
    // The first three sizes are the settings as they stand. The setting of 0.5 is not used as a
    // width, and that panel gets 300.
    const std::pair<const char*, double> expected[] = {
        {"left", 250}, {"right", 320}, {"left_secondary", 280}, {"right_secondary", 300}};
    // Ids grow as records are made, so each one being greater than the last proves the order left,
    // right, left_secondary, right_secondary.
    int previous = noone;
    for (const auto& [location, size] : expected) {
        const Panel* p = rec<Panel>(ds_map_find_value(record.panel_map, location));
        ASSERT_NE(p, nullptr) << location;
        EXPECT_EQ(p->location, location);
        EXPECT_EQ(p->size, size) << location;
        EXPECT_EQ(p->tab_list_amount, 0);
        EXPECT_GT(p->id, previous) << location << " is made in its turn";
        previous = p->id;
    }
    EXPECT_EQ(record.panel_area_x + record.panel_area_y + record.panel_area_width + record.panel_area_height, 0);
    EXPECT_EQ(record.panel_resize, noone);
    EXPECT_EQ(record.panel_resize_size, 0);
}

TEST_F(PanelStartup, NoContextMenuAndNothingCopied) {
    record.context_menu_name = "contextmenuvalue";
    record.context_menu_value = 3;
    record.context_menu_copy = 5;
    record.context_menu_copy_type = 1;
    record.context_menu_copy_category = 7;
    record.context_menu_mouseon = record.context_menu_mouseon_reset = record.context_menu_tbx_paste = true;
    record.context_menu_level_amount = record.context_menu_mouseon_level = 2;
    app_startup_interface_context_menu();

    EXPECT_EQ(record.context_menu_name, "");
    // A cleared value, script, item or category is noone, while the types, the edit axis and the
    // default value go to 0.
    EXPECT_EQ(record.context_menu_value, Value(noone));
    EXPECT_EQ(record.context_menu_copy, Value(noone));
    EXPECT_EQ(record.context_menu_value_script, noone);
    EXPECT_EQ(record.context_menu_mouseon_item, noone);
    EXPECT_EQ(record.context_menu_copy_category, noone);
    EXPECT_EQ(record.context_menu_value_type, 0);
    EXPECT_EQ(record.context_menu_copy_type, 0);
    EXPECT_EQ(record.context_menu_copy_axis_edit, 0);
    EXPECT_EQ(record.context_menu_value_default, Value(0));
    EXPECT_EQ(record.context_menu_level_amount + record.context_menu_mouseon_level, 0);
    // The list must exist even with no menu open: it is empty, not absent.
    EXPECT_TRUE(ds_list_exists(record.context_menu_level));
    EXPECT_TRUE(ds_list_empty(record.context_menu_level));
    EXPECT_FALSE(record.context_menu_mouseon || record.context_menu_mouseon_reset);
    EXPECT_FALSE(record.context_menu_tbx_action || record.context_menu_tbx_cut || record.context_menu_tbx_copy ||
                 record.context_menu_tbx_paste || record.context_menu_tbx_select_all);
}
