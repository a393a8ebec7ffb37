/*
 * Sets the preview light, the render switches, the export size, the program mode and the toolbar
 * toggles, and checks what is stored. Of these, the mode switch is the one that goes through the
 * history and marks the model as changed. It also calls program_mode_apply_hook, which the fixture
 * replaces with a counter, so a test can tell how often a mode was applied.
 */
#include <gtest/gtest.h>

#include "actions/action_hooks.h"
#include "actions/actions_fixture.h"
#include "actions/preview_actions.h"
#include "actions/toolbar_actions.h"
#include "bridge/window_state.h"
#include "runtime/scripts.h"

namespace {

// The counter is static because the hook is a plain function pointer, and a lambda that captured
// the fixture could not convert to one. The hook is global, so the previous one is kept and put
// back before the base is torn down.
struct PreviewAndToolbar : ActionsTest {
    static int applied;
    void SetUp() override {
        ActionsTest::SetUp();
        applied = 0;
        kept = program_mode_apply_hook;
        program_mode_apply_hook = [] { applied++; };
    }
    void TearDown() override {
        program_mode_apply_hook = kept;
        ActionsTest::TearDown();
    }
    void (*kept)() = nullptr;
};
int PreviewAndToolbar::applied = 0;

}  // namespace

TEST_F(PreviewAndToolbar, LightMetersAddOrSetWithinTheirLimits) {
    // The second column is the add flag. Added to the start values, 15 gives 225 + 15 = 240 and
    // 200 + 15 = 215. Typed values replace the old ones and are clamped, the rotation to 0 to 360
    // and the range to 100 to 500, so a typed 90 becomes a range of 100.
    const struct {
        double value, add, rotation, range;
    } rows[] = {
        {15, 1, 240, 215},      // a drag from 225 and 200
        {90, 0, 90, 100},       // typed
        {1e6, 0, 360, 500},     // pasted far beyond
        {-5, 0, 0, 100},
    };
    app->setting_preview_light_rotation = 225;
    app->setting_preview_light_range = 200;
    for (const auto& r : rows) {
        script_execute(ScriptByName{"action_preview_light_rotation"}, {r.value, r.add});
        script_execute(ScriptByName{"action_preview_light_range"}, {r.value, r.add});
        EXPECT_EQ(app->setting_preview_light_rotation, r.rotation) << r.value;
        EXPECT_EQ(app->setting_preview_light_range, r.range) << r.value;
    }
    EXPECT_EQ(entries(), 0);
    EXPECT_FALSE(app->model_changed);
}

TEST_F(PreviewAndToolbar, RenderSwitchesAndTheExportSizeAreStored) {
    for (const char* name : {"action_setting_render_ssao", "action_setting_render_shadows", "action_setting_render_aa",
                             "action_setting_background"})
        script_execute(ScriptByName{name}, {false});
    EXPECT_FALSE(app->setting_render_ssao || app->setting_render_shadows || app->setting_render_aa ||
                 app->setting_preview_background);
    app->setting_preview_export_size = 256;
    action_setting_export_size(512);
    EXPECT_EQ(app->setting_preview_export_size, 512);
    // Sizes out of bounds are dropped and not clamped, so 512 stays.
    action_setting_export_size(0);
    action_setting_export_size(100000);
    EXPECT_EQ(app->setting_preview_export_size, 512);
}

TEST_F(PreviewAndToolbar, AModeSwitchIsAStepAndSwitchesBackAndForthMerge) {
    app->program_mode = program_mode_modeling;
    script_execute(script_action_toolbar_program_mode, {program_mode_preview});
    EXPECT_EQ(app->program_mode, program_mode_preview);
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(app->model_changed);
    undo();
    EXPECT_EQ(app->program_mode, program_mode_modeling);
    redo();
    EXPECT_EQ(app->program_mode, program_mode_preview);
    // Three so far: the switch, its undo and its redo each apply the mode once.
    EXPECT_EQ(applied, 3);

    // The merged step now starts and ends in modeling, so the undo changes nothing visible but
    // still applies the mode and moves the history position.
    action_toolbar_program_mode(program_mode_modeling);  // back: the same step
    EXPECT_EQ(entries(), 1);
    undo();
    EXPECT_EQ(app->program_mode, program_mode_modeling);
    EXPECT_EQ(app->history_pos, 1);

    // An unknown mode is ignored before the hook runs: the count stays at five, from the three
    // above plus the switch back and its undo.
    action_toolbar_program_mode(5);
    EXPECT_EQ(applied, 5);
    EXPECT_EQ(app->program_mode, program_mode_modeling);
}

TEST_F(PreviewAndToolbar, TheTogglesAssignAndRecordNothing) {
    script_execute(ScriptByName{"action_toolbar_show_uv_editor"}, {true});
    script_execute(ScriptByName{"action_toolbar_preview_overlay"}, {true});
    EXPECT_TRUE(app->setting_show_uv_editor && app->setting_preview_overlay);
    action_toolbar_show_uv_editor(false);
    EXPECT_FALSE(app->setting_show_uv_editor);
    EXPECT_EQ(entries(), 0);
    EXPECT_FALSE(app->model_changed);
}
