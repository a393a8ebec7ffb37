#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/record_types.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "ui/panels/panels.h"
#include "ui/panels/tabs.h"

namespace {

struct Tabs : ::testing::Test {
    App record;
    int left = noone, right = noone;

    void SetUp() override {
        app = &record;
        record_types_register();
        record.panel_map = ds_map_create();
        left = instance_create(obj_panel);
        right = instance_create(obj_panel);
        ds_map_add(record.panel_map, "left", left);
        ds_map_add(record.panel_map, "right", right);
    }
    void TearDown() override {
        ds_map_destroy(record.panel_map);
        instance_destroy_all();
        app = nullptr;
    }
    static const Panel& panel(int id) { return *rec<Panel>(id); }
    static const Tab& tab(int id) { return *rec<Tab>(id); }
};

}  // namespace

TEST_F(Tabs, ANewTabAndItsCategories) {
    const int t = new_tab("left", true, 7);
    const Tab& a = tab(t);
    EXPECT_TRUE(a.show);
    EXPECT_FALSE(a.closeable);
    EXPECT_EQ(a.panel, left);
    EXPECT_EQ(a.header_script, 7);
    EXPECT_EQ(a.script, noone);
    ASSERT_NE(instance_find(a.scroll), nullptr);
    EXPECT_EQ(instance_find(a.scroll)->object_index, obj_scrollbar);
    EXPECT_EQ(panel(left).tab_list_amount, 1);
    EXPECT_EQ(panel(left).tab_selected, 0);
    EXPECT_EQ(a.category, std::vector<int>{noone});

    const int c = tab_add_category(t, "position", 12, false);
    EXPECT_EQ(a.category_amount, 1);
    EXPECT_EQ(a.category, std::vector<int>{c});
    const Category& cat = *rec<Category>(c);
    EXPECT_EQ(cat.name, "position");
    EXPECT_EQ(cat.script, 12);
    EXPECT_FALSE(cat.show);
    EXPECT_TRUE(cat.enabled);
    EXPECT_FALSE(cat.copy.has_value());
    tab_add_category(t, "rotation", 13, true);
    EXPECT_EQ(a.category_amount, 2);

    // Made hidden: no panel list, a close button, and the panel it opens in.
    const int hidden = new_tab("right", false);
    EXPECT_FALSE(tab(hidden).show);
    EXPECT_TRUE(tab(hidden).closeable);
    EXPECT_EQ(tab(hidden).panel, right);
    EXPECT_EQ(tab(hidden).header_script, noone);
    EXPECT_EQ(panel(right).tab_list_amount, 0);
    EXPECT_EQ(tab(new_tab(noone, false)).panel, noone);
}

TEST_F(Tabs, ShowingAndClosing) {
    const int p = new_tab("left", true), q = new_tab("left", true);
    EXPECT_EQ(panel(left).tab_selected, 1);

    // Shown again, a tab goes last and is selected, though it stood first.
    tab_close(p);
    EXPECT_FALSE(tab(p).show);
    EXPECT_EQ(tab(p).panel, left);
    panel_tab_list_add(left, 0, new_tab("right", false));  // something else in front
    tab_show(p);
    EXPECT_TRUE(tab(p).show);
    EXPECT_EQ(panel(left).tab_list_amount, 3);
    EXPECT_EQ(panel(left).tab_list[2], p);
    EXPECT_EQ(panel(left).tab_selected, 2);

    // A tab dragged to another panel comes back there, not where it was made.
    panel_tab_list_remove(left, q);
    panel_tab_list_add(right, 0, q);
    tab_close(q);
    tab_show(q);
    EXPECT_EQ(panel(right).tab_list[0], q);
    EXPECT_EQ(panel(left).tab_list_amount, 2);

    // Showing a shown tab or closing a hidden one changes nothing, tab_move included.
    const int hidden = new_tab("left", false);
    record.tab_move = q;
    tab_show(p);
    tab_close(hidden);
    EXPECT_EQ(panel(left).tab_list_amount, 2);
    EXPECT_EQ(panel(left).tab_selected, 1);
    EXPECT_EQ(record.tab_move, q);
    // A close drops a drag in progress.
    tab_close(p);
    EXPECT_EQ(record.tab_move, noone);
}

// Only code can ask for it: the tab stays hidden in no panel, and says so in the log.
TEST_F(Tabs, ALocationThatNamesNoPanel) {
    file_delete(game_save_id + "log.txt");
    const int t = new_tab("middle", true);
    EXPECT_FALSE(tab(t).show);
    EXPECT_EQ(tab(t).panel, noone);
    tab_show(t);
    EXPECT_FALSE(tab(t).show);
    tab_close(t);
    EXPECT_EQ(panel(left).tab_list_amount + panel(right).tab_list_amount, 0);
    std::string log;
    ASSERT_TRUE(file_read_text(game_save_id + "log.txt", log));
    EXPECT_NE(log.find("middle"), std::string::npos);
}

TEST_F(Tabs, RowHeightsAndTheCursor) {
    const std::pair<void (*)(), double> family[] = {
        {tab_control_checkbox, 28}, {tab_control_meter, 48}, {tab_control_switch, 28},
        {tab_control_color, 28},    {tab_control_togglebutton, 56}, {tab_control_keycontrol, 28},
        {[] { tab_control_menu(); }, 48}, {[] { tab_control_menu(28); }, 48}, {[] { tab_control_menu(40); }, 60},
    };
    for (const auto& [control, h] : family) {
        record.tab_control_h = 0;
        control();
        EXPECT_EQ(record.tab_control_h, h);
    }

    for (auto [factor, moved] : {std::pair{0.0, 28.0}, {1.0, 36.0}, {2.0, 44.0}}) {
        record.dy = 100;
        tab_control(28);
        tab_next(factor);
        EXPECT_EQ(record.dy, 100 + moved);
    }
    record.dy = 100;
    tab_next();
    EXPECT_EQ(record.dy, 136);

    // Once a collapse button has moved the cursor, every row returns to the start.
    record.dx_start = 10;
    record.dw_start = 200;
    record.dx = 46;
    record.dw = 164;
    tab_next();
    EXPECT_EQ(record.dx, 46);
    record.tab_collapse = true;
    tab_next();
    EXPECT_EQ(record.dx, 10);
    EXPECT_EQ(record.dw, 200);
}
