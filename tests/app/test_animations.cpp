/*
 * Tests the easing of widget animations and the fading of the tool bars, stepping frames by hand
 * without a window. In a frame, microani_set selects or makes the record for a key and publishes
 * its state in mcroani_arr, microani_update stores the targets, and app_update_animations then
 * moves the records towards them. A target given in one Draw therefore shows in the next. The
 * global delta scales each step, so the fixture sets it to 1 before and after every test.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/app_updates.h"
#include "app/record_types.h"
#include "bridge/frame_clock.h"
#include "ui/widgets/micro_animation.h"

namespace {

struct Animations : ::testing::Test {
    App record;

    void SetUp() override {
        app = &record;
        record_types_register();
        // The tests count the records and expect nothing to be selected at first, so state from an
        // earlier test has to go.
        micro_animations_reset();
        delta = 1;
    }
    void TearDown() override {
        for (int id : instance_ids(obj_micro_animation)) instance_destroy(id);
        delta = 1;
        app = nullptr;
    }

    // One widget drawn in a Draw: selects its animation, keeps what it published, gives its targets.
    static std::array<double, 10> draw(const char* name, double hover, double value = 0, double spd = 1) {
        microani_set(name, noone, hover, 0, value, spd);
        // Copied before the update call, since this is what the widget would draw with in this
        // frame.
        std::array<double, 10> shown = mcroani_arr;
        microani_update(hover, 0, value);
        return shown;
    }
    // Frames of one widget; the eased hover it shows in the next Draw.
    static double frames(int n, const char* name, double hover) {
        for (int i = 0; i < n; ++i) {
            draw(name, hover);
            app_update_animations();
        }
        // The suffix noone becomes the text "-4" in the key. The record is read directly because
        // the array gets the new value at the next microani_set.
        return microani_find(std::string(name) + "-4")->hover_ani_ease;
    }
};

}  // namespace

TEST_F(Animations, HoverEasesInAlongTheCurve) {
    EXPECT_EQ(draw("button", 1)[0], 0);  // the first frame shows it at rest
    app_update_animations();
    const struct {
        int steps;
        // The linear position x grows by 0.095 a step and the eased values fit sqrt(1 - (1 -
        // x)^2): after one step sqrt(1 - 0.905^2) = 0.425. Eleven steps would give 1.045, which is
        // capped at 1.
        double eased;
    } table[] = {{1, 0.425}, {2, 0.586}, {3, 0.699}, {5, 0.851}, {10, 0.999}, {11, 1}};
    int done = 1;
    for (const auto& row : table) {
        for (; done < row.steps; ++done) {
            draw("button", 1);
            app_update_animations();
        }
        // Drawing does not advance the animation, so this extra Draw for reading the values costs
        // no step.
        std::array<double, 10> shown = draw("button", 1);
        EXPECT_NEAR(shown[0], row.eased, 0.0005) << row.steps << " steps";
        EXPECT_NEAR(shown[5], std::min(1.0, 0.095 * row.steps), 1e-9) << row.steps << " steps";
        EXPECT_EQ(shown[1], 0);
        EXPECT_EQ(shown[6], 0);
    }
    EXPECT_EQ(micro_animation_records().size(), 1u);
}

TEST_F(Animations, AFullTransitionTakesElevenStepsOrSixAtTwiceTheFrameTimeOrSpeed) {
    const struct {
        const char* name;
        double delta, spd;
        // At double rate a step is 0.19: five steps reach 0.95 and the sixth passes 1.
        int steps;
    } table[] = {{"60 fps", 1, 1, 11}, {"30 fps", 2, 1, 6}, {"speed 2", 1, 2, 6}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        delta = row.delta;
        microani_set(row.name, noone, 1, 0, 0, row.spd);
        for (int i = 1; i <= row.steps; ++i) {
            microani_update(1, 0, 0);
            app_update_animations();
            microani_set(row.name, noone, 1, 0, 0, row.spd);
            // Compares two conditions, so arriving early fails as well as arriving late.
            EXPECT_EQ(mcroani_arr[0] == 1, i == row.steps) << "step " << i;
        }
    }
}

TEST_F(Animations, ALaterSpeedOrStartValueIsIgnored) {
    draw("swatch", 1, 0, 1);
    // The key already exists, so the record keeps the speed 1 and start value 0 of the first call;
    // the 1 given here is just a new target.
    draw("swatch", 1, 1, 2);
    const MicroAnimation& m = *microani_find("swatch-4");
    EXPECT_EQ(m.spd, 1);
    EXPECT_EQ(m.value_ani, 0);
    EXPECT_EQ(mcroani_arr[3], 0);
    EXPECT_EQ(micro_animation_records().size(), 1u);
}

TEST_F(Animations, AReversalRestartsFromTheLinearPosition) {
    EXPECT_NEAR(frames(5, "tile", 1), 0.851, 0.0005);
    const MicroAnimation& m = *microani_find("tile-4");
    EXPECT_NEAR(m.hover_ani, 0.475, 1e-9);
    // The way back starts from the linear 0.475, not from the eased 0.851 on show: 0.475 - 0.475 *
    // 0.425 = 0.273.
    EXPECT_NEAR(frames(1, "tile", 0), 0.273, 0.0005);
    EXPECT_NEAR(m.hover_offset, -0.475, 1e-9);
    // This makes ten steps back, at 0.95 of the time; the eleventh lands on 0. A reversal takes
    // the full eleven steps even over a shorter distance.
    EXPECT_GT(frames(9, "tile", 0), 0);
    EXPECT_EQ(frames(1, "tile", 0), 0);
}

TEST_F(Animations, StartingOnWithTheTargetOnNeverMoves) {
    for (int i = 0; i < 15; ++i) {
        std::array<double, 10> shown = draw("check", 0, 1);
        EXPECT_EQ(shown[3], 1);
        EXPECT_EQ(shown[8], 1);
        app_update_animations();
    }
    // Turned off, it eases out from there.
    draw("check", 0, 0);
    app_update_animations();
    EXPECT_NEAR(draw("check", 0, 0)[3], 1 - 0.425, 0.0005);
}

TEST_F(Animations, AHiddenWidgetFreezesAfterSixtyOneStepsAndResumes) {
    draw("panel button", 1);
    for (int i = 0; i < 100; ++i) app_update_animations();
    const MicroAnimation& m = *microani_find("panel button-4");
    // Both counters stop at 61 although 100 steps ran. The hover had long reached 1 by then, as
    // that takes eleven steps.
    EXPECT_EQ(m.steps_alive, 61);
    EXPECT_EQ(m.steps_hidden, 61);
    EXPECT_EQ(m.hover_ani_ease, 1);

    // Drawn again, unhovered: the frozen position shows, then eases out from it.
    EXPECT_EQ(draw("panel button", 0)[0], 1);
    EXPECT_EQ(m.steps_hidden, 0);
    app_update_animations();
    EXPECT_NEAR(draw("panel button", 0)[0], 1 - 0.425, 0.0005);
    EXPECT_EQ(m.steps_alive, 62);
}

TEST_F(Animations, WidgetsOfOneKeyShareARecordAndTheLastUpdateDecides) {
    microani_set("ok", 5, 0, 0, 0);
    microani_update(1, 1, 0);
    // "ok" with 5 and "ok5" with an empty suffix join to the same text, so the second call selects
    // the first record and its hover target 0 replaces the 1.
    microani_set("ok5", "", 0, 0, 0);  // the same key
    microani_update(0, 1, 0);
    ASSERT_EQ(micro_animation_records().size(), 1u);
    app_update_animations();
    const MicroAnimation& m = *microani_find("ok5");
    EXPECT_EQ(m.hover_ani, 0);
    EXPECT_GT(m.holding_ani, 0);
}

TEST_F(Animations, KeysAreTheNameAndTheSuffixAsText) {
    microani_update(1, 1, 1, 1);  // nothing selected yet: nothing happens
    EXPECT_EQ(current_mcroani, noone);
    const struct {
        const char* name;
        double suffix;
        const char* key;
    } table[] = {{"button", noone, "button-4"}, {"row", 100023, "row100023"}, {"odd", 2.5, "odd2.50"}};
    for (const auto& row : table) {
        microani_set(row.name, row.suffix, 0, 0, 0);
        ASSERT_NE(microani_find(row.key), nullptr) << row.key;
        EXPECT_EQ(current_mcroani, microani_find(row.key)->id);
    }
    microani_set("tab", "settings", 0, 0, 0);
    EXPECT_NE(microani_find("tabsettings"), nullptr);

    // Without a disabled target the earlier one stays.
    microani_update(0, 0, 0, 1);
    microani_update(1, 0, 0);
    EXPECT_EQ(microani_find("tabsettings")->disabled, 1);
}

TEST_F(Animations, ToolBarsFadeAShareOfTheWayScaledByTheFrameTime) {
    const struct {
        // The share of the remaining way is delta / 4, at most 1. With delta 5 an uncapped share
        // of 1.25 would carry the alpha past its goal, to 0.25 + 0.75 * 1.25 = 1.1875.
        double delta, alpha, snap_alpha;
    } table[] = {{0.5, 0.25 + 0.75 / 8, 1 - 0.75 / 8}, {1, 0.25 + 0.75 / 4, 1 - 0.75 / 4}, {5, 1, 0.25}};
    for (const auto& row : table) {
        delta = row.delta;
        record.toolset_alpha = 0.25;
        record.toolset_alpha_goal = 1;
        record.toolset_snap_alpha = 1;
        record.toolset_snap_alpha_goal = 0.25;
        app_update_animations();
        EXPECT_DOUBLE_EQ(record.toolset_alpha, row.alpha) << "delta " << row.delta;
        EXPECT_DOUBLE_EQ(record.toolset_snap_alpha, row.snap_alpha) << "delta " << row.delta;
    }
}
