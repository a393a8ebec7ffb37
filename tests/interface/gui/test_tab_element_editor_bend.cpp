// The element editor's bend category: which model axis each labelled row edits, the rows that
// show or grey with the axes' switches and collapse flags, and the custom bend size.
#include "interface/tabs/tab_element_editor_bend.h"

#include <algorithm>

#include "interface/gui/element_editor_fixture.h"

namespace {

// The body under test is passed as draw to the fixture's helpers, which draw it and then click,
// type or look up boxes by key. Tests may write the element's values directly; they call
// settle_tree where the panel has to take the new state before the next check.
struct BendBody : ElementEditorTest {
    BendBody() { height = 700; }
    static constexpr Body draw = tab_element_editor_bend;
    ModelElement& edit_part() { return edit(part(root(), "p")); }
    // Returns a reference so that tests can both set and read the flag. The index is the model
    // axis, 0 for x up to 2 for z, and not the label's place in the panel.
    bool& collapsed(int axis) { return a().setting_collapse_bend_axis[std::size_t(axis)]; }
};

}  // namespace

// With y up the row labelled y edits the model's z, and with z up it edits the model's y. The
// collapse flags and the text boxes follow the same mapping.
TEST_F(BendBody, TheLabelsMapToModelAxesAndEachAxisRowsEditTheirAxis) {
    ModelElement& p = edit_part();
    for (const bool z_is_up : {false, true}) {
        SCOPED_TRACE(z_is_up);
        a().setting_z_is_up = z_is_up;
        // The offset from the x entry is 2 with y up and 1 with z up. Since those two add up to 3,
        // 3 - axis names the remaining one. Adding the offset to any of the BEND_..._X ids relies
        // on the x, y and z ids standing next to each other.
        const int axis = z_is_up ? BEND_AXIS_Y - BEND_AXIS_X : BEND_AXIS_Z - BEND_AXIS_X;
        const int other = 3 - axis;
        // The second round edits the other axis, so the values of the first have to be gone before
        // the check that the other axis is still 0.
        p.value = p.value_default;
        a().setting_collapse_bend_axis = {true, true, true};

        // Turning the axis on does not expand it: the flag is still set, so the invert row stays
        // hidden until the collapse button is clicked.
        click_key(draw, "elementeditorbendaxisy");
        EXPECT_EQ(value(p, BEND_AXIS_X + axis), 1);
        EXPECT_EQ(value(p, BEND_AXIS_X + other), 0);
        EXPECT_FALSE(shows(draw, "elementeditorbendinverty"));
        click_key(draw, "elementeditorbendaxisycollapse");
        EXPECT_FALSE(collapsed(axis));
        EXPECT_TRUE(collapsed(other));

        click_key(draw, "elementeditorbendinverty");
        EXPECT_EQ(value(p, BEND_INVERT_X + axis), 1);
        // The arrays of text boxes are indexed by model axis, so the row labelled y is reached
        // through index 2 while y is up.
        type(draw, tab->bend.tbx_min[std::size_t(axis)], "-30");
        type(draw, tab->bend.tbx_max[std::size_t(axis)], "60");
        type(draw, tab->bend.tbx_angle[std::size_t(axis)], "45");
        EXPECT_EQ(value(p, BEND_MIN_X + axis), -30);
        EXPECT_EQ(value(p, BEND_MAX_X + axis), 60);
        EXPECT_EQ(value(p, BEND_ANGLE_X + axis), 45);
        // The untouched axis must keep its defaults, which would fail if a label wrote to both
        // axes or to the wrong one.
        for (int id : {BEND_INVERT_X, BEND_ANGLE_X})
            EXPECT_EQ(value(p, id + other), p.value_default[std::size_t(id + other)]);

        // A right press on a thumb puts both limits back.
        const Box range = box(draw, "elementeditorbendrangey");
        // Stops the test here when the row was not drawn, because the click position below is
        // computed from this box.
        ASSERT_TRUE(range.found());
        // The track is inset by 48 pixels on both sides of the row.
        const double track = range.w - 96;
        // Limits run from -180 to 180, so the thumb at 60 stands (60 + 180) / 360, or two thirds,
        // along the track. On a track of 180 pixels that is 120 pixels from its left end. Button 2
        // is the right one.
        click_at(draw, range.x + 48 + track * (60 + 180) / 360, range.y + 33, 2);
        EXPECT_EQ(value(p, BEND_MIN_X + axis), -180);
        EXPECT_EQ(value(p, BEND_MAX_X + axis), 180);

        click_key(draw, "elementeditorbendaxisycollapse");
        EXPECT_TRUE(collapsed(axis));
    }
}

// Three states of the x axis are walked through, with y and z left off. In each the test checks
// which rows are drawn, then which of them answer a click.
TEST_F(BendBody, RowsShowAndGreyWithTheAxesSwitchesAndCollapseFlags) {
    ModelElement& p = edit_part();
    // The size row is drawn only with a custom size, and it is one of the rows expected in every
    // state below.
    p.value[BEND_SIZE_CUSTOM] = 1;
    // Equal limits leave no range to bend in, which disables the angle meter. The angle gets the
    // same 20, so that a drag which took effect would show as another value.
    p.value[BEND_MIN_X] = p.value[BEND_MAX_X] = 20;
    p.value[BEND_ANGLE_X] = 20;
    // These rows are drawn in all three states. With no axis on they are still there but do not
    // answer clicks.
    const std::vector<std::string> greyed_rows{"elementeditorbendinheritangles", "elementeditorbendpart",
                                               "elementeditorbendoffset", "elementeditorbendcustomsize",
                                               "elementeditorbendsize"};
    // Whether a click near the right end of the key's control (a switch's knob, a field's box,
    // a menu's arrow) changes the part or opens something.
    const auto reacts = [&](const std::string& key) {
        // Values and flags are copied first, both to detect a change and to put the state back, so
        // the keys of a case can be tried in any order.
        const ValueTable before = p.value;
        const std::array<bool, 3> flags = a().setting_collapse_bend_axis;
        const Box b = box(draw, key);
        EXPECT_TRUE(b.found()) << key;
        click_at(draw, b.x + b.w - 12, b.mid_y());
        // Read before the clean-up below, which clears the focus and closes the menu. A text field
        // or a menu changes no value when clicked, so opening counts as a reaction too.
        const bool opened = !a().menu_name.empty() || !a().window_focus.empty();
        const bool changed = p.value != before || a().setting_collapse_bend_axis != flags || opened;
        a().window_focus.clear();
        // A click in the far corner closes an open menu, and the following 30 frames let it finish
        // before the next key is tried.
        click_at(draw, width - 1, height - 1);
        settle([&] { draw_body(draw); }, 30);
        p.value = before;
        a().setting_collapse_bend_axis = flags;
        settle_tree();
        return changed;
    };

    // The keys in dead must ignore a click and those in live must react. The rows in greyed_rows
    // are checked apart from shown.
    const struct {
        const char* state;
        bool x_on, x_collapsed;
        std::vector<std::string> shown;
        std::vector<std::string> dead;
        std::vector<std::string> live;
    } cases[] = {
        {"no axis on", false, false, {"elementeditorbendaxisx", "elementeditorbendaxisy", "elementeditorbendaxisz"},
         {"elementeditorbendaxisxcollapse", "elementeditorbendaxisycollapse", "elementeditorbendinheritangles",
          "elementeditorbendpart", "elementeditorbendoffset", "elementeditorbendcustomsize", "elementeditorbendsize"},
         {"elementeditorbendaxisy"}},
        {"x on, collapsed", true, true, {"elementeditorbendaxisx"}, {"elementeditorbendaxisycollapse"},
         {"elementeditorbendaxisxcollapse", "elementeditorbendinheritangles", "elementeditorbendpart",
          "elementeditorbendoffset", "elementeditorbendcustomsize"}},
        {"x on, expanded, min = max", true, false, {"elementeditorbendinvertx", "elementeditorbendrangex",
                                                      "elementeditorbendanglex"},
         {}, {"elementeditorbendinvertx", "elementeditorbendsize"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        p.value[BEND_AXIS_X] = c.x_on;
        collapsed(0) = c.x_collapsed;
        settle_tree();
        // Taken once, before the clicks, so the checks on drawn rows see the state of the case
        // itself.
        const std::vector<std::string> drawn = keys(draw);
        const auto has = [&](const std::string& key) {
            return std::find(drawn.begin(), drawn.end(), key) != drawn.end();
        };
        for (const std::string& key : c.shown) EXPECT_TRUE(has(key)) << key;
        for (const std::string& key : greyed_rows) EXPECT_TRUE(has(key)) << key;
        // Collapsed or off, an axis shows its switch alone.
        EXPECT_EQ(has("elementeditorbendinvertx"), c.x_on && !c.x_collapsed);
        // The y axis is off in all three cases, so its rows never appear whatever its collapse
        // flag says.
        EXPECT_FALSE(has("elementeditorbendinverty"));
        for (const std::string& key : c.dead) EXPECT_FALSE(reacts(key)) << key;
        for (const std::string& key : c.live) EXPECT_TRUE(reacts(key)) << key;
    }
    // A disabled angle meter is not dragged.
    const Box angle = box(draw, "elementeditorbendanglex");
    // This works on the state the last case left behind: x on and expanded, with both limits at
    // 20. A case added after it must keep the angle row drawn and disabled.
    drag(draw, angle.x + 10, angle.y + 33, 40);
    EXPECT_EQ(p.value[BEND_ANGLE_X], 20);
}

TEST_F(BendBody, TheSizeRowShowsWithACustomSizeAndHoldsItsLimitAndReset) {
    ModelElement& p = edit_part();
    // One axis has to be on, otherwise the custom size switch is greyed and the click below does
    // nothing.
    p.value[BEND_AXIS_Z] = 1;
    settle_tree();
    EXPECT_FALSE(shows(draw, "elementeditorbendsize"));
    click_key(draw, "elementeditorbendcustomsize");
    EXPECT_EQ(p.value[BEND_SIZE_CUSTOM], 1);
    EXPECT_TRUE(shows(draw, "elementeditorbendsize"));

    // A typed 0 is below the smallest size and is stored as 0.0001.
    type(draw, tab->bend.tbx_size, "0");
    EXPECT_EQ(p.value[BEND_SIZE], 0.0001);
    const Box size = box(draw, "elementeditorbendsize");
    // The press lands 20 pixels from the right end, inside the value box, and the reset gives the
    // default of 4.
    menu_entry(draw, size.x + size.w - 20, size.mid_y(), "contextmenuvaluereset");
    EXPECT_EQ(p.value[BEND_SIZE], 4);
    // No category entries: bend has no copy array.
    const std::string menu = menu_trace(draw, size.x + size.w - 20, size.mid_y(), category("bend"));
    // A traced key is followed by a tab. Searching with the tab matches the whole key and not a
    // longer one that starts the same.
    EXPECT_NE(menu.find("contextmenuvaluereset\t"), std::string::npos);
    EXPECT_EQ(menu.find("contextmenucategoryreset\t"), std::string::npos);
}

TEST_F(BendBody, TheSideMenuShowsTheCurrentSideAndSetsTheChosenOne) {
    ModelElement& p = edit_part();
    p.value[BEND_AXIS_X] = 1;
    settle_tree();
    choose(draw, "elementeditorbendpart", "elementeditorbendpartlower");
    EXPECT_EQ(p.value[BEND_PART], bend_part_lower);
    // The choice is one history step, so a single undo brings back the upper side the part started
    // with.
    undo();
    EXPECT_EQ(p.value[BEND_PART], bend_part_upper);
}
