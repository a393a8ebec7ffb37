#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_updates.h"
#include "app/element_editor_update.h"
#include "app/snackbars.h"
#include "bridge/frame_clock.h"
#include "model/model_files.h"
#include "model/model_fixture.h"
#include "runtime/window.h"
#include "runtime/clock.h"
#include "runtime/scripts.h"
#include "ui/panels/snackbar.h"

namespace {

std::vector<std::vector<Value>> actions_run;

Value record_action(const ScriptArgs& args) {
    actions_run.emplace_back(args.values, args.values + args.count);
    return {};
}

struct SnackbarUpdate : ModelTest {
    void SetUp() override {
        ModelTest::SetUp();
        // The tests count notifications: one an earlier test left (a save's) is not theirs.
        for (const int id : instance_ids(obj_snackbar)) instance_destroy(id);
        app->snackbar_list = ds_list_create();
        app->window_height = 600;
        app->window_state = "";  // a model is open
        delta = 1;
        clock_set(10000, 16666);
        actions_run.clear();
    }
    void TearDown() override {
        ds_list_destroy(app->snackbar_list);
        app->snackbar_script = noone;
        app->snackbar_script_value = Value(noone);
        ModelTest::TearDown();
    }
    static Snackbar& snack(int id) { return *rec<Snackbar>(id); }
    static Snackbar& at(int index) { return snack(int(ds_list_find_value(app->snackbar_list, index).num)); }
    // Past the first 100 ms, and every notification already where it is heading.
    static void settle() {
        clock_set(current_time + 100, 16666);
        app_update_snackbar();
        for (int i = 0; i < ds_list_size(app->snackbar_list); ++i) at(i).snackbar_y = at(i).snackbar_goal_y;
    }
};

}  // namespace

TEST_F(SnackbarUpdate, HeightsFollowTheDescriptionAndTheButtons) {
    struct Case {
        const char* description;
        bool action1, action2;
        double height;
    } cases[] = {
        {"", false, false, 44}, {"", true, false, 44}, {"", false, true, 44},  {"", true, true, 78},
        {"d", false, false, 66}, {"d", true, false, 100}, {"d", false, true, 100}, {"d", true, true, 100},
    };
    for (const Case& c : cases) {
        Snackbar& s = snack(new_snackbar(3, "label", c.description));
        s.snackbar_action1 = c.action1 ? 1 : noone;
        s.snackbar_action2 = c.action2 ? 1 : noone;
        app_update_snackbar();
        EXPECT_EQ(s.snackbar_height, c.height) << c.description << c.action1 << c.action2;
    }
    EXPECT_EQ(app->snackbar_amount, 8);
}

// Withdrawn notifications leave the list and are destroyed in the next update.
TEST_F(SnackbarUpdate, TwoSavesLeaveOneSaveNotification) {
    app->model_name = "robot";
    snackbar_save_model();
    snackbar_save_model();
    app_update_snackbar();
    EXPECT_EQ(app->snackbar_amount, 1);
    EXPECT_EQ(ds_list_size(app->snackbar_list), 1);
    EXPECT_EQ(instance_number(obj_snackbar), 1);
    EXPECT_EQ(at(0).label, "snackbarsavemodel");
}

// The newest sits lowest, 26 px above the bottom edge, with 26 px between notifications: the
// same-name warning, raised last, is at the bottom.
TEST_F(SnackbarUpdate, TheSaveAndItsWarningsStackUpFromTheBottom) {
    app->model_name = "";
    part(root()).name = "arm";
    part(root()).name = "arm";
    part(root()).name = "";
    app_update_name_warning();
    snackbar_save_model();
    settle();
    std::vector<std::pair<std::string, double>> stack;
    for (int i = 0; i < ds_list_size(app->snackbar_list); ++i) stack.emplace_back(at(i).label, at(i).snackbar_goal_y);
    using Stack = std::vector<std::pair<std::string, double>>;
    EXPECT_EQ(stack, (Stack{{"snackbarwarningsamepartname", 600 - 26 - 66},
                            {"snackbarwarningemptypartname", 600 - 2 * (26 + 66)},
                            {"snackbarwarningemptymodelname", 600 - 3 * (26 + 66)},
                            {"snackbarsavemodel", 600 - 3 * (26 + 66) - 26 - 44}}));
}

// Closing the middle one of three lets the upper one slide down by its height + 26, a third of
// the way per 60 Hz frame.
TEST_F(SnackbarUpdate, ClosingTheMiddleOneSlidesTheUpperOneDown) {
    const int upper = new_snackbar(3, "upper", "with text");
    const int middle = new_snackbar(3, "middle");
    const int lower = new_snackbar(3, "lower");
    settle();
    const double before = snack(upper).snackbar_goal_y;
    snackbar_close(middle);
    app_update_snackbar();
    EXPECT_FALSE(instance_exists(middle));
    EXPECT_EQ(app->snackbar_amount, 2);
    EXPECT_EQ(snack(lower).snackbar_goal_y, 600 - 26 - 44);
    EXPECT_EQ(snack(upper).snackbar_goal_y, before + 44 + 26);
    EXPECT_NEAR(snack(upper).snackbar_y, before + (44 + 26) / 3.0, 1e-9);
}

// A notification under 100 ms old waits at the bottom edge and takes no room yet.
TEST_F(SnackbarUpdate, ANewNotificationWaitsBelowTheWindow) {
    const int older = new_snackbar(3, "older");
    settle();
    const int young = new_snackbar(3, "young");
    clock_set(current_time + 99, 16666);
    app_update_snackbar();
    EXPECT_EQ(snack(young).snackbar_y, window_get_height());  // where it was made
    EXPECT_EQ(snack(young).snackbar_goal_y, 0);
    EXPECT_EQ(snack(older).snackbar_goal_y, 600 - 26 - 44);
    clock_set(current_time + 1, 16666);
    app_update_snackbar();
    EXPECT_EQ(snack(young).snackbar_goal_y, 600 - 26 - 44);
    EXPECT_EQ(snack(older).snackbar_goal_y, 600 - 2 * (26 + 44));
}

TEST_F(SnackbarUpdate, EasingFollowsTheFrameLength) {
    struct Case {
        double delta, y;
    } cases[] = {{1, 600 - 70 / 3.0}, {2, 600 - 70 / 1.5}, {3, 530}, {6, 530}};
    for (const Case& c : cases) {
        const int id = new_snackbar(3, "one");
        snack(id).snackbar_y = 600;  // made at the bottom edge of a 600-pixel drawing area
        clock_set(current_time + 100, 16666);
        delta = c.delta;
        app_update_snackbar();
        EXPECT_NEAR(snack(id).snackbar_y, c.y, 1e-9) << c.delta;
        snackbar_close(id);
        app_update_snackbar();
    }
}

// A queued action runs once, in the next update, with its value or with no argument.
TEST_F(SnackbarUpdate, AQueuedActionRunsOnce) {
    const int script = script_add("test_snackbar_action", record_action);
    app->snackbar_script = script;
    app->snackbar_script_value = Value("https://example.test/a");
    app_update_snackbar();
    app_update_snackbar();
    ASSERT_EQ(actions_run.size(), 1u);
    EXPECT_EQ(actions_run[0], std::vector<Value>{Value("https://example.test/a")});
    EXPECT_EQ(app->snackbar_script, noone);
    EXPECT_EQ(app->snackbar_script_value, Value(noone));

    // The recovery button queues model_recover with no value: it runs without an argument.
    const Snackbar& recover = snack(snackbar_recover_model());
    EXPECT_EQ(recover.snackbar_action1, script_model_recover.id());
    EXPECT_EQ(recover.snackbar_action1_value, Value(noone));
    app->snackbar_script = script;
    app->snackbar_script_value = recover.snackbar_action1_value;
    app_update_snackbar();
    ASSERT_EQ(actions_run.size(), 2u);
    EXPECT_TRUE(actions_run[1].empty());
}

// Over the editor the stack stops below the toolbar; over the start screen below its buttons and
// the first two rows of its recent list. Older notifications past that wait undrawn, and one
// closing below them lets the next show at its place; the newest always shows.
TEST_F(SnackbarUpdate, NotificationsThatFindNoRoomWaitUntilOneCloses) {
    struct Case {
        const char* screen;  // window_state
        int recent;
        double window_height;
        int shown;  // of five notifications 66 high
    } cases[] = {
        {"", 0, 600, 5},          // 5 x 92 = 460 below 564
        {"", 0, 400, 3},          // room for 364: three
        {"startup", 0, 600, 2},   // below the buttons (288 + 36) and 26 more: 250
        {"startup", 5, 600, 1},   // below two rows of the list (340 + 88) and 26: 146
        {"startup", 1, 600, 2},   // one row listed: 196
        {"startup", 5, 300, 1},   // no room at all: the newest all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.screen << "', " << c.recent << " recent, " << c.window_height);
        app->window_state = c.screen;
        app->recent_list_amount = c.recent;
        app->window_height = c.window_height;
        std::vector<int> made;
        for (int i = 0; i < 5; ++i) made.push_back(new_snackbar(3, "label", "description"));
        settle();
        EXPECT_EQ(app->snackbar_amount, c.shown);
        EXPECT_EQ(app->snackbar_top, c.window_height - c.shown * (26 + 66));
        for (int i = 0; i < c.shown; ++i) EXPECT_FALSE(at(i).waiting) << i;
        for (int i = c.shown; i < 5; ++i) EXPECT_TRUE(at(i).waiting) << i;
        if (c.shown < 5) {
            // The newest closes: the first that waited shows at its place at once.
            const int next = int(ds_list_find_value(app->snackbar_list, c.shown).num);
            snackbar_close(int(ds_list_find_value(app->snackbar_list, 0).num));
            app_update_snackbar();
            EXPECT_EQ(app->snackbar_amount, c.shown);
            EXPECT_FALSE(snack(next).waiting);
            EXPECT_EQ(snack(next).snackbar_y, snack(next).snackbar_goal_y);
        }
        for (int id : made) snackbar_close(id);
        app_update_snackbar();
        EXPECT_EQ(app->snackbar_amount, 0);
        EXPECT_EQ(app->snackbar_top, c.window_height);
    }
    app->recent_list_amount = 0;
}
