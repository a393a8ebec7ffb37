/*
 * Opens the settings tab, the recent models tab and the about popup by script name, as a menu
 * would, and checks the panel or popup state they leave. They change what is shown and nothing
 * else: the history stays empty and the model is not marked as changed.
 */
#include <gtest/gtest.h>

#include "actions/actions_fixture.h"
#include "actions/menu_actions.h"
#include "runtime/scripts.h"
#include "ui/panels/popup.h"

namespace {

struct MenuActions : ActionsTest {
    int settings = 0, recent = 0;
    void SetUp() override {
        ActionsTest::SetUp();
        // Stand-ins for the two tabs: the actions only pass their ids on.
        settings = app->settings = 9001;
        recent = app->recent_models = 9002;
        app->popup_about = new_popup("about", noone, 542, 480, false);
    }
};

}  // namespace

TEST_F(MenuActions, TheTabsOpenInTheExtensionWhateverTheValueAndNeverToggle) {
    // The rows start with the extension closed, on the wanted tab, on the other tab, and sliding
    // away. A toggle would fail the second row, where the tab is already open.
    const struct {
        const char* script;
        int shown_before;
        const char* ani_before;
        int tab;
    } cases[] = {
        {"action_open_settings", noone, "", 9001},
        {"action_open_settings", 9001, "", 9001},
        {"action_open_settings", 9002, "", 9001},
        {"action_open_settings", 9001, "hide", 9001},
        {"action_open_recent_models", noone, "", 9002},
        {"action_open_recent_models", 9002, "hide", 9002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        app->menu_panel_ext = c.shown_before;
        app->menu_panel_ext_ani_type = c.ani_before;
        script_execute(script_get_index(c.script), {Value(12345)});
        EXPECT_EQ(app->menu_panel_ext, c.tab);
        EXPECT_EQ(app->menu_panel_ext_ani_type, "show");
    }
    EXPECT_EQ(app->popup, noone);
    EXPECT_EQ(entries(), 0);
    EXPECT_FALSE(app->model_changed);
}

TEST_F(MenuActions, AboutShowsThePopupFromTheStartOfItsSlide) {
    // Leaves a slide half done, so that a 0 afterwards can only come from the action restarting
    // it.
    app->popup_ani = 0.5;
    script_execute(script_get_index("action_open_about"));
    EXPECT_EQ(app->popup, app->popup_about);
    EXPECT_EQ(app->popup_ani, 0);
    EXPECT_EQ(app->popup_ani_type, "show");
    EXPECT_EQ(logged("Show popup"), 1);
    EXPECT_EQ(app->menu_panel_ext, noone);
    EXPECT_EQ(entries(), 0);
    EXPECT_FALSE(app->model_changed);
}
