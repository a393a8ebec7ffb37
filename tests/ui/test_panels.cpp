/*
 * Checks how a panel's ordered list of tabs and its selected index change as tabs are added,
 * removed and dragged. The first tab_list_amount entries of tab_list are the ones that count.
 * Tests fill the list through panel_tab_list_add, perform one operation or a drag made of a
 * removal and an addition, then compare the order as a string of letters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/record_types.h"
#include "ui/panels/panels.h"

namespace {

// One panel and five loose tabs for each test. The tabs are known by the letters P to T, in order
// of creation.
struct TabLists : ::testing::Test {
    App record;
    int panel = noone;
    std::vector<int> tabs;  // P, Q, R, S, T

    void SetUp() override {
        app = &record;
        record_types_register();
        panel = instance_create(obj_panel);
        for (int i = 0; i < 5; ++i) tabs.push_back(instance_create(obj_tab));
    }
    void TearDown() override {
        instance_destroy_all();
        app = nullptr;
    }
    Panel& p() { return *rec<Panel>(panel); }
    // Only P to T are valid, since the letter's distance from P is used as an index without a
    // check: R gives 2.
    int tab(char name) { return tabs[std::size_t(name - 'P')]; }
    // The panel's list as tab names, for example "PQR".
    std::string names() {
        std::string s;
        for (int i = 0; i < p().tab_list_amount; ++i)
            for (std::size_t k = 0; k < tabs.size(); ++k)
                if (tabs[k] == p().tab_list[std::size_t(i)]) s += char('P' + k);
        return s;
    }
    void fill(const std::string& names, int selected) {
        // The amount is read again for each letter, so every tab goes to the current end of the
        // list.
        for (char c : names) panel_tab_list_add(panel, p().tab_list_amount, tab(c));
        // Adding selects the added tab, so the wanted selection has to be set after the loop.
        p().tab_selected = selected;
    }
};

}  // namespace

TEST_F(TabLists, ANewPanelIsEmpty) {
    EXPECT_EQ(p().tab_list_amount, 0);
    // A new list already holds one noone entry, so its size is not the number of tabs.
    EXPECT_EQ(p().tab_list, std::vector<int>{noone});
    EXPECT_EQ(p().size_real + p().glow + p().list_glow, 0);
}

TEST_F(TabLists, AddingInsertsSelectsAndGivesThePanel) {
    struct Case {
        std::string before;
        int position;
        std::string after;
        int selected;
    };
    const std::vector<Case> cases{
        {"", 0, "T", 0},    {"PQ", 0, "TPQ", 0}, {"PQ", 1, "PTQ", 1},
        {"PQ", 2, "PQT", 2}, {"PQ", 7, "PQT", 2}, {"PQ", -3, "TPQ", 0},  // held to the list
    };
    // The position is clamped to 0 up to the current amount, and the clamped value becomes the
    // selection: 7 in "PQ" becomes 2, and -3 becomes 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + " at " + std::to_string(c.position));
        // The panel is shared by all the cases. Setting the amount to 0 empties its list, whatever
        // entries are still stored.
        p().tab_list_amount = 0;
        fill(c.before, 0);
        panel_tab_list_add(panel, c.position, tab('T'));
        EXPECT_EQ(names(), c.after);
        EXPECT_EQ(p().tab_selected, c.selected);
        EXPECT_EQ(rec<Tab>(tab('T'))->panel, panel);
    }
}

// The selection is held to the new last index, never shifted.
TEST_F(TabLists, RemovingClosesTheGapAndHoldsTheSelection) {
    struct Case {
        std::string before;
        int selected;
        char removed;
        std::string after;
        int selected_after;
    };
    // Removing P from "PQRS" keeps index 2, so the selection passes from R to S. Removing R from
    // "PQR" lowers 2 to the new last index, 1, and removing the only tab leaves -1.
    const std::vector<Case> cases{
        {"PQRS", 2, 'P', "QRS", 2}, {"PQRS", 2, 'R', "PQS", 2}, {"PQRS", 2, 'S', "PQR", 2},
        {"PQR", 2, 'R', "PQ", 1},   {"P", 0, 'P', "", -1},
        {"PQR", 1, 'T', "PQR", 1},  // not in the list: nothing changes
        {"", -1, 'T', "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + " less " + c.removed);
        p().tab_list_amount = 0;
        fill(c.before, c.selected);
        panel_tab_list_remove(panel, tab(c.removed));
        EXPECT_EQ(names(), c.after);
        EXPECT_EQ(p().tab_selected, c.selected_after);
        // A removed tab still names its old panel. T is skipped because it was never added to one.
        if (c.removed != 'T') {
            EXPECT_EQ(rec<Tab>(tab(c.removed))->panel, panel);
        }
    }
}

TEST_F(TabLists, ADraggedTabReturnsWhereItWas) {
    fill("PQR", 0);
    // The removal leaves "PR" with index 0 selected. Inserting at 1 then puts Q before R and
    // selects it.
    panel_tab_list_remove(panel, tab('Q'));
    panel_tab_list_add(panel, 1, tab('Q'));  // dropped on the tab that followed it
    EXPECT_EQ(names(), "PQR");
    EXPECT_EQ(p().tab_selected, 1);

    // To another panel: the first closes its gap, the second takes and selects it.
    const int other = instance_create(obj_panel);
    // Removing R leaves "PQ", whose last index is 1, so the selection stays on Q. R changes its
    // panel only when the other one takes it.
    panel_tab_list_remove(panel, tab('R'));
    panel_tab_list_add(other, 0, tab('R'));
    EXPECT_EQ(names(), "PQ");
    EXPECT_EQ(p().tab_selected, 1);
    EXPECT_EQ(rec<Tab>(tab('R'))->panel, other);
    EXPECT_EQ(rec<Panel>(other)->tab_selected, 0);
}
