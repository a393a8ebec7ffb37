// The element rows: selection by click, the row buttons, the start of a drag or rubber band, the
// drop places a drag offers, parts opening under a resting drag, layout of deep rows, hidden
// and locked looks, and what rows out of view leave out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/history_state.h"
#include "runtime/clock.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "settings/theme_colors.h"
#include "ui/gui/element_list_fixture.h"
#include "ui/widgets/element_list_state.h"
#include "util/strings.h"

namespace {

// The body, two shapes and a closed arm with a shape, then the legs.
//     row 0  body (open)      row 1  b1      row 2  b2      row 3  arm      row 4  legs
struct ElementRows : ElementListTest {
    ModelElement *body = nullptr, *b1 = nullptr, *b2 = nullptr, *arm = nullptr, *hand = nullptr, *legs = nullptr;

    void SetUp() override {
        ElementListTest::SetUp();
        body = &part(root(), "body");
        b1 = &block(body->id, "b1");
        b2 = &block(body->id, "b2");
        arm = &part(body->id, "arm");
        hand = &block(arm->id, "hand");
        legs = &part(root(), "legs");
        body->extend = true;
        settle_tree();
    }

    // The least width a row keeps and where a row's open button sits at a depth.
    static double min_width() { return 108 + string_width_font("...", a().font_value); }
    static double open_x(int depth) { return std::min(a().dx + a().dw - min_width() + 4, a().dx + 24 * depth + 4); }

    // The darkest pixel of a box, by its green channel (the text colours are greys).
    int darkest(int x0, int y0, int x1, int y1) {
        int least = 255;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) least = std::min(least, (colour_at(x, y) >> 8) & 255);
        return least;
    }

    // The pixels of the first row after a frame of the list.
    std::vector<int> row_pixels() {
        list_frame();
        std::vector<int> out;
        for (int y = int(row_y(1)); y < int(row_y(2)); ++y)
            for (int x = 0; x < 340; ++x) out.push_back(colour_at(x, y));
        return out;
    }
};

}  // namespace

TEST_F(ElementRows, AClickSelectsShiftAddsControlTakesAwayAndButtonsLeaveTheSelection) {
    struct Case {
        const char* what;
        std::vector<ModelElement* ElementRows::*> before;
        int key1, key2;  // held during the click (0: none)
        double x, y;
        const char* after;
        int history;  // undo steps recorded
    } cases[] = {
        {"plain click", {&ElementRows::b2}, 0, 0, 200, row_y(1) + 14, "b1", 1},
        {"Shift adds", {&ElementRows::b1}, vk_lshift, 0, 200, row_y(2) + 14, "b1 b2", 1},
        {"Control takes away", {&ElementRows::b1, &ElementRows::b2}, vk_lcontrol, 0, 200, row_y(1) + 14, "b2", 1},
        {"Control wins over Shift", {&ElementRows::b1, &ElementRows::b2}, vk_lcontrol, vk_lshift, 200, row_y(2) + 14,
         "b1", 1},
        {"Control on an unselected row", {&ElementRows::b1}, vk_lcontrol, 0, 200, row_y(4) + 14, "b1", 1},
        {"a selected row among several", {&ElementRows::b1, &ElementRows::b2, &ElementRows::legs}, 0, 0, 200,
         row_y(2) + 14, "b2", 1},
        {"hide button", {&ElementRows::b1}, 0, 0, 386, row_y(2) + 14, "b1", 0},
        {"lock button", {&ElementRows::b1}, 0, 0, 362, row_y(2) + 14, "b1", 0},
        {"open button", {&ElementRows::b1}, 0, 0, 14, row_y(0) + 14, "b1", 1},
        {"a shape's empty open place", {&ElementRows::b2}, 0, 0, 38, row_y(1) + 14, "b2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        el_deselect_all();
        for (auto member : c.before) el_select(*(this->*member));
        for (ModelElement* el : {b1, b2}) el->hidden = el->locked = false;
        body->extend = true;
        settle_tree();
        a().model_changed = false;
        const int steps = a().history_amount;
        if (c.key1) key_down(c.key1);
        if (c.key2) key_down(c.key2);
        click(c.x, c.y, [&] {
            rows();
            return true;
        });
        if (c.key1) key_up(c.key1);
        if (c.key2) key_up(c.key2);
        EXPECT_EQ(selected(), c.after);
        EXPECT_EQ(a().history_amount - steps, c.history);
        EXPECT_EQ(a().window_busy, "");
        const bool toggled = c.x > 300;
        EXPECT_EQ(b2->hidden, c.x == 386);
        EXPECT_EQ(b2->locked, c.x == 362);
        EXPECT_EQ(a().model_changed, toggled || c.history > 0);
        EXPECT_EQ(body->extend, c.x != 14);
    }
}

TEST_F(ElementRows, HidingAPartGreysItsChildrenAndMarksThemAsHiddenThroughIt) {
    mouse_at(200, 250);
    settle([&] { rows(); });
    const int shown_name = darkest(70, int(row_y(1)) + 6, 120, int(row_y(1)) + 22);
    EXPECT_EQ(darkest(378, int(row_y(1)) + 6, 394, int(row_y(1)) + 22), (c_background >> 8) & 255);  // no marker

    click(386, 14, [&] {
        rows();
        return true;
    });
    EXPECT_TRUE(body->hidden);
    EXPECT_TRUE(b1->tree_hidden && hand->tree_hidden);
    mouse_at(200, 250);
    settle([&] { rows(); });
    EXPECT_GT(darkest(70, int(row_y(1)) + 6, 120, int(row_y(1)) + 22), shown_name + 20);
    // The inherited marker where the hide button would be; the hidden part keeps its button.
    EXPECT_LT(darkest(378, int(row_y(1)) + 6, 394, int(row_y(1)) + 22), (c_background >> 8) & 255);
    const std::string trace = traced([&] { rows(); });
    EXPECT_NE(trace.find("assetselementhidden" + std::to_string(body->id) + "\t"), std::string::npos);
    EXPECT_EQ(trace.find("assetselementhidden" + std::to_string(b1->id) + "\t"), std::string::npos);
    // Hovered, a child shows the hide button instead.
    mouse_at(200, row_y(1) + 14);
    EXPECT_NE(traced([&] { rows(); }).find("assetselementhidden" + std::to_string(b1->id) + "\t"), std::string::npos);
    // Hiding records no undo step.
    EXPECT_EQ(a().history_amount, 0);
}

TEST_F(ElementRows, MovingFivePixelsStartsADragFromASelectedRowElseABandEvenWhenPressedElsewhere) {
    // A quick flick is past the 5 pixels only once it has reached the next row: the row pressed
    // decides, not the one reached.
    struct Case {
        const char* what;
        double press_y, move_y;
        bool b1_selected;
        const char* busy;
    } cases[] = {
        {"from a selected row", row_y(1) + 10, row_y(1) + 16, true, "elementmovestart"},
        {"from an unselected row", row_y(1) + 10, row_y(1) + 16, false, "elementselectionstart"},
        {"pressed below the rows", 200, row_y(1) + 14, false, "elementselectionstart"},
        {"pressed below, onto a selected row", 200, row_y(1) + 14, true, "elementmovestart"},
        {"not yet 6 pixels", row_y(1) + 10, row_y(1) + 15, false, ""},
        {"a flick from a selected row onto the next", row_y(1) + 14, row_y(2) + 14, true, "elementmovestart"},
        {"a flick from an unselected row onto a selected one", row_y(2) + 14, row_y(1) + 14, true,
         "elementselectionstart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        el_deselect_all();
        if (c.b1_selected) el_select(*b1);
        a().window_busy = "";
        mouse_at(200, c.press_y);
        mouse_down();
        list_frame();
        mouse_at(200, c.move_y);
        list_frame();
        EXPECT_EQ(a().window_busy, c.busy);
        if (a().window_busy == "elementselectionstart") {
            EXPECT_EQ(app_element_list()->element_select_start_x, 200);
            EXPECT_EQ(app_element_list()->element_select_start_y, c.move_y);  // where it is now
        }
        mouse_up();
        a().window_busy = "";
        list_frame();
    }
}

TEST_F(ElementRows, ADragOffersThePlaceUnderThePointer) {
    // The dragged elements are out of the tree; the rows only count them.
    //     row 0  body (open)   row 1  b1   row 2  b2   row 3  arm   row 4  legs
    const int body_id = body->id, arm_id = arm->id, legs_id = legs->id, top = root();
    struct Case {
        const char* what;
        int parts, shapes;
        double y;
        int parent, index;
        const char* tip;
    } cases[] = {
        {"shapes, first shape's upper zone", 0, 1, row_y(1) + 9, body_id, 0, "Move above b1"},
        {"shapes, second shape's upper zone", 0, 1, row_y(2) + 2, body_id, 1, "Move below b1"},
        {"shapes, a shape's lower zone", 0, 1, row_y(2) + 19, body_id, 2, "Move below b2"},
        {"shapes, a shape's middle", 0, 1, row_y(2) + 14, noone, noone, ""},
        {"shapes, a nested part's upper zone", 0, 2, row_y(3) + 2, arm_id, noone, "Move into arm"},
        {"shapes, a top part's lower zone", 0, 1, row_y(4) + 26, legs_id, noone, "Move into legs"},
        {"parts, a nested part's upper zone", 1, 0, row_y(3) + 5, body_id, 0, "Move above arm"},
        {"parts, a nested part's middle", 1, 0, row_y(3) + 6, arm_id, noone, "Move into arm"},
        {"parts, a nested part's lower zone", 1, 0, row_y(3) + 23, body_id, 1, "Move below arm"},
        {"parts, the first top part", 1, 0, row_y(0) + 1, top, 0, "Move above body"},
        {"parts, the lower zone of an open part", 1, 0, row_y(0) + 26, top, 1, "Move below body"},
        {"parts, the next top part", 1, 0, row_y(4) + 1, top, 1, "Move below body"},
        {"parts, a shape", 2, 0, row_y(1) + 1, noone, noone, ""},
        {"both, a top part's upper zone", 1, 1, row_y(4) + 1, legs_id, noone, "Move into legs"},
        {"both, a nested part's upper zone", 1, 1, row_y(3) + 1, body_id, 0, "Move above arm"},
        {"both, no row", 1, 1, row_y(6), noone, noone, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a().window_busy = "elementmove";
        a().element_move_parts = c.parts;
        a().element_move_shapes = c.shapes;
        a().element_move_parent = a().element_move_index = noone;
        a().tip_show = false;
        a().tip_text.clear();
        mouse_at(200, c.y);
        list_frame();
        EXPECT_EQ(a().element_move_parent, c.parent);
        EXPECT_EQ(a().element_move_index, c.index);
        EXPECT_EQ(a().tip_show ? a().tip_text : "", c.tip);
    }
    // The indicator spans the row's indented part: a nested row's starts 24 pixels in.
    a().element_move_parts = 1;
    a().element_move_shapes = 0;
    mouse_at(200, row_y(3) + 14);
    list_frame();
    EXPECT_EQ(colour_at(26, int(row_y(3)) + 14), merge_color(c_background, c_hover, a_hover));
    EXPECT_EQ(colour_at(22, int(row_y(3)) + 14), c_background);
}

TEST_F(ElementRows, ShapeRowsDimAndTakeNothingWhilePartsAreDragged) {
    a().window_busy = "elementmove";
    a().element_move_parts = 1;
    mouse_at(200, row_y(1) + 14);
    list_frame();
    EXPECT_EQ(a().element_move_parent, noone);
    const Image dimmed = pixels();
    a().element_move_parts = 0;
    a().element_move_shapes = 1;
    mouse_at(200, 290);
    list_frame();
    EXPECT_NE(dimmed.pixels, pixels().pixels);  // the shape rows at full strength
}

TEST_F(ElementRows, APartOpensOnceThePointerRestsOnItDuringADrag) {
    ModelElement& empty = part(root(), "empty");
    block(legs->id, "foot");
    body->extend = false;  // rows: body 0, legs 1, empty 2
    for (const int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        room_speed = fps;
        legs->extend = false;
        a().window_busy = "elementmove";
        a().element_move_extend.clear();
        a().element_move_extend_amount = 0;
        mouse_at(200, 5);
        list_frame();
        // Resting on the legs: open after more than 15 frames at 60 a second, 30 at 30.
        mouse_at(200, row_y(1) + 14);
        const int wait = fps == 60 ? 16 : 31;
        for (int i = 0; i < wait; ++i) list_frame();
        EXPECT_FALSE(legs->extend);
        list_frame();
        EXPECT_TRUE(legs->extend);
        for (int i = 0; i < 5; ++i) list_frame();
        EXPECT_EQ(a().element_move_extend_amount, 1);
        ASSERT_EQ(a().element_move_extend.size(), 1u);
        EXPECT_EQ(a().element_move_extend[0], std::string(legs->save_id));
    }
    // A still pointer over rows the list scrolls under it: the part that arrives waits its own
    // rest. Rows: body 0, legs 1, empty 2; the pointer stays on the third row's place.
    room_speed = 60;
    legs->extend = false;
    a().element_move_extend_amount = 0;
    const double still_y = row_y(2) + 14;
    mouse_at(200, 5);
    list_frame();
    mouse_at(200, still_y);
    for (int i = 0; i < 20; ++i) list_frame();  // on the empty part
    for (int i = 0; i < 16; ++i) list_frame(row);  // one row on: the legs under it
    EXPECT_FALSE(legs->extend);
    list_frame(row);
    EXPECT_TRUE(legs->extend);
    EXPECT_EQ(a().element_move_extend_amount, 1);

    // Open already, or nothing to open: nothing recorded.
    a().element_move_extend.clear();
    a().element_move_extend_amount = 0;
    body->extend = true;  // rows: body 0, b1 1, b2 2, arm 3, legs 4, foot 5, empty 6
    for (const double y : {row_y(0) + 14, row_y(6) + 14}) {
        mouse_at(200, 250);
        list_frame();
        mouse_at(200, y);
        for (int i = 0; i < 40; ++i) list_frame();
    }
    EXPECT_EQ(a().element_move_extend_amount, 0);
    EXPECT_FALSE(empty.extend);
}

TEST_F(ElementRows, ADeepRowKeepsItsLeastWidthAndDropsItsGuideLines) {
    // A 200-pixel list of a chain of open parts, each with one shape:
    //     row 0  deep   row 1  its shape   row 2  p1   row 3  its shape ... row 2k  pk
    a().dw = a().content_width = 200;
    ModelElement& deep = part(root(), "deep");
    std::vector<ModelElement*> chain{&deep};
    for (int depth = 0; depth <= 6; ++depth) {
        if (depth > 0) chain.push_back(&part(chain.back()->id, "p" + std::to_string(depth)));
        chain.back()->extend = true;
        block(chain.back()->id, "s" + std::to_string(depth));
    }
    const auto draw = [&] {
        a().dy = 0;
        draw_element_item(deep.id, 0, 0);
    };
    a().content_height = 1000;  // every row in view for the trace
    const std::string trace = traced(draw);
    a().content_height = 300;
    for (int depth = 0; depth <= 6; ++depth) {
        SCOPED_TRACE(depth);
        const std::string key = "assetspartshowchildren" + std::to_string(chain[std::size_t(depth)]->id) + "\t";
        const std::size_t at = trace.find(key);
        ASSERT_NE(at, std::string::npos);
        const double x = std::stod(trace.substr(at + key.size()));
        EXPECT_DOUBLE_EQ(x, open_x(depth));
        EXPECT_GE(200 - x + 4, min_width() - 0.001);
        // The guide line beside the shape's row while more than 120 pixels remain right of it
        // (deeper, the shape's own icon would stand on that place).
        if (depth <= 3) {
            EXPECT_EQ(colour_at(int(x) + 34, int(row_y(2 * depth + 1)) + 4) != c_background, 200 - (x + 34) > 120);
        }
    }
    // Dragged parts over the deepest row: the indicator covers the row's last m pixels.
    a().window_busy = "elementmove";
    a().element_move_parts = 1;
    mouse_at(150, row_y(10) + 14);  // p5
    frame(draw);
    const int x0 = int(200 - min_width());
    EXPECT_EQ(colour_at(x0 + 2, int(row_y(10)) + 14), merge_color(c_background, c_hover, a_hover));
    EXPECT_EQ(colour_at(x0 - 2, int(row_y(10)) + 14), c_background);
}

TEST_F(ElementRows, AnOpenPartWithoutShapesDrawsNoGuideLine) {
    part(legs->id, "knee");
    legs->extend = true;  // row 4, its child part below it
    mouse_at(200, 290);
    list_frame();
    const double guide_x = open_x(0) + 34;
    EXPECT_EQ(colour_at(int(guide_x), int(row_y(4)) + 27), c_background);
    EXPECT_NE(colour_at(int(guide_x), int(row_y(1)) + 2), c_background);  // the body's, beside its shapes
}

TEST_F(ElementRows, HidingShapesLeavesShapeRowsOutAndShapeOnlyPartsShut) {
    a().setting_hide_shapes = true;
    arm->extend = true;
    const std::string trace = traced([&] { rows(); });
    EXPECT_EQ(trace.find("b1\t"), std::string::npos);
    EXPECT_EQ(trace.find("hand\t"), std::string::npos);
    EXPECT_NE(trace.find("arm\t0\t28\t"), std::string::npos);  // right below the body
    EXPECT_NE(trace.find("assetspartshowchildren" + std::to_string(body->id) + "\t"), std::string::npos);
    EXPECT_EQ(trace.find("assetspartshowchildren" + std::to_string(arm->id) + "\t"), std::string::npos);
}

TEST_F(ElementRows, RowsInViewTraceTheirNamesAndButtonsAndRowsOutOfViewNothing) {
    b1->name.clear();
    a().content_y = row_y(1);
    a().content_height = row * 2;
    mouse_at(200, row_y(1) + 14);
    const std::string trace = traced([&] { rows(); });
    const std::string id = std::to_string(b1->id);
    EXPECT_EQ(trace, "New shape\t0\t28\t400\t28\n"
                     "assetselementhidden" + id + "\t376\t32\t20\t20\n"
                     "assetselementlock" + id + "\t352\t32\t20\t20\n"
                     "b2\t0\t56\t400\t28\n");
    EXPECT_EQ(a().dy, row_y(5));  // every row laid out
}

TEST_F(ElementRows, ACutNameShowsInFullAsTheTooltip) {
    const std::string long_name(60, 'w');
    b1->name = long_name;
    for (const std::string& name : {long_name, std::string("b1")}) {
        SCOPED_TRACE(name.size());
        b1->name = name;
        a().tip_show = false;
        a().tip_text.clear();
        mouse_at(80, row_y(1) + 14);
        list_frame();
        EXPECT_EQ(a().tip_show, name == long_name);
        if (name == long_name) {
            EXPECT_EQ(a().tip_text, long_name);
        }
    }
}

// A "#" in a name is no line break: the name keeps to its row's middle line.
TEST_F(ElementRows, ANameWithAHashKeepsToItsRow) {
    b1->name = "Arm #2 left";
    list_frame();
    const int top = int(row_y(1)), mid = int(row_y(1) + row / 2), right = int(a().dx + a().dw - 52);
    EXPECT_LT(darkest(0, mid - 4, right, mid + 4), 160);
    EXPECT_GE(darkest(0, top, right, mid - 9), 160);
    EXPECT_GE(darkest(0, mid + 9, right, int(row_y(2))), 160);
}

// The cut text is kept between frames: it must follow a rename and a narrower list.
TEST_F(ElementRows, ACutNameFollowsARenameAndTheRoomOfTheList) {
    // The right end of the row's text, left of its buttons.
    const auto text_end = [&] {
        list_frame();
        int end = -1;
        for (int x = 0; x < int(a().dx + a().dw - 52); ++x)
            if (darkest(x, int(row_y(1)) + 4, x + 1, int(row_y(2)) - 4) < 160) end = x;
        return end;
    };
    b1->name = std::string(60, 'w');
    const std::vector<int> ws = row_pixels();
    b1->name = std::string(60, 'm');
    EXPECT_FALSE(row_pixels() == ws);
    b1->name = std::string(60, 'w');
    EXPECT_TRUE(row_pixels() == ws);
    const int wide = text_end();
    a().dw -= 80;
    EXPECT_NEAR(text_end(), wide - 80, 14);
}

// A name cut for one font is cut again for another: the row then shows what a first cut in
// that font shows.
TEST_F(ElementRows, ACutNameFollowsTheFont) {
    const std::string long_name(60, 'w');
    b1->name = long_name;
    const std::vector<int> in_value_font = row_pixels();
    a().font_value = a().font_heading;
    const std::vector<int> after_change = row_pixels();
    EXPECT_FALSE(after_change == in_value_font);
    b1->name = std::string(60, 'm');
    row_pixels();
    b1->name = long_name;
    EXPECT_TRUE(row_pixels() == after_change);
}

// A name that a file filled with line breaks is drawn on the row's one line, its breaks as
// spaces, whether it fits or is cut; the name itself keeps them.
TEST_F(ElementRows, ANameHoldingLineBreaksStaysOnItsRow) {
    const std::string long_tail(60, 'w');
    const struct Case {
        std::string name, seen;
    } cases[] = {{"left\narm\rpiece", "left arm piece"}, {"left\r\narm\n" + long_tail, "left  arm " + long_tail}};
    for (const Case& c : cases) {
        b1->name = c.seen;
        const std::vector<int> spaced = row_pixels();
        b1->name = c.name;
        EXPECT_TRUE(row_pixels() == spaced) << c.seen;
        EXPECT_EQ(b1->name, c.name);
    }
}

TEST_F(ElementRows, RowColoursAtRestSelectedHoveredPressedAndNamedWrongly) {
    const auto fill = [&](int n) { return colour_at(300, int(row_y(n)) + 2); };
    el_select(*b1);
    mouse_at(200, row_y(2) + 14);
    list_frame();
    list_frame();
    EXPECT_EQ(fill(0), c_background);
    EXPECT_EQ(fill(1), merge_color(c_background, c_overlay, a_overlay));  // selected
    EXPECT_EQ(fill(2), merge_color(c_background, c_overlay, a_overlay));  // hovered
    mouse_down();
    list_frame();
    EXPECT_EQ(fill(2), merge_color(c_background, c_accent_overlay, a_accent_overlay));  // pressed
    mouse_up();
    list_frame();
    // A part with an empty or shared name shows in the error colour, even when selected.
    legs->name_duplicate = true;
    el_deselect_all();
    el_select(*b1);
    el_select(*legs);
    mouse_at(200, 290);
    list_frame();
    const auto has = [&](int colour, int n) {
        for (int y = int(row_y(n)); y < int(row_y(n)) + 28; ++y)
            for (int x = 0; x < 300; ++x)
                if (colour_at(x, y) == colour) return true;
        return false;
    };
    EXPECT_TRUE(has(c_error, 4));
    EXPECT_FALSE(has(c_error, 1));
    EXPECT_TRUE(has(c_accent, 1));
}

TEST_F(ElementRows, TheListMatchesItsPicture) {
    // A panel-wide list: the body open with its guide line and a selected shape, a locked part
    // passing its lock on, a hidden part passing its hiding on to an unnamed shape, two parts of
    // one name, and dragged shapes about to land between two shapes.
    //     row 0 body, 1 torso, 2 neck, 3 cape, 4 arm, 5 hand, 6 legs, 7 head, 8 (unnamed), 9 legs
    a().dx = 12;
    a().dw = 296;
    a().setting_accent = 6;  // the default accent, apart from the error red
    interface_update_call();
    b1->name = "torso";
    b2->name = "neck";
    b2->type = "plane";
    b2->value[EXTRUDE] = 1;
    block(body->id, "cape").type = "plane";
    arm->extend = true;
    arm->locked = true;
    ModelElement& head = part(root(), "head");
    head.hidden = true;
    head.extend = true;
    block(head.id, "");
    ModelElement& legs2 = part(root(), "legs");
    block(legs2.id, "foot");
    legs->name_duplicate = legs2.name_duplicate = true;
    el_select(*b1);
    settle_tree();
    a().window_busy = "elementmove";
    a().element_move_shapes = 1;
    mouse_at(200, row_y(2) + 4);
    settle([&] { rows(); });
    EXPECT_EQ(a().element_move_parent, body->id);
    EXPECT_TRUE(picture_matches("element_list"));
}
