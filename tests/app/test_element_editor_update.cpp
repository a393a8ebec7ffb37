#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "actions/action_hooks.h"
#include "actions/toolbar_actions.h"
#include "app/app_events.h"
#include "app/element_editor_update.h"
#include "interface/window_draw.h"
#include "history/history_fixture.h"
#include "history/selection_actions.h"
#include "interface/panel_startup.h"
#include "interface/tabs/tab_catalogue.h"
#include "render/render.h"
#include "ui/panels/panels.h"
#include "ui/textbox/textbox.h"

namespace {

// A model with the interface's panels and tabs, the element editor hidden as at start.
struct ElementEditor : HistoryTest {
    void SetUp() override {
        HistoryTest::SetUp();
        app->setting_assets_location = "right";
        app->setting_element_editor_location = "right_secondary";
        app->setting_preview_location = "right";
        app_startup_interface_panels();
        app_startup_interface_tabs();
    }
    void TearDown() override {
        ds_map_destroy(app->panel_map);
        HistoryTest::TearDown();
    }

    // The enabled categories of the element editor, in drawing order.
    static std::vector<std::string> shown() {
        std::vector<std::string> names;
        const Tab& tab = *rec<Tab>(app->element_editor);
        for (int i = 0; i < tab.category_amount; ++i)
            if (const Category* c = rec<Category>(tab.category[std::size_t(i)]); c && c->enabled)
                names.push_back(c->name);
        return names;
    }
    // The size boxes Tab visits from width until it comes back, as names.
    static std::vector<std::string> size_ring() {
        const auto& size = app->element_editor_tab.size;
        auto name = [&](int box) -> std::string {
            return box == size.tbx_width    ? "width"
                   : box == size.tbx_length ? "length"
                   : box == size.tbx_height ? "height"
                                            : "-";
        };
        std::vector<std::string> out;
        int box = size.tbx_width;
        for (int i = 0; i < 4 && rec<Textbox>(box); ++i) {
            box = rec<Textbox>(box)->next_tbx;
            out.push_back(name(box));
            if (box == size.tbx_width) break;
        }
        return out;
    }
    static bool shown_and_selected(int tab) {
        const Tab* t = rec<Tab>(tab);
        const Panel* p = rec<Panel>(t->panel);
        return t->show && p->tab_selected >= 0 && p->tab_list[std::size_t(p->tab_selected)] == tab;
    }
    static bool is_shown(int tab) { return rec<Tab>(tab)->show; }
};

const std::vector<std::string> shape_categories{"position", "pivotoffset", "rotation", "size",
                                                "scale",    "material",    "appearance", "wind"},
    part_categories{"position", "rotation", "scale", "bend", "material", "orrelan"},
    all_categories{"position", "pivotoffset", "rotation", "size",       "scale",
                   "bend",     "material",    "appearance", "wind",   "orrelan"},
    fixed_categories{"position", "rotation", "scale", "material"};

}  // namespace

// The categories for each kind of selection, and the size boxes' Tab ring of the edited element;
// a part (or nothing) edited leaves the ring as it was.
TEST_F(ElementEditor, CategoriesAndSizeRingFollowTheSelection) {
    const std::vector<std::string> untouched{"-"};
    struct Case {
        const char* what;
        std::vector<int> kinds;  // selected in this order; the last is edited
        std::vector<std::string> categories, ring;
    } cases[] = {
        {"one block", {el_type_block}, shape_categories, {"length", "height", "width"}},
        {"one plane", {el_type_plane}, shape_categories, {"height", "width"}},
        {"one part", {el_type_part}, part_categories, untouched},
        {"a shape and a part", {el_type_block, el_type_part}, all_categories, untouched},
        {"a part and a plane", {el_type_part, el_type_plane}, all_categories, {"height", "width"}},
        {"nothing", {}, fixed_categories, untouched},
    };
    for (const Case& c : cases) {
        model_reset();
        // The ring is undone before each refresh, so it shows what the last one left.
        const auto& size = app->element_editor_tab.size;
        auto unring = [&] {
            for (int box : {size.tbx_width, size.tbx_length, size.tbx_height}) rec<Textbox>(box)->next_tbx = noone;
        };
        for (int kind : c.kinds) {
            unring();
            el_select(make(kind, kind == el_type_part ? root() : part(root()).id));
        }
        if (c.kinds.empty()) {
            unring();
            app_update_el_edit();
        }
        EXPECT_EQ(shown(), c.categories) << c.what;
        EXPECT_EQ(size_ring(), c.ring) << c.what;
        EXPECT_EQ(is_shown(app->element_editor), !c.kinds.empty()) << c.what;
    }
}

// Deselecting everything closes the editor and selecting shows it, selected in its panel; the
// tabs follow the selection in preview mode too, so an undo there that restores a selection
// shows the editor again.
TEST_F(ElementEditor, TabFollowsTheSelectionInEitherMode) {
    ModelElement& s = block(part(root()).id);
    action_el_select(s.id);
    EXPECT_TRUE(shown_and_selected(app->element_editor));
    action_el_deselect_all();
    EXPECT_FALSE(is_shown(app->element_editor));
    action_el_select(s.id);
    EXPECT_TRUE(shown_and_selected(app->element_editor));

    action_el_deselect_all();
    app->program_mode = program_mode_preview;
    app_update_program_mode();
    EXPECT_FALSE(is_shown(app->element_editor));
    undo();
    EXPECT_EQ(el_edit_amount, 1);
    EXPECT_TRUE(shown_and_selected(app->element_editor));
}

// The toolbar's action reaches the mode's tabs and camera through the installed hook; leaving the
// preview frees the high-quality render's surfaces; a value that is no mode changes nothing.
TEST_F(ElementEditor, ProgramModeSwitchesTabsAndCamera) {
    auto* const saved = program_mode_apply_hook;
    auto* const saved_debug = debug_draw_info_hook;
    app_hooks_install();
    app->view_cam_viewport = 501;
    app->view_cam_preview = 502;
    app->view_cam = 501;
    el_select(part(root()));
    render_surface = {601, 602, 603, 604};
    render_surface_sun_buffer = 605;

    action_toolbar_program_mode(program_mode_preview);
    EXPECT_FALSE(is_shown(app->assets));
    EXPECT_FALSE(is_shown(app->element_editor));
    EXPECT_TRUE(shown_and_selected(app->preview));
    EXPECT_EQ(app->view_cam, 502);
    EXPECT_EQ(render_surface[0], 601);

    action_toolbar_program_mode(program_mode_modeling);
    EXPECT_TRUE(is_shown(app->assets));
    EXPECT_TRUE(shown_and_selected(app->element_editor));
    EXPECT_FALSE(is_shown(app->preview));
    EXPECT_EQ(app->view_cam, 501);
    EXPECT_EQ(render_surface, (std::array<int, 4>{noone, noone, noone, noone}));
    EXPECT_EQ(render_surface_sun_buffer, noone);

    // Back from the preview with nothing selected: the editor stays closed.
    el_deselect_all();
    for (int mode : {program_mode_preview, program_mode_modeling}) action_toolbar_program_mode(mode);
    EXPECT_TRUE(is_shown(app->assets));
    EXPECT_FALSE(is_shown(app->element_editor));

    app->program_mode = 7;
    app->view_cam = 503;
    app_update_program_mode();
    EXPECT_TRUE(is_shown(app->assets));
    EXPECT_FALSE(is_shown(app->preview));
    EXPECT_EQ(app->view_cam, 503);

    program_mode_apply_hook = saved;
    debug_draw_info_hook = saved_debug;
}
