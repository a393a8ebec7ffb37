// The Elements category carrying on what its rows start: dragging the selection into another
// part (and undoing it), a drag let go over no row, and a rubber band reaching rows out of view.
#include <gtest/gtest.h>

#include "actions/undo_actions.h"
#include "history/tree_move.h"
#include "interface/tabs/tab_assets_elements.h"
#include "ui/gui/element_list_fixture.h"
#include "ui/lists/scrollbar.h"
#include "ui/panels/panels.h"

namespace {

// body (open) with the shapes b1 and b2, then legs, closed and empty:
//     row 0  body   row 1  b1   row 2  b2   row 3  legs
struct ElementsCategory : ElementListTest {
    ModelElement *body = nullptr, *b1 = nullptr, *b2 = nullptr, *legs = nullptr;

    void SetUp() override {
        ElementListTest::SetUp();
        body = &part(root(), "body");
        b1 = &block(body->id, "b1");
        b2 = &block(body->id, "b2");
        legs = &part(root(), "legs");
        body->extend = true;
        settle_tree();
    }

    void category_frame(double y = 0) {
        frame([&] {
            a().dy = y;
            tab_assets_elements();
        });
    }
    // Presses at (x, from_y) and moves to to_y: far enough to start dragging.
    void drag_from(double x, double from_y, double to_y) {
        mouse_at(x, from_y);
        mouse_down();
        category_frame();
        mouse_at(x, to_y);
        category_frame();
    }
    static bool drag_gone() { return !instance_exists(a().element_move_obj) && a().window_busy.empty(); }
};

}  // namespace

TEST_F(ElementsCategory, ASelectedShapeDraggedOntoAnotherPartMovesThereAndUndoBringsItBack) {
    el_select(*b1);
    drag_from(200, row_y(1) + 10, row_y(1) + 18);
    EXPECT_EQ(a().window_busy, "elementmove");
    EXPECT_EQ(ids(body->shape_list), std::vector<int>{b2->id});  // carried out of the tree
    // Rows now: body, b2, legs. Over the middle of the legs, then let go.
    mouse_at(200, row_y(2) + 14);
    category_frame();
    EXPECT_EQ(a().element_move_parent, legs->id);
    mouse_up();
    category_frame();
    EXPECT_TRUE(drag_gone());
    EXPECT_EQ(ids(legs->shape_list), std::vector<int>{b1->id});
    EXPECT_EQ(b1->parent, legs->id);
    EXPECT_TRUE(legs->extend);
    EXPECT_TRUE(b1->selected);

    action_toolbar_undo();
    EXPECT_EQ(ids(body->shape_list), (std::vector<int>{b1->id, b2->id}));
    EXPECT_TRUE(ids(legs->shape_list).empty());
    EXPECT_FALSE(legs->extend);
}

TEST_F(ElementsCategory, ADragLetGoOverNoRowPutsTheElementsBack) {
    el_select(*b2);
    el_select(*legs);
    const int steps = a().history_amount;
    drag_from(200, row_y(2) + 10, row_y(2) + 18);
    EXPECT_EQ(ids(a().part_list), std::vector<int>{body->id});
    mouse_at(200, 250);
    category_frame();
    mouse_up();
    category_frame();
    EXPECT_TRUE(drag_gone());
    EXPECT_EQ(ids(body->shape_list), (std::vector<int>{b1->id, b2->id}));
    EXPECT_EQ(ids(a().part_list), (std::vector<int>{body->id, legs->id}));
    EXPECT_EQ(a().history_amount, steps);
}

TEST_F(ElementsCategory, ARubberBandSelectsTheRowsItReachesOutOfView) {
    // Twenty top-level parts in a tab scrolled by 280 pixels: rows 10 to 20 show.
    model_reset();
    std::vector<ModelElement*> parts;
    for (int i = 0; i < 20; ++i) parts.push_back(&part(root(), "p" + std::to_string(i)));
    const int tab = instance_create(obj_tab), bar = instance_create(obj_scrollbar);
    rec<Tab>(tab)->scroll = bar;
    a().tab = tab;
    rec<Scrollbar>(bar)->value = 280;
    const auto list = [&](double scroll) {
        rec<Scrollbar>(bar)->value = scroll;
        category_frame(-scroll);
    };
    // Pressed below the rows, started on p12.
    mouse_at(200, 290);
    mouse_down();
    list(280);
    mouse_at(200, row_y(12) - 280 + 14);
    list(280);
    EXPECT_EQ(a().window_busy, "elementselection");
    // The list scrolls to its top under the still pointer: the band now reaches down to p12,
    // below the view.
    list(0);
    list(0);
    mouse_up();
    list(0);
    EXPECT_EQ(a().window_busy, "");
    EXPECT_EQ(app_element_list()->element_select_list, noone);
    EXPECT_EQ(selected(), "p2 p3 p4 p5 p6 p7 p8 p9 p10 p11 p12");
    EXPECT_EQ(a().history_amount, 1);
}
