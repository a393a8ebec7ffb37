// The main menu in the menu panel: which rows are highlighted, the rows' height and the divider
// above the settings row, the rows opening the extension and the about popup, and pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/action_scripts.h"
#include "interface/menu_startup.h"
#include "interface/tabs/tab_catalogue.h"
#include "runtime/containers.h"
#include "settings/recent_models.h"
#include "settings/theme_colors.h"
#include "ui/gui/panel_area_fixture.h"
#include "ui/lists/list.h"
#include "ui/widgets/scrollbar.h"
#include "ui/panels/popup.h"

namespace {

// The rows from top to bottom. lit_rows goes through them in this order, so an expected list has
// to name the settings before the about row.
const std::vector<std::string> keys = {"menunewmodel", "menunewmodeltemplate", "menuopenmodel",
                                       "menurecentmodels", "menusave", "menusaveas",
                                       "menuimportmodel", "menusettings", "menuabout"};

// Draws the real menu panel with the rows made by the startup functions. A test either sets the
// panel's state directly or clicks rows, then reads the result from the traced boxes and the
// pixels.
struct MainMenu : PanelAreaTest {
    int settings = noone, recent = noone, about = noone;

    void SetUp() override {
        PanelAreaTest::SetUp();
        actions_scripts_register();
        app_startup_interface_tabs();
        app_startup_interface_lists();
        // The tab ids are copied only after the startup of the tabs has filled them in. The about
        // popup is made here, and its id is kept both in the record and in the fixture.
        settings = record.settings;
        recent = record.recent_models;
        about = record.popup_about = new_popup("about", noone, 542, 480, false);
        record.menu_open = true;
        // The panel starts fully open, so a test can look at the rows without waiting for the
        // slide.
        record.menu_panel_ani = 1;
        away();
    }
    // The bottom right corner is clear of the rows, so no row takes on its hover look while the
    // pixels are read.
    void away() { mouse_at(width - 1, height - 1); }
    std::string menu_trace() {
        return traced([] { menu_panel_draw(); });
    }
    // A row is lit when its background is not the panel's (the mouse is elsewhere).
    bool lit(const std::string& trace, const std::string& key) {
        // The sample lies 4 pixels inside the row's top right corner, so the first row, with its
        // top at 44, is read at height 48. A missing row fails the expectation but doesn't stop
        // the test, so the box is checked again before it is used.
        const std::optional<Box> b = box_of(trace, key);
        EXPECT_TRUE(b) << key;
        return b && colour_at(int(b->x + b->w - 4), int(b->y + 4)) != c_background;
    }
    std::vector<std::string> lit_rows() {
        // Tracing draws the menu, so this has to come before the pixels are read. Boxes and
        // colours then belong to the same state.
        const std::string trace = menu_trace();
        std::vector<std::string> found;
        for (const std::string& key : keys)
            if (lit(trace, key)) found.push_back(key);
        return found;
    }
    // A press and release over the row, then frames until the slides rest.
    void click_row(const std::string& key) {
        const std::optional<Box> b = box_of(menu_trace(), key);
        // A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(b) << key;
        mouse_at(b->cx(), b->cy());
        // Press and release get a frame each, so the row sees both. The mouse then leaves before
        // the slides settle, so hovering can't light the row in a later check.
        mouse_down();
        frame([] { menu_panel_draw(); });
        mouse_up();
        frame([] { menu_panel_draw(); });
        away();
        settle([] { menu_panel_draw(); }, 20);
    }
    // The id of the list behind the menu, through which a test can move or remove rows without
    // building the menu anew.
    int rows() const { return rec<List>(record.menu_panel_list)->item; }
};

}  // namespace

TEST_F(MainMenu, HighlightsTheExtensionsTabAndTheOpenAboutPopup) {
    const struct {
        const char* state;
        int ext;
        bool about;
        std::vector<std::string> lit;
    } cases[] = {
        {"nothing open", noone, false, {}},
        {"about popup", noone, true, {"menuabout"}},
        {"settings shown", settings, false, {"menusettings"}},
        {"recent models shown", recent, false, {"menurecentmodels"}},
        {"both", settings, true, {"menusettings", "menuabout"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        record.menu_panel_ext = c.ext;
        // The slide's progress is set together with the tab, 0 for none and 1 for shown, so a case
        // is drawn at rest and not halfway.
        record.menu_panel_ext_ani = c.ext == noone ? 0 : 1;
        // The popup is independent of the extension: in the last case both are open and two rows
        // are lit.
        record.popup = c.about ? about : noone;
        EXPECT_EQ(lit_rows(), c.lit);
    }
}

TEST_F(MainMenu, NineRowsOf36AndTheDividerInASixteenPixelGapAboveSettingsMake340) {
    const std::string trace = menu_trace();
    const Box first = *box_of(trace, "menunewmodel"), import = *box_of(trace, "menuimportmodel"),
              settings_row = *box_of(trace, "menusettings"), last = *box_of(trace, "menuabout");
    EXPECT_EQ(first.y, 36 + 8);
    EXPECT_EQ(first.w, 300);
    EXPECT_EQ(first.h, 36);
    // Nine rows of 36 make 324, and the gap above the settings adds 16. The first row starts at
    // 44, so the last one ends at 384.
    EXPECT_EQ(last.y + last.h - first.y, 340);
    EXPECT_EQ(settings_row.y, import.y + 36 + 16);
    // The line lies in the middle of the gap, with the panel's background around it.
    const int line = int(import.y + 36 + 8);
    EXPECT_NE(colour_at(150, line), c_background);
    EXPECT_EQ(colour_at(150, line - 3), c_background);
    EXPECT_EQ(colour_at(150, line + 3), c_background);

    // The body is drawn alone from another start, to show that it moves dy by the full height, gap
    // included: 100 becomes 440.
    record.dx = 0;
    record.dy = 100;
    record.dw = 300;
    frame([] { tab_menu(); });
    EXPECT_EQ(record.dy, 100 + 340);
}

TEST_F(MainMenu, TheDividerStandsAboveWhicheverRowOpensTheSettingsWhenARowPrecedesIt) {
    const int list = rows();
    // Counted from zero, 7 is the eighth row, the settings. Only its id is moved about in the
    // list, and the row itself lives on until it is destroyed below.
    const int settings_row = ds_list_find_value(list, 7).id();
    // The settings row first: no row precedes it, so no divider.
    ds_list_delete(list, 7);
    ds_list_insert(list, 0, settings_row);
    std::string trace = menu_trace();
    // The settings are now first and about is still last, so the span between them covers all nine
    // rows: 324 pixels, without the 16 of a gap.
    EXPECT_EQ(box_of(trace, "menuabout")->y + 36 - box_of(trace, "menusettings")->y, 9 * 36);

    // Third: the gap comes with it.
    ds_list_delete(list, 0);
    ds_list_insert(list, 2, settings_row);
    trace = menu_trace();
    EXPECT_EQ(box_of(trace, "menusettings")->y, box_of(trace, "menunewmodeltemplate")->y + 36 + 16);
    // With the settings gone from between them, the import and about rows touch, so no gap was
    // left at the old place. The total is 340 again.
    EXPECT_EQ(box_of(trace, "menuimportmodel")->y + 36, box_of(trace, "menuabout")->y);
    EXPECT_EQ(box_of(trace, "menuabout")->y + 36 - box_of(trace, "menunewmodel")->y, 340);

    // Absent: nine rows less one, no gap.
    ds_list_delete(list, 2);
    // The id leaves the list before the row is destroyed, so the menu is never drawn with an entry
    // for a row that no longer exists.
    instance_destroy(settings_row);
    trace = menu_trace();
    EXPECT_FALSE(box_of(trace, "menusettings"));
    EXPECT_EQ(box_of(trace, "menuabout")->y + 36 - box_of(trace, "menunewmodel")->y, 8 * 36);
}

TEST_F(MainMenu, TheRowsOpenTheirTabsWithoutTogglingAndTheAboutPopup) {
    click_row("menusettings");
    EXPECT_EQ(record.menu_panel_ext, settings);
    EXPECT_EQ(record.menu_panel_ext_ani, 1);
    // The tab is already open here. If the row toggled, this click would close the extension and
    // the next two checks would fail.
    click_row("menusettings");
    EXPECT_EQ(record.menu_panel_ext, settings) << "a second choice leaves it open";
    EXPECT_EQ(record.menu_panel_ext_ani, 1);
    EXPECT_EQ(lit_rows(), std::vector<std::string>{"menusettings"});

    click_row("menurecentmodels");
    EXPECT_EQ(record.menu_panel_ext, recent);
    EXPECT_EQ(record.menu_panel_ext_ani, 1);

    click_row("menuabout");
    EXPECT_EQ(record.popup, about);
    // The recent models replaced the settings in the extension, while the popup opened beside it,
    // so two rows are lit.
    EXPECT_EQ(lit_rows(), (std::vector<std::string>{"menurecentmodels", "menuabout"}));
    // Opening tabs and popups is no edit: it adds nothing to the history and doesn't mark the
    // model as changed.
    EXPECT_EQ(record.history_amount, 0);
    EXPECT_FALSE(record.model_changed);
}

TEST_F(MainMenu, APressOutsideClosesThePanelAndItComesBackWithNothingHighlighted) {
    click_row("menusettings");
    mouse_at(900, 300);
    mouse_down();
    frame([] { menu_panel_draw(); });
    mouse_up();
    // The press only starts the slide. The extension's tab is let go by the time the slide has
    // ended, which is why it is checked after settling.
    EXPECT_EQ(record.menu_panel_ani_type, "hide");
    settle([] { menu_panel_draw(); }, 20);
    EXPECT_EQ(record.menu_panel_ani, 0);
    EXPECT_EQ(record.menu_panel_ext, noone);

    // The panel is brought back by its animation alone. Nothing clears the tab or the highlight in
    // between, so empty rows show that closing did it.
    record.menu_panel_ani_type = "show";
    away();
    settle([] { menu_panel_draw(); }, 20);
    EXPECT_TRUE(lit_rows().empty());
}

TEST_F(MainMenu, TheSettingsOpenAndAboutHighlightedMatchTheirPicture) {
    // The state is set directly, with the slide at its end, so a single frame gives the finished
    // picture.
    record.menu_panel_ext = settings;
    record.menu_panel_ext_ani = 1;
    record.popup = about;
    away();
    frame([] { menu_panel_draw(); });
    EXPECT_TRUE(picture_matches("main_menu_settings_about", 0, 30, 610, 470));
}

TEST_F(MainMenu, TheRecentModelsTabMatchesItsPicture) {
    // This fixture's SetUp makes no recent lists, so the test makes its own and destroys them at
    // the end. The picture check is an expectation and not an assertion, so a mismatch still
    // reaches that clean-up.
    record.recent_list = ds_list_create();
    record.recent_list_display = ds_list_create();
    record.recent_scrollbar = instance_new<Scrollbar>()->id;
    for (const char* file : {"/home/user/models/robot.ormodel", "/home/user/models/tree.ormodel",
                             "/home/user/backups/house.ormodel.kvbackup1"}) {
        Recent* r = instance_new<Recent>();
        r->filename = file;
        ds_list_add(record.recent_list, r->id);
        ds_list_add(record.recent_list_display, r->id);
    }
    // The amount is kept apart from the lists and has to agree with the three models added above.
    record.recent_list_amount = 3;
    record.menu_panel_ext = recent;
    record.menu_panel_ext_ani = 1;
    away();
    frame([] { menu_panel_draw(); });
    EXPECT_TRUE(picture_matches("main_menu_recent_models", 0, 30, 610, 470));
    ds_list_destroy(record.recent_list);
    ds_list_destroy(record.recent_list_display);
}
