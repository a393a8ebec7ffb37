// The element editor's wind category (its rows by sway axis and height limits, keyed with the up
// axis's letter) and the companion program's category (the depth of a part and its sub-parts).
#include "interface/tabs/tab_element_editor_wind.h"

#include "interface/gui/element_editor_fixture.h"

namespace {

// Both body fixtures in these tests hold the function to draw as a constant named draw, which a
// test hands to helpers such as keys, box and click_key. The helpers therefore run the same rows
// the test asserts on.
struct WindBody : ElementEditorTest {
    WindBody() { height = 400; }
    static constexpr Body draw = tab_element_editor_wind;
};

using Keys = std::vector<std::string>;

}  // namespace

TEST_F(WindBody, RowsFollowTheAxisAndTheLimitSwitches) {
    ModelElement& b = edit(block(root(), "b"));
    // No case below writes the minimum again, so this 3 has to survive being hidden and shown
    // until the text box is read at the end.
    b.value[WIND_ZMIN] = 3;
    b.value[WIND_ZMIN_ENABLE] = 1;
    const struct {
        double axis, min_on, max_on;
        Keys rows;
    } cases[] = {
        {wind_axis_none, 1, 1, {"elementeditorwindaxis"}},
        {wind_axis_all, 0, 0, {"elementeditorwindaxis", "elementeditorwindminimumy", "elementeditorwindmaximumy"}},
        {wind_axis_y, 1, 0,
         {"elementeditorwindaxis", "elementeditorwindminimumy", "elementeditorwindminimum",
          "elementeditorwindmaximumy"}},
        {wind_axis_all, 1, 1,
         {"elementeditorwindaxis", "elementeditorwindminimumy", "elementeditorwindminimum", "elementeditorwindmaximumy",
          "elementeditorwindmaximum"}},
    };
    // A case sets the axis and both switches, so nothing carries over from the case before. The
    // trace shows the row count, which is 1, 3, 4 or 5 and so names the case. With no axis both
    // limits are on and still show no row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.size());
        b.value[WIND_AXIS] = c.axis;
        b.value[WIND_ZMIN_ENABLE] = c.min_on;
        b.value[WIND_ZMAX_ENABLE] = c.max_on;
        // The lists are compared with their order, so a value field has to stand directly below
        // its own switch.
        EXPECT_EQ(keys(draw), c.rows);
    }
    // The minimum's field moves the maximum's switch down one row; the hidden value was kept.
    b.value[WIND_ZMIN_ENABLE] = 0;
    // Measured while the minimum's field is hidden. The last case left the axis on all, so the
    // switches are still drawn.
    const double without = box(draw, "elementeditorwindmaximumy").y;
    click_key(draw, "elementeditorwindminimumy");
    EXPECT_EQ(b.value[WIND_ZMIN_ENABLE], 1);
    EXPECT_EQ(box(draw, "elementeditorwindmaximumy").y, without + 36);
    // The body runs again with the switch on before the text is read, and the 3 comes from the
    // element's stored value.
    body(draw);
    EXPECT_EQ(rec<Textbox>(tab->wind.tbx_zmin)->text, "3");
}

TEST_F(WindBody, TheUpAxisLetterKeysTheChoiceAndSwitchesAndTheValueIsTheSame) {
    ModelElement& b = edit(block(root(), "b"));
    for (const bool z_is_up : {false, true}) {
        SCOPED_TRACE(z_is_up);
        a().setting_z_is_up = z_is_up;
        const std::string u = z_is_up ? "z" : "y";
        // Starting from no axis means that the value checked after the choice can only come from
        // the choice.
        b.value[WIND_AXIS] = wind_axis_none;
        choose(draw, "elementeditorwindaxis", "elementeditorwindaxis" + u);
        EXPECT_EQ(b.value[WIND_AXIS], wind_axis_y);
        // Both limits are still off in this new block, so the list holds the axis and the two
        // switches without value fields. With z up the switches end in z, yet the stored axis is
        // wind_axis_y in both passes.
        EXPECT_EQ(keys(draw),
                  (Keys{"elementeditorwindaxis", "elementeditorwindminimum" + u, "elementeditorwindmaximum" + u}));
        choose(draw, "elementeditorwindaxis", "elementeditorwindaxisnone");
        EXPECT_EQ(b.value[WIND_AXIS], wind_axis_none);
    }
}

TEST_F(WindBody, LimitFieldsResetToZero) {
    ModelElement& b = edit(block(root(), "b"));
    b.value[WIND_AXIS] = wind_axis_all;
    b.value[WIND_ZMAX_ENABLE] = 1;
    b.value[WIND_ZMAX] = 7;
    const Box field = box(draw, "elementeditorwindmaximum");
    // The menu is opened over the field itself, 20 pixels in from its right end. The 7 set above
    // differs from the expected 0, so a reset that did nothing would fail.
    menu_entry(draw, field.x + field.w - 20, field.mid_y(), "contextmenuvaluereset");
    EXPECT_EQ(b.value[WIND_ZMAX], 0);
}

namespace {

struct CompanionBody : ElementEditorTest {
    static constexpr Body draw = tab_element_editor_orrelan;
};

}  // namespace

TEST_F(CompanionBody, DepthDragsInWholeStepsAndTypingSetsThePartAndItsSubPartsInOneStep) {
    ModelElement& p = part(root(), "p");
    // The parts are nested two deep, so setting only the direct children of p would leave the
    // grandchild behind and fail.
    ModelElement& child = part(p.id, "c");
    ModelElement& grandchild = part(child.id, "g");
    edit(p);
    type(draw, a().element_editor_tab.tbx_depth, "5");
    for (const ModelElement* el : {&p, &child, &grandchild}) EXPECT_EQ(el->depth, 5) << el->name;
    // A single undo has to bring back all three depths, which holds only if typing made one
    // history step and not one per part.
    undo();
    for (const ModelElement* el : {&p, &child, &grandchild}) EXPECT_EQ(el->depth, 0) << el->name;

    const Box caption = box(draw, "elementeditordepth");
    // From 0, a drag of 20 pixels gives depth 2, for the sub-parts as well. The later drag of 4
    // pixels is too short for a whole step and leaves the 2 as it was.
    drag(draw, caption.x + 10, caption.mid_y(), 20);
    EXPECT_EQ(p.depth, 2);
    EXPECT_EQ(grandchild.depth, 2);
    drag(draw, caption.x + 10, caption.mid_y(), 4);
    EXPECT_EQ(p.depth, 2);

    click_key(draw, "elementeditoropenpositiontab");
    EXPECT_EQ(p.value[OPEN_POSITION_TAB], 1);
}
