#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "actions/actions_fixture.h"
#include "actions/category_actions.h"
#include "actions/context_menu_actions.h"
#include "bridge/window_state.h"
#include "runtime/scripts.h"
#include "ui/panels/panels.h"
#include "ui/textbox/textbox_state.h"

namespace {

// A control's action that notes every run.
std::vector<std::vector<Value>> runs;
// Copies the arguments out, because a.values points at storage that belongs to the caller. The
// first is the value; a second, if there is one, is a flag.
Value run_control(const ScriptArgs& a) {
    runs.emplace_back(a.values, a.values + a.count);
    return {};
}
// constinit has the script reference set up before any dynamic initialisation, so it doesn't
// depend on the order in which source files are initialised.
constinit const ScriptRef script_control{"action_test_control", &run_control};

struct ContextMenu : ActionsTest {
    void SetUp() override {
        ActionsTest::SetUp();
        // runs is a global shared by the tests, so runs noted by an earlier one would upset the
        // counts.
        runs.clear();
    }
    // The menu opened on a control of the kind showing value, with its default and, for a number,
    // its limits and step.
    static void open_on(const Value& value, int type, const Value& default_value = 0, double min = -1e300,
                        double max = 1e300, double step = 0) {
        // Leaves the copied value and its type alone, so a test can copy from one control and open
        // the menu on another. The default limits of 1e300 either way and the step of 0 leave a
        // number unrestricted.
        WindowState& w = *app;
        w.context_menu_value = value;
        w.context_menu_value_type = type;
        w.context_menu_value_script = script_control;
        w.context_menu_value_default = default_value;
        w.context_menu_value_min = min;
        w.context_menu_value_max = max;
        w.context_menu_value_snap = step;
    }
    // Needs at least one noted run, since back() on an empty vector is undefined.
    static double last() { return runs.back().at(0).real(); }
};

// The element editor's categories as the interface makes them, and one without a copy array.
struct CategoryMenu : ActionsTest {
    std::vector<Category*> made;
    void SetUp() override {
        ActionsTest::SetUp();
        // The second item is the copy array's start value, which a paste uses when nothing was
        // copied: "size" then gives 8 on each axis.
        const std::pair<const char*, std::optional<vec3>> rows[] = {
            {"position", vec3(0)}, {"pivotoffset", vec3(0)}, {"rotation", vec3(0)},
            {"size", vec3(8)},     {"scale", vec3(1)},       {"bend", std::nullopt}};
        for (const auto& [name, copy] : rows) {
            Category& c = *instance_new<Category>();
            c.name = name;
            c.copy = copy;
            made.push_back(&c);
        }
    }
    int category(const std::string& name) const {
        for (const Category* c : made)
            if (c->name == name) return c->id;
        return noone;
    }
    // For the categories made with a copy array only: "bend" has an empty optional, and an unknown
    // name gives noone.
    vec3 copy(const std::string& name) const { return *rec<Category>(category(name))->copy; }
};

}  // namespace

TEST_F(ContextMenu, CopiesPasteOnlyOntoControlsOfTheirKind) {
    open_on(5, context_menu_type_number);
    action_value_paste();  // nothing copied yet
    EXPECT_TRUE(runs.empty());

    open_on(0xFF0000, context_menu_type_color, 0xFFFFFF);
    script_execute(ScriptByName{"action_value_copy"});
    open_on(5, context_menu_type_number);
    action_value_paste();
    EXPECT_TRUE(runs.empty());
    open_on(0x00FF00, context_menu_type_color);
    action_value_paste();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(last(), 0xFF0000);
    EXPECT_EQ(runs.back().at(1).real(), 0);  // as if typed

    open_on(12, context_menu_type_number, 3);
    action_value_cut();  // copies, then puts the control back to its default
    EXPECT_EQ(last(), 3);
    EXPECT_EQ(app->context_menu_copy.real(), 12);
    open_on(0, context_menu_type_none);
    action_value_paste();  // a text box or key control takes no value
    // The colour paste and the cut's reset make two runs; this last paste adds none.
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(ContextMenu, APastedNumberIsHeldToTheControlsStepAndLimits) {
    // With limits 1 to 32 and step 1, 7.6 snaps to 8, 1e8 stops at 32, 0 and -3 rise to 1, and 12
    // passes unchanged.
    const struct {
        double copied, pasted;
    } rows[] = {{0, 1}, {1e8, 32}, {7.6, 8}, {-3, 1}, {12, 12}};
    for (const auto& r : rows) {
        // Written directly rather than through a copy, so that the value can lie outside the
        // control's limits. The type has to match the control's or the paste does nothing.
        app->context_menu_copy = r.copied;
        app->context_menu_copy_type = context_menu_type_number;
        open_on(5, context_menu_type_number, 1, 1, 32, 1);
        action_value_paste();
        EXPECT_EQ(last(), r.pasted) << r.copied;
    }
    app->context_menu_copy = 1e9;
    app->context_menu_copy_type = context_menu_type_color;
    open_on(0, context_menu_type_color, 0, 0, context_menu_color_max, 1);
    action_value_paste();
    // The largest colour, 0xFFFFFF.
    EXPECT_EQ(last(), 16777215);
}

TEST_F(ContextMenu, AKeyResetPassesTheFlagUnlessThereIsNone) {
    open_on(70, context_menu_type_none);
    // The field has three states: true passes 1 as the second argument, false passes 0, and noone
    // leaves the argument out.
    app->context_menu_value_control = true;
    action_keycontrol();
    app->context_menu_value_control = false;
    action_keycontrol();
    app->context_menu_value_control = noone;
    action_keycontrol();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (std::vector<Value>{70, 1}));
    EXPECT_EQ(runs[1], (std::vector<Value>{70, 0}));
    EXPECT_EQ(runs[2], (std::vector<Value>{70}));
}

TEST_F(ContextMenu, TextBoxEntriesLeaveTheirRequestForTheFocusedBox) {
    const struct {
        const char* script;
        bool TextboxState::*flag;
    } rows[] = {{"action_textbox_cut", &TextboxState::context_menu_tbx_cut},
                {"action_textbox_copy", &TextboxState::context_menu_tbx_copy},
                {"action_textbox_paste", &TextboxState::context_menu_tbx_paste},
                {"action_textbox_select_all", &TextboxState::context_menu_tbx_select_all}};
    for (const auto& r : rows) {
        TextboxState& t = *app;
        // No text box runs here to take the requests, so the flags of the previous row have to be
        // cleared by hand.
        t.context_menu_tbx_action = t.context_menu_tbx_cut = t.context_menu_tbx_copy = t.context_menu_tbx_paste =
            t.context_menu_tbx_select_all = false;
        script_execute(ScriptByName{r.script});
        EXPECT_TRUE(t.context_menu_tbx_action) << r.script;
        EXPECT_TRUE(t.*r.flag) << r.script;
        // The bools add up as 0 or 1, so a sum of 1 means that no other request was raised.
        EXPECT_EQ(t.context_menu_tbx_cut + t.context_menu_tbx_copy + t.context_menu_tbx_paste +
                      t.context_menu_tbx_select_all,
                  1)
            << r.script;
    }
}

TEST_F(CategoryMenu, APastedPositionReachesEverySelectedElementInOneStep) {
    ModelElement& a = shape();
    a.value[POS_X] = 1;
    a.value[POS_Y] = 2;
    a.value[POS_Z] = 3;
    el_select(a);
    script_execute(ScriptByName{"action_category_copy"}, {category("position")});
    EXPECT_EQ(copy("position"), vec3(1, 2, 3));
    // Deselects the source, so that the paste goes to the three other shapes alone.
    el_deselect_all();
    std::vector<ModelElement*> others = {&shape(), &shape(), &shape()};
    others[0]->value[POS_X] = 9;
    for (ModelElement* el : others) el_select(*el);
    action_category_paste(category("position"));
    action_category_paste(category("position"));  // merges
    EXPECT_EQ(entries(), 1);
    for (const ModelElement* el : others) EXPECT_EQ(el->value[POS_Z], 3);
    // A single undo takes back both pastes and returns each shape to its own earlier value, 9 or
    // 0.
    undo();
    EXPECT_EQ(others[0]->value[POS_X], 9);
    EXPECT_EQ(others[1]->value[POS_X], 0);
}

TEST_F(CategoryMenu, PastesAndResetsGiveEachCategoryItsValues) {
    ModelElement& s = shape();
    // Written straight into the array, past the range check that lifts the pasted 0 to 0.001
    // further down.
    s.value[SCA_X] = 0;  // as a file may hold it
    el_select(s);
    action_category_paste(category("size"));  // nothing copied: its start values
    EXPECT_EQ(s.value[SIZE_Y], 8);
    action_category_reset(category("size"));
    // A reset doesn't read the copy array: that still holds 8, while the reset gives 16.
    EXPECT_EQ(s.value[SIZE_Z], 16);
    action_category_reset(category("pivotoffset"));
    EXPECT_EQ(s.value[OFFSET_X], 0);
    EXPECT_EQ(s.value[OFFSET_Y], 0);
    action_category_copy(category("scale"));
    EXPECT_EQ(copy("scale")[0], 0);
    action_category_paste(category("scale"));
    EXPECT_EQ(s.value[SCA_X], 0.001);  // the value path holds it to its range

    const int before = entries();
    action_category_paste(category("bend"));  // no copy array: no entries
    action_category_reset(s.id);  // a record, but no category
    action_category_reset(noone);
    EXPECT_EQ(entries(), before);
    el_deselect_all();
    rec<Category>(category("position"))->copy = vec3(5);
    action_category_copy(category("position"));  // nothing edited: the copy stays
    EXPECT_EQ(copy("position"), vec3(5));
}

TEST_F(CategoryMenu, OptionTogglesStoreTheOppositeOfTheFlagTheyAreGiven) {
    app->setting_combine_scale = false;
    script_execute(ScriptByName{"action_category_combine_scale"});
    EXPECT_TRUE(app->setting_combine_scale);
    // The flag passed is the present state, so true stores false and the other way round.
    action_collapse_backup_models(true);
    action_collapse_wind(false);
    EXPECT_FALSE(app->setting_collapse_backup_models);
    EXPECT_TRUE(app->setting_collapse_wind);
    app->setting_collapse_bend_axis = {true, true, true};
    // Picks the middle entry of the array; the flag true turns that one to false and the other two
    // keep their values.
    axis_edit = 1;
    script_execute(ScriptByName{"action_collapse_bend_axis"}, {true});
    EXPECT_EQ(app->setting_collapse_bend_axis, (std::array<bool, 3>{true, false, true}));
}
