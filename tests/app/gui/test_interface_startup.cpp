// The interface as the start-up chain builds it: the tabs with their categories and text boxes,
// the panels, the notification state and the idle state of the rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/app_events.h"
#include "app/record_types.h"
#include "app/startup_lists.h"
#include "bridge/file_lib.h"
#include "bridge/texts.h"
#include "model/default_texture.h"
#include "render/data_assets.h"
#include "runtime/containers.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/scripts.h"
#include "runtime/shader_programs.h"
#include "runtime/window.h"
#include "support/test_support.h"
#include "startup_fixture.h"
#include "ui/panels/panels.h"
#include "ui/panels/popup.h"
#include "ui/textbox/textbox.h"

namespace fs = std::filesystem;

namespace {

// Each test calls start() itself rather than having SetUp do it, so a case can first change the
// files in its own copy of the data folder under home.
struct InterfaceStartup : StartupTest {
    // The error output is captured while the program starts, so a failed start prints its messages
    // with the assertion. The capture is ended before the assertion, so it is closed on both
    // outcomes. ASSERT_TRUE returns from the function it stands in, which is why this one returns
    // void.
    void start() {
        testing::internal::CaptureStderr();
        const bool started = app_startup();
        const std::string shown = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(started) << shown;
    }
    // The record is dereferenced unchecked, here and in box() and panel(): the id must belong to a
    // live record of that kind, so call these only after start().
    static Tab& tab(int id) { return *rec<Tab>(id); }
    static Textbox& box(int id) { return *rec<Textbox>(id); }
    // Not static like its neighbours, because it looks the location up in this fixture's own
    // record.
    Panel& panel(const char* location) { return *rec<Panel>(ds_map_find_value(record.panel_map, location)); }
    // Gives the tab's category names in their stored order, with "+" after each one that is shown
    // open. An open background category followed by a closed render one gives {"background+",
    // "render"}, so a single comparison checks names, order and open state.
    static std::vector<std::string> categories(int t) {
        std::vector<std::string> names;
        for (int i = 0; i < tab(t).category_amount; ++i) {
            const Category& c = *rec<Category>(tab(t).category[std::size_t(i)]);
            names.push_back(c.name + (c.show ? "+" : ""));
        }
        return names;
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(InterfaceStartup, OnlyTheAssetsTabIsInAPanelWithItsCategoriesClosed) {
    start();
    EXPECT_EQ(panel("right").tab_list_amount, 1);
    EXPECT_EQ(panel("right").tab_list[0], record.assets);
    // The element editor is tied to right_secondary further down, yet that panel's list is empty
    // here: a tab's panel field can name its dock while the tab is hidden and listed nowhere.
    for (const char* other : {"left", "left_secondary", "right_secondary"}) EXPECT_EQ(panel(other).tab_list_amount, 0);
    EXPECT_EQ(categories(record.assets), (Names{"modelproperties", "elements", "textures"}));
    EXPECT_EQ(categories(record.element_editor),
              (Names{"position", "pivotoffset", "rotation", "size", "scale", "bend", "material", "appearance", "wind",
                     "orrelan"}));
    EXPECT_EQ(categories(record.preview), (Names{"background+", "render", "export"}));
    EXPECT_EQ(categories(record.settings), (Names{"general", "controls", "interface", "graphics"}));
    EXPECT_EQ(tab(record.recent_models).category_amount, 0);
    // Closeable: all but the assets and the preview, though the preview starts hidden.
    EXPECT_FALSE(tab(record.assets).closeable);
    EXPECT_FALSE(tab(record.preview).closeable);
    for (int t : {record.element_editor, record.recent_models, record.settings}) EXPECT_TRUE(tab(t).closeable);
    for (int t : {record.element_editor, record.preview, record.recent_models, record.settings})
        EXPECT_FALSE(tab(t).show);
    EXPECT_EQ(tab(record.element_editor).panel, panel("right_secondary").id);
    EXPECT_EQ(tab(record.preview).panel, panel("right").id);
    EXPECT_EQ(tab(record.settings).panel, noone);
    EXPECT_EQ(record.tex_preview, record.assets_tab.textures.preview);
    EXPECT_TRUE(instance_exists(record.tex_preview));
    // Every tab's header and every category's body is a script of its own.
    EXPECT_EQ(script_get_name(tab(record.element_editor).header_script), "header_element_editor");
    // Scripts are compared by name, so the test does not depend on the numbers they are registered
    // under.
    EXPECT_EQ(script_get_name(rec<Category>(record.element_editor_tab.bend.category)->script),
              "tab_element_editor_bend");
}

TEST_F(InterfaceStartup, TextBoxesHaveTheirKindsSuffixesTabRingsAndCopies) {
    start();
    const ElementEditorTab& e = record.element_editor_tab;
    // The what field only labels a failure. The model name is the one row with a limit of 0 and an
    // empty filter; the numeric rows have a limit of 10 and list the characters they accept, so a
    // minus sign appears only where a negative value can be typed.
    struct Case {
        const char* what;
        int id;
        int max_chars;
        const char* filter;
        const char* suffix;
    } cases[] = {
        {"model name", record.assets_tab.model_properties.tbx_model_name, 0, "", ""},
        {"model scale", record.assets_tab.model_properties.tbx_model_scale, 10, ".0123456789", ""},
        {"texture scale", record.assets_tab.textures.tbx_texture_scale, 10, "0123456789", ""},
        {"depth", e.tbx_depth, 10, " - 0123456789", ""},
        {"rotation x", e.rotation.tbx_x, 10, "-.0123456789", ""},
        {"bend size", e.bend.tbx_size, 10, ".0123456789", ""},
        {"bend max z", e.bend.tbx_max[2], 10, "-.0123456789", "\u00B0"},
        {"bend angle y", e.bend.tbx_angle[1], 10, "-.0123456789", "\u00B0"},
        {"opacity", e.material.tbx_opacity, 10, "0123456789", "%"},
        {"wind z max", e.wind.tbx_zmax, 10, "-.0123456789", ""},
        {"light rotation", record.preview_tab.background.tbx_light_rotation, 10, ".0123456789", "\u00B0"},
        {"outline opacity", record.settings_tab.interface.tbx_outline_opacity, 10, "0123456789", "%"},
        {"wind speed", record.settings_tab.graphics.tbx_wind_speed, 10, "0123456789", "%"},
        {"wind strength", record.settings_tab.graphics.tbx_wind_strength, 10, ".0123456789", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This has to come before the box() calls, which would dereference a null record if the id
        // were not a text box.
        ASSERT_TRUE(rec<Textbox>(c.id));
        EXPECT_TRUE(box(c.id).single_line);
        EXPECT_EQ(box(c.id).max_chars, c.max_chars);
        EXPECT_EQ(box(c.id).filter_chars, c.filter);
        EXPECT_EQ(box(c.id).suffix, c.suffix);
    }
    // Tab stays within a category, going round.
    EXPECT_EQ(box(e.rotation.tbx_z).next_tbx, e.rotation.tbx_x);
    // Together with the line above, this follows the ring across its end: z leads to x, and x to
    // y. The size boxes close the same way, from height to width, while the bend offset leads
    // nowhere.
    EXPECT_EQ(box(e.rotation.tbx_x).next_tbx, e.rotation.tbx_y);
    EXPECT_EQ(box(e.size.tbx_height).next_tbx, e.size.tbx_width);
    EXPECT_EQ(box(e.bend.tbx_offset).next_tbx, noone);
    // 45 boxes in the catalogue, made one after another.
    const int first = record.assets_tab.model_properties.tbx_model_name;
    const int last = record.settings_tab.graphics.tbx_wind_strength;
    int boxes = 0;
    // Walks every id from the first box to the last and counts those that are text boxes, so other
    // instances made in between do not matter. A box added between these two changes the total;
    // one made before the first or after the last is not counted.
    for (int id = first; id <= last; ++id) boxes += rec<Textbox>(id) != nullptr;
    EXPECT_EQ(boxes, 45);
    // What a paste applies before anything was copied.
    struct Copy {
        int category;
        vec3 values;
    } copies[] = {{e.position.category, {0, 0, 0}}, {e.pivot_offset.category, {0, 0, 0}},
                  {e.rotation.category, {0, 0, 0}}, {e.size.category, {8, 8, 8}}, {e.scale.category, {1, 1, 1}}};
    for (const Copy& c : copies) {
        // Checked before the next line dereferences the optional. Size starts at 8 and scale at 1,
        // where the other three start at zero; bend holds no copy at all.
        ASSERT_TRUE(rec<Category>(c.category)->copy.has_value());
        EXPECT_EQ(*rec<Category>(c.category)->copy, c.values);
    }
    EXPECT_FALSE(rec<Category>(e.bend.category)->copy.has_value());
}

TEST_F(InterfaceStartup, TheRestStartsAtRest) {
    start();
    EXPECT_EQ(ds_list_size(record.snackbar_list), 0);
    EXPECT_EQ(record.snackbar_amount, 0);
    EXPECT_EQ(record.snackbar_script, noone);
    EXPECT_FALSE(record.snackbar_mouseon);
    // Depends on the start-up having begun no request, so the id still has its idle value.
    EXPECT_EQ(record.http_snackbar_news, noone);  // no news address in tests
    const Popup* about = rec<Popup>(record.popup_about);
    ASSERT_TRUE(about);
    EXPECT_EQ(about->name, "about");
    EXPECT_EQ(about->width, 542);
    EXPECT_EQ(about->height, 480);
    EXPECT_EQ(script_get_name(about->script), "popup_about_draw");
    EXPECT_EQ(record.tool_selected, tool_select);
    EXPECT_EQ(record.toolset_alpha_goal, 0.25);
    EXPECT_EQ(box(record.tbx_snap_size).filter_chars, ".0123456789");
    EXPECT_EQ(record.element_move_obj, noone);
    EXPECT_EQ(record.window_state, "startup");
}

// Every owner has registered its images, the colour picker's square too: shapes without a texture
// still get the default tile.
TEST_F(InterfaceStartup, TheDefaultShapeImageIsTheTileAfterEveryRegistration) {
    start();
    EXPECT_EQ(data_sprite(image_default_shape), default_texture());
    // Guards the opposite mistake: a registry that answered every image with the default tile
    // would pass the line above but fail here.
    EXPECT_NE(data_image(image_colorpicker_square), default_texture());
}

TEST_F(InterfaceStartup, ABrokenSettingsFileStillGivesUsablePanelsAndTheTabInItsDock) {
    // Written before start() so that the start-up finds it; home is a fresh copy for each case, so
    // no other test sees it. The adjacent raw strings join into one JSON text. The number 1e999 is
    // beyond the range of a double, and neither location is one of the four panel names.
    file_write_text(home + "Data/settings.kvdata",
                    R"({ "format": 0, "interface": { "panel_left_size": -5, "panel_right_size": 1e999,)"
                    R"( "assets_location": "middle", "element_editor_location": "nowhere" } })");
    start();
    for (const char* location : {"left", "right", "left_secondary", "right_secondary"}) {
        SCOPED_TRACE(location);
        // The two bounds catch different leftovers: the -5 from the file would fail the lower one
        // and an infinite size the upper one. A NaN would fail both, since every ordered
        // comparison with it is false.
        EXPECT_GE(panel(location).size, 1);
        EXPECT_LT(panel(location).size, 10000);
    }
    EXPECT_TRUE(tab(record.assets).show);
    // Both tabs end up in the same panels as in the first test, which starts with the settings
    // file as it was copied.
    EXPECT_EQ(tab(record.assets).panel, panel("right").id);
    EXPECT_EQ(tab(record.element_editor).panel, panel("right_secondary").id);
}
