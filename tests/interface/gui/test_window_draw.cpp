// The window's drawing order in both states, the drag ghost of the element list and the
// notifications' pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_events.h"
#include "history/tree_move.h"
#include "interface/window_draw.h"
#include "model/element_record.h"
#include "model/element_values.h"
#include "runtime/containers.h"
#include "runtime/control_trace.h"
#include "runtime/files.h"
#include "settings/theme_colors.h"
#include "support/control_fixture.h"
#include "support/test_support.h"
#include "ui/panels/popup.h"
#include "ui/panels/snackbar.h"
#include "view/icons.h"

namespace {

// Names of the drawn parts in call order. It is global because the recorder functions take no
// arguments and have nowhere else to write, and it keeps growing until a test clears it.
std::vector<std::string> drawn;

// Each name yields a separate function without arguments, which is the form the window's drawing
// parts take. A string literal cannot be a template argument, so the names below are arrays with
// static storage.
template <const char* Name>
void recorder() {
    drawn.push_back(Name);
}

constexpr char s_startup[] = "startup", s_panel_area[] = "panel area", s_menu_panel[] = "menu panel",
               s_toolbar[] = "toolbar", s_element_move[] = "element move", s_popup[] = "popup", s_menu[] = "menu",
               s_button_menu[] = "button menu", s_snackbar[] = "snackbar", s_tip[] = "tip",
               s_context_menu[] = "context menu", s_debug[] = "debug";

// Fixture for the window's drawing passes, with the window size on record taken from the test
// surface. Tests replace the global table of drawing parts and the debug hook, so TearDown puts
// the defaults back before the base fixture is taken down; otherwise the next test would draw
// through the recorders.
struct WindowDraw : ControlTest {
    void SetUp() override {
        ControlTest::SetUp();
        record.window_width = width;
        record.window_height = height;
        drawn.clear();
    }
    void TearDown() override {
        window_draw_parts = window_draw_parts_default();
        app_hooks_install();  // the program's hooks back
        control_trace_set_file("");
        ControlTest::TearDown();
    }
    // Makes an element record with just the fields that the ghost and its icons depend on, and
    // returns its id, which is what the drag's list holds.
    int element(int type, const char* kind, bool extrude, const char* name) {
        ModelElement* el = instance_new<ModelElement>();
        el->element_type = type;
        el->type = kind;
        el->value[EXTRUDE] = extrude;
        el->name = name;
        return el->id;
    }
};

}  // namespace

TEST_F(WindowDraw, DrawsTheStartScreenOrTheEditorThenTheOverlaysInOrder) {
    // The initialisers follow the order of the table's fields, so a new or moved field has to be
    // matched here. The debug pass is not in the table and goes through its own hook.
    window_draw_parts = {recorder<s_startup>,      recorder<s_panel_area>, recorder<s_menu_panel>,
                         recorder<s_toolbar>,      recorder<s_element_move>, recorder<s_popup>,
                         recorder<s_menu>,         recorder<s_button_menu>, recorder<s_snackbar>,
                         recorder<s_tip>,          recorder<s_context_menu>};
    debug_draw_info_hook = recorder<s_debug>;
    // The eight passes that follow in both window states. The start screen stands in for the panel
    // area, menu panel and toolbar, so the first frame records 9 names and the second 11.
    const std::vector<std::string> overlays = {"element move", "popup", "menu", "button menu", "snackbar",
                                               "tip", "context menu", "debug"};
    record.window_state = "startup";
    frame([] { window_draw(); });
    std::vector<std::string> expected = {"startup"};
    expected.insert(expected.end(), overlays.begin(), overlays.end());
    EXPECT_EQ(drawn, expected);

    drawn.clear();
    record.window_state = "";
    frame([] { window_draw(); });
    expected = {"panel area", "menu panel", "toolbar"};
    expected.insert(expected.end(), overlays.begin(), overlays.end());
    EXPECT_EQ(drawn, expected);
}

// Sets up by hand what a running drag would hold: the record with its count and list of ids, the
// width of the widest name, and the busy state.
TEST_F(WindowDraw, TheDragGhostIsARowPerElementAtTheMouse) {
    DragData* drag = instance_new<DragData>();
    drag->elements = 3;
    drag->elements_list = ds_list_create();
    for (int id : {element(element_type_part, "block", false, "arm"), element(element_type_shape, "block", false, "hand"),
                   element(element_type_shape, "plane", true, "finger")})
        ds_list_add(drag->elements_list, id);
    record.element_move_obj = drag->id;
    record.element_move_width = 100;  // the widest name
    record.window_busy = "elementmove";
    mouse_at(50, 40);
    frame([] { window_draw_element_move(); });
    // The box starts at the mouse: 44 pixels are added to the widest name, and three rows of 28
    // give 84. It therefore covers x from 50 to 194 and y from 40 to 124.
    const int w = 100 + 44, h = 84;
    // The 2-pixel outline lies round the box.
    EXPECT_EQ(colour_at(49, 39), c_accent);
    EXPECT_EQ(colour_at(50 + w, 40 + h), c_accent);
    // On the right the outline takes columns 194 and 195, so 196 is already outside. Below, it
    // takes rows 124 and 125, which is why 126 and 122 must both be free of the accent.
    EXPECT_EQ(colour_at(50 + w + 1, 40 + h / 2), c_accent);
    EXPECT_NE(colour_at(50 + w + 2, 40 + h / 2), c_accent);
    EXPECT_NE(colour_at(50 + w / 2, 40 + h + 2), c_accent);
    EXPECT_NE(colour_at(50 + w / 2, 40 + h - 2), c_accent);
    EXPECT_TRUE(picture_matches("element_move_ghost", 44, 34, 160, 96));

    // Without its record, or without the drag, nothing.
    for (bool busy : {true, false}) {
        record.window_busy = busy ? "elementmove" : "";
        record.element_move_obj = busy ? noone : drag->id;
        frame([] { window_draw_element_move(); });
        EXPECT_EQ(colour_at(49, 39), c_background);
    }
    ds_list_destroy(drag->elements_list);
}

// The element type decides before the shape does: a part has the kind "block" here and still gets
// the part icon. Extrusion changes the icon of a plane, while an extruded block keeps the block
// icon.
TEST_F(WindowDraw, EachCarriedKindHasItsIcon) {
    EXPECT_EQ(element_move_icon(*element_get(element(element_type_part, "block", false, ""))), icon_part);
    EXPECT_EQ(element_move_icon(*element_get(element(element_type_shape, "block", true, ""))), icon_block);
    EXPECT_EQ(element_move_icon(*element_get(element(element_type_shape, "plane", true, ""))), icon_plane_3d);
    EXPECT_EQ(element_move_icon(*element_get(element(element_type_shape, "plane", false, ""))), icon_plane);
}

TEST_F(WindowDraw, ThePanelsKnowThePointerIsOnAPopupOrANotificationInTheFrameItGetsThere) {
    // A press that comes with a move onto a layer above the panels is the layer's alone.
    static bool popup_seen, snackbar_seen;
    window_draw_parts = window_draw_parts_default();
    // The panel area runs before the popup and snackbar passes, so the flags it reads must be
    // settled earlier in the same frame. If they were set only when those layers are drawn, the
    // panels would still see the previous frame's state and take the press.
    window_draw_parts.panel_area = [] {
        popup_seen = app_panels()->popup_mouseon;
        snackbar_seen = app_panels()->snackbar_mouseon;
    };
    record.window_state = "";
    const int popup = new_popup("test", noone, 200, 100, false);
    record.popup = popup;
    // The popup counts as fully open, so it stands at its final place in the middle of the window.
    record.popup_ani = 1;
    record.snackbar_list = ds_list_create();
    rec<Snackbar>(new_snackbar(3, "note"))->snackbar_y = 230;  // below the popup's 100 to 200
    record.snackbar_amount = 1;
    const struct {
        const char* where;
        double x, y;
        bool popup, snackbar;
    } cases[] = {
        {"nothing", 20, 20, false, false},
        {"the popup", width / 2.0, height / 2.0, true, false},
        {"the notification", width / 2.0, 250, false, true},
        {"nothing again", 20, 20, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        mouse_at(c.x, c.y);
        frame([] { window_draw(); });
        EXPECT_EQ(popup_seen, c.popup);
        EXPECT_EQ(snackbar_seen, c.snackbar);
    }
    ds_list_destroy(record.snackbar_list);
}

TEST_F(WindowDraw, NotificationsAreDrawnUpToTheLaidOutAmount) {
    record.snackbar_list = ds_list_create();
    // Set beforehand so that the reset can be seen; the list is still empty in this frame.
    record.snackbar_mouseon = true;
    frame([] { window_draw_snackbar(); });
    EXPECT_FALSE(record.snackbar_mouseon);  // reset also without notifications

    const int older = new_snackbar(3, "older");
    const int newer = new_snackbar(3, "newer");
    rec<Snackbar>(older)->snackbar_y = 100;
    rec<Snackbar>(newer)->snackbar_y = 200;
    // With an amount of 1 and two notifications in the list, the newest is the one drawn, although
    // the older one has a position as well.
    record.snackbar_amount = 1;  // the Step laid out only one
    const std::string trace = trace_controls([&] { frame([] { window_draw_snackbar(); }); });
    EXPECT_NE(trace.find("newer\t"), std::string::npos);
    EXPECT_EQ(trace.find("older\t"), std::string::npos);
    ds_list_destroy(record.snackbar_list);
}
