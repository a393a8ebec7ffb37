/*
 * Checks how interface lists take in rows and actions, measure their width and clean up after
 * themselves. Rows go to the list named by the global list_edit, so most tests point it at a new
 * list before adding anything, then read the result back through rec or list_row. The width test
 * calls list_update_width once the rows are in, and the destruction test compares counts of
 * containers and instances before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/record_types.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "ui/lists/list.h"
#include "util/strings.h"

namespace {

struct Lists : ::testing::Test {
    App record;
    void SetUp() override {
        app = &record;
        record_types_register();
        // The static locals load each font once for the whole run. The record is new for every
        // test, so the ids are put into it again each time.
        static const int value = font_add(working_directory + "Data/Fonts/noto_regular.ttf", 9, false, false, 32, 1024);
        static const int caption = font_add(working_directory + "Data/Fonts/noto_regular.ttf", 8, false, false, 32, 1024);
        record.font_value = value;
        record.font_caption = caption;
        // These globals outlive a test, and an id left by the previous one would name an instance
        // that TearDown has destroyed.
        list_edit = listitem_last = noone;
    }
    void TearDown() override {
        instance_destroy_all();
        app = nullptr;
    }
    // The id must belong to a living row, because the pointer is dereferenced without a check.
    static ListItem& row(int id) { return *rec<ListItem>(id); }
};

}  // namespace

TEST_F(Lists, AddingFillsEveryFieldAndAppendsToTheEditedList) {
    const int list = new_list();
    EXPECT_EQ(list_edit, noone);  // new_list leaves it alone
    const List& l = *rec<List>(list);
    EXPECT_EQ(ds_list_size(l.item), 0);
    EXPECT_FALSE(l.update || l.get_name);
    EXPECT_EQ(l.width, 0);

    // With no edited list the row is still created, but its list field stays noone.
    const int loose = list_add_item("loose", 1, "");
    EXPECT_EQ(row(loose).list, noone);

    list_edit = list;
    const int three = list_add_item("a", "v", "c");
    EXPECT_EQ(listitem_last, three);
    const int seven = list_add_item("b", 2, "", 5, 6, 7, 8);
    const int eight = list_add_item("c", noone, "", noone, noone, noone, noone, true);
    EXPECT_EQ(listitem_last, eight);
    EXPECT_EQ(list_size(list), 3);
    // Positions count from 0, so with three rows 2 is the last valid one and 3 gives a null
    // pointer.
    EXPECT_EQ(list_row(list, 0), rec<ListItem>(three));
    EXPECT_EQ(list_row(list, 3), nullptr);

    const ListItem& a = row(three);
    EXPECT_EQ(a.name, "a");
    EXPECT_EQ(a.value, Value("v"));
    EXPECT_EQ(a.caption, "c");
    // Arguments left out of the call default to noone, and a row has no action lists until an
    // action is added.
    EXPECT_EQ(a.thumbnail + a.icon_left + a.icon_right + a.script + a.actions_left + a.actions_right, 6 * noone);
    EXPECT_FALSE(a.divider || a.disabled || a.hover || a.context_menu_active);
    EXPECT_EQ(a.list, list);
    const ListItem& b = row(seven);
    EXPECT_EQ(std::vector<int>({b.thumbnail, b.icon_left, b.icon_right, b.script}), std::vector<int>({5, 6, 7, 8}));
    EXPECT_FALSE(b.divider);
    EXPECT_TRUE(row(eight).divider);
}

TEST_F(Lists, ActionsGoLeftUnlessTheSideIsExactlyRight) {
    list_edit = new_list();
    const int item = list_add_item("", noone, "");
    list_add_item_action(item, "edit", 3, true, 9, 28, "right");
    // The side is compared with its case, so "Right" is not "right" and this action lands on the
    // left.
    list_add_item_action(item, "copy", 4, false, "x", 30, "Right", "tipkey", 77);
    const ListItem& r = row(item);
    // An action takes seven consecutive values, in another order than the arguments: the 3 passed
    // straight after the name is stored fifth. Without a tip the name is repeated in its place,
    // followed by noone.
    const std::vector<Value> right{"edit", 1, 9, 28, 3, "edit", noone};
    const std::vector<Value> left{"copy", 0, "x", 30, 4, "tipkey", 77};
    EXPECT_EQ(*ds_list_values(r.actions_right), right);
    EXPECT_EQ(*ds_list_values(r.actions_left), left);
}

TEST_F(Lists, WidthIsTheWidestLeftPartPlusTheWidestRightPart) {
    const double name = string_width_font("Name", record.font_value);
    const double caption = string_width_font("Ctrl", record.font_caption);
    // A strict comparison also rules out both widths being 0, which would leave the text cases
    // below measuring nothing.
    ASSERT_GT(name, caption);  // the fonts are loaded
    struct Case {
        const char* what;
        std::function<void()> rows;
        double width;
    };
    // The expected widths add up from 32 for a bare row: a thumbnail adds 32, each icon or action
    // 24, a name its own width, and a caption its width plus 4. Icons on both sides therefore give
    // 32 + 24 + 24 = 80. A thumbnail or icon of 0 counts as absent, just like noone.
    const std::vector<Case> cases{
        {"no rows", [] {}, 0},
        {"bare rows", [] { list_add_item("", noone, ""); list_add_item("", 1, ""); }, 32},
        {"absent thumbnail and icons", [] { list_add_item("", noone, "", 0, noone, 0, noone); }, 32},
        {"thumbnail", [] { list_add_item("", noone, "", 5, noone, noone, noone); }, 64},
        {"icons", [] { list_add_item("", noone, "", noone, 3, 17, noone); }, 80},
        {"two left actions",
         [] {
             const int i = list_add_item("", noone, "");
             list_add_item_action(i, "a", noone, false, 0, 1, "left");
             list_add_item_action(i, "b", noone, false, 0, 1, "Right");
         },
         80},
        {"a right action", [] { list_add_item_action(list_add_item("", noone, ""), "a", noone, false, 0, 1, "right"); }, 56},
        {"name as stored and caption", [] { list_add_item("Name", noone, "Ctrl"); }, 20 + name + 16 + caption},
        {"maxima of different rows",
         [] {
             // The name is in one row, the caption and right icon in the other. The result is
             // wider than either row needs alone, since the left and right maxima are taken
             // separately and then added.
             list_add_item("Name", noone, "");
             list_add_item("", noone, "Ctrl", noone, noone, 17, noone);
         },
         20 + name + 12 + 24 + caption + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // list_edit has to be set before the case's rows run, as they add to whatever list it
        // names.
        const int list = list_edit = new_list();
        c.rows();
        list_update_width(list);
        EXPECT_EQ(rec<List>(list)->width, c.width);
        list_destroy(list);
    }
}

TEST_F(Lists, DestroyingAListTakesItsRowsAndTheirActionLists) {
    const std::size_t lists_before = ds_list_count();
    const int list = list_edit = new_list();
    for (int i = 0; i < 3; ++i) {
        const int item = list_add_item("", i, "");
        list_add_item_action(item, "a", noone, false, 0, 1, "left");
        list_add_item_action(item, "b", noone, false, 0, 1, "right");
    }
    // One container holds the list's rows and each of the three rows has a left and a right action
    // list: 1 + 3 x 2 = 7.
    EXPECT_EQ(ds_list_count(), lists_before + 7);
    list_destroy(list);
    EXPECT_EQ(ds_list_count(), lists_before);
    EXPECT_EQ(instance_number(obj_listitem) + instance_number(obj_list), 0);
    // Destroying must tolerate an id that is no longer alive as well as noone, and drawing with no
    // list left gives 0.
    list_destroy(list);  // gone already
    list_destroy(noone);
    EXPECT_EQ(list_draw(), 0);
}
