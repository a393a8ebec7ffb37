// The Elements category carrying on what its rows start: clicks against drags and bands, the
// band's rectangle and what it selects, dragging the selection into another part (and undoing
// it), a drag let go over no row, and the tab scrolling at its edges.
#include <gtest/gtest.h>

#include "actions/undo_actions.h"
#include "history/tree_move.h"
#include "interface/tabs/tab_assets_elements.h"
#include "settings/theme_colors.h"
#include "ui/gui/element_list_fixture.h"
#include "ui/widgets/scrollbar.h"
#include "ui/panels/panels.h"
#include "ui/widgets/element_list_state.h"

namespace {

// The switch row above the tree: 28 pixels and a gap of 8.
constexpr double switch_row = 36;

// body (open) with the shapes b1 and b2, then legs, closed, with the shape l1:
//     row 0  body   row 1  b1   row 2  b2   row 3  legs
struct ElementsCategory : ElementListTest {
    ModelElement *body = nullptr, *b1 = nullptr, *b2 = nullptr, *legs = nullptr, *l1 = nullptr;
    int bar = noone;

    void SetUp() override {
        ElementListTest::SetUp();
        body = &part(root(), "body");
        b1 = &block(body->id, "b1");
        b2 = &block(body->id, "b2");
        legs = &part(root(), "legs");
        l1 = &block(legs->id, "l1");
        body->extend = true;
        settle_tree();
    }

    // A tab with a scrollbar scrolled by scroll, whose contents are longer than its view.
    void scrolling_tab(double scroll) {
        if (bar == noone) {
            const int tab = instance_create(obj_tab);
            bar = instance_create(obj_scrollbar);
            rec<Tab>(tab)->scroll = bar;
            a().tab = tab;
        }
        Scrollbar& s = *rec<Scrollbar>(bar);
        s.value = s.value_goal = scroll;
        s.needed = 1;
    }
    double scroll() const { return bar == noone ? 0 : rec<Scrollbar>(bar)->value; }

    // One frame of the category, its top moved up by the scroll offset as the panel moves it.
    void category_frame() {
        frame([&] {
            a().dy = -scroll();
            tab_assets_elements();
        });
    }
    // The window y of the top of row n.
    double at(int n) const { return switch_row + row_y(n) - scroll(); }
    // Presses at (x, from_y) and moves to to_y.
    void drag_from(double x, double from_y, double to_y) {
        mouse_at(x, from_y);
        mouse_down();
        category_frame();
        mouse_at(x, to_y);
        category_frame();
    }
    // A band running from the content point (x, y) to the pointer.
    void band_from(double x, double y) {
        ElementListState& band = *app_element_list();
        band.element_select_start_x = x;
        band.element_select_start_y = y;
        a().window_busy = "elementselection";
        mouse_down();
    }
    static bool drag_gone() { return !instance_exists(a().element_move_obj) && a().window_busy.empty(); }
    static std::vector<double> band_box() {
        const ElementListState& b = *app_element_list();
        return {b.element_select_x, b.element_select_y, b.element_select_width, b.element_select_height};
    }
};

}  // namespace

TEST_F(ElementsCategory, HowFarTheHeldPointerMovesDecidesBetweenClickBandAndDrag) {
    const struct {
        bool selected;
        double moved;
        const char* busy;
    } rows[] = {
        {false, 5, ""}, {true, 5, ""}, {false, 6, "elementselection"}, {true, 6, "elementmove"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.selected << " " << r.moved);
        el_deselect_all();
        if (r.selected) el_select(*b1);
        const int steps = a().history_amount;
        drag_from(200, at(1) + 10, at(1) + 10 + r.moved);
        EXPECT_EQ(a().window_busy, r.busy);
        if (a().window_busy == "elementselection") {
            // The band starts where the pointer is now, with no size.
            EXPECT_EQ(band_box(), (std::vector<double>{200, at(1) + 16, 0, 0}));
        }
        if (a().window_busy.empty()) {
            mouse_up();
            category_frame();
            EXPECT_EQ(selected(), "b1");  // a click: b1 alone
            EXPECT_EQ(a().history_amount, steps + 1);
        }
        mouse_at(200, 290);  // below the rows: a drag goes back
        category_frame();
        mouse_up();
        category_frame();
        EXPECT_TRUE(drag_gone());
        EXPECT_EQ(ids(body->shape_list), (std::vector<int>{b1->id, b2->id}));
    }
}

TEST_F(ElementsCategory, TheBandIsTheSameWhicheverWayItIsDragged) {
    const struct {
        double start_x, start_y, mouse_x, mouse_y;
    } rows[] = {{300, 200, 100, 50}, {100, 50, 300, 200}, {300, 50, 100, 200}, {100, 200, 300, 50}};
    for (const auto& r : rows) {
        band_from(r.start_x, r.start_y);
        mouse_at(r.mouse_x, r.mouse_y);
        category_frame();
        EXPECT_EQ(band_box(), (std::vector<double>{100, 50, 200, 150})) << r.start_x << " " << r.start_y;
    }
}

TEST_F(ElementsCategory, TheBandsFixedCornerMovesWithTheContents) {
    scrolling_tab(0);
    band_from(100, 200);
    mouse_at(300, 250);
    category_frame();
    EXPECT_EQ(band_box(), (std::vector<double>{100, 200, 200, 50}));
    scrolling_tab(40);
    category_frame();
    EXPECT_EQ(band_box(), (std::vector<double>{100, 160, 200, 90}));
}

TEST_F(ElementsCategory, ABandSelectsOnlyRowsThatShow) {
    // Over the whole tree: l1 lies in the closed legs, and with hide shapes on b1 and b2 have
    // no rows either.
    for (const bool hide : {false, true}) {
        el_deselect_all();
        a().setting_hide_shapes = hide;
        band_from(10, 0);
        mouse_at(390, 290);
        category_frame();
        mouse_up();
        category_frame();
        EXPECT_EQ(selected(), hide ? "body legs" : "body b1 b2 legs");
        EXPECT_EQ(a().window_busy, "");
        EXPECT_EQ(app_element_list()->element_select_list, noone);
    }
}

TEST_F(ElementsCategory, ABandThatTouchesNoRowIsStillOneStep) {
    band_from(10, 260);
    mouse_at(390, 290);
    category_frame();
    mouse_up();
    category_frame();
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(a().history_amount, 1);
    EXPECT_EQ(app_element_list()->element_select_list, noone);
}

TEST_F(ElementsCategory, ASelectedShapeDraggedOntoAnotherPartMovesThereAndUndoBringsItBack) {
    el_select(*b1);
    drag_from(200, at(1) + 10, at(1) + 18);
    EXPECT_EQ(a().window_busy, "elementmove");
    EXPECT_EQ(ids(body->shape_list), std::vector<int>{b2->id});  // carried out of the tree
    // Rows now: body, b2, legs. Over the middle of the legs, then let go.
    mouse_at(200, at(2) + 14);
    category_frame();
    EXPECT_EQ(a().element_move_parent, legs->id);
    mouse_up();
    category_frame();
    EXPECT_TRUE(drag_gone());
    EXPECT_EQ(ids(legs->shape_list), (std::vector<int>{l1->id, b1->id}));
    EXPECT_EQ(b1->parent, legs->id);
    EXPECT_TRUE(legs->extend);
    EXPECT_TRUE(b1->selected);
    EXPECT_EQ(a().history_amount, 1);

    action_toolbar_undo();
    EXPECT_EQ(ids(body->shape_list), (std::vector<int>{b1->id, b2->id}));
    EXPECT_EQ(ids(legs->shape_list), std::vector<int>{l1->id});
    EXPECT_FALSE(legs->extend);
}

TEST_F(ElementsCategory, ADragLetGoOverNoRowPutsTheElementsBack) {
    el_select(*b2);
    el_select(*legs);
    const int steps = a().history_amount;
    drag_from(200, at(2) + 10, at(2) + 18);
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
    // Twenty top-level parts in a tab scrolled by 280 pixels.
    model_reset_at_rest();
    for (int i = 0; i < 20; ++i) part(root(), "p" + std::to_string(i));
    scrolling_tab(280);
    // Pressed on p19, started on p12.
    mouse_at(200, 290);
    mouse_down();
    category_frame();
    mouse_at(200, at(12) + 14);
    category_frame();
    EXPECT_EQ(a().window_busy, "elementselection");
    // The list scrolls to its top under the still pointer (over p2): the band now reaches down
    // to p12, below the view.
    scrolling_tab(0);
    category_frame();
    mouse_up();
    category_frame();
    EXPECT_EQ(a().window_busy, "");
    EXPECT_EQ(selected(), "p2 p3 p4 p5 p6 p7 p8 p9 p10 p11 p12");
    EXPECT_EQ(a().history_amount, 1);
}

TEST_F(ElementsCategory, LetGoTheBandTakesTheRowsAsTheyStandAndItsScrollingAndReleaseEndThere) {
    model_reset_at_rest();
    for (int i = 0; i < 20; ++i) part(root(), "p" + std::to_string(i));
    scrolling_tab(280);
    // Started on p12; the list, scrolled on, still glides towards the goal its edge ran ahead to.
    band_from(200, at(12) + 14 + scroll());
    mouse_at(200, at(12) + 14);
    category_frame();
    scrolling_tab(140);
    rec<Scrollbar>(bar)->value_goal = 100;
    mouse_up();
    category_frame();
    EXPECT_EQ(selected(), "p7 p8 p9 p10 p11 p12");  // p7 is under the pointer now
    EXPECT_EQ(rec<Scrollbar>(bar)->value_goal, 140);
    EXPECT_FALSE(a().mouse_left_released);  // no click for the tool bar drawn after

    // So does a drag let go.
    el_deselect_all();
    el_select(*element_get(ids(a().part_list)[7]));
    drag_from(200, at(7) + 14, at(7) + 20);
    category_frame();
    ASSERT_EQ(a().window_busy, "elementmove");
    rec<Scrollbar>(bar)->value_goal = 100;
    mouse_up();
    category_frame();
    EXPECT_TRUE(drag_gone());
    EXPECT_EQ(rec<Scrollbar>(bar)->value_goal, 140);
    EXPECT_FALSE(a().mouse_left_released);
}

TEST_F(ElementsCategory, HeldNearAnEdgeTheTabScrollsByAFixedStepAFrame) {
    // The content area is the 300-pixel surface.
    const struct {
        const char* busy;
        double y, step;
    } rows[] = {
        {"elementselection", 30, -8}, {"elementselection", 5, -24}, {"elementselection", -10, -24},
        {"elementselection", 150, 0}, {"elementselection", 270, 8},  {"elementselection", 295, 24},
        {"elementselection", 320, 24}, {"elementmove", 30, -8},      {"elementmove", 295, 24},
        {"", 5, 0},
    };
    for (const auto& r : rows) {
        scrolling_tab(100);
        a().window_busy = r.busy;
        mouse_down();
        mouse_at(200, r.y);
        category_frame();
        EXPECT_EQ(rec<Scrollbar>(bar)->value_goal, 100 + r.step) << r.busy << " " << r.y;
        a().window_busy = "";
        mouse_up();
        frame([] {});
    }
    // Contents that fit do not scroll.
    scrolling_tab(0);
    rec<Scrollbar>(bar)->needed = 0;
    a().window_busy = "elementselection";
    mouse_at(200, 5);
    category_frame();
    EXPECT_EQ(rec<Scrollbar>(bar)->value_goal, 0);
}

TEST_F(ElementsCategory, TheSwitchRowComesFirstAndTheBandIsDrawnOverTheRows) {
    const std::string trace = traced([&] {
        a().dy = 0;
        tab_assets_elements();
    });
    EXPECT_EQ(trace.find("assetshideshapes"), 0u) << trace;
    EXPECT_NE(trace.find("body"), std::string::npos);

    // The band from the left of b1 to inside legs, held.
    el_select(*b2);
    band_from(60, at(1) + 6);
    mouse_at(260, at(3) + 20);
    for (int i = 0; i < 10; ++i) category_frame();
    EXPECT_TRUE(colour_near(colour_at(59, int(at(2))), c_accent)) << "outline";
    EXPECT_TRUE(colour_near(colour_at(261, int(at(3))), c_accent)) << "outline";
    const int inside = colour_at(150, int(at(1)) + 14), outside = colour_at(330, int(at(1)) + 14);
    EXPECT_NE(inside, outside);
    EXPECT_TRUE(picture_matches("assets_elements_band", 0, 0, 400, 140));
}
