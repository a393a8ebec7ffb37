// The tab headers: the element editor's rows for a shape and a part, its name warnings, nothing
// without an edited element; the menu panel's title and close button; the recent models' list.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "actions/action_scripts.h"
#include "bridge/texts.h"
#include "interface/tabs/tab_headers.h"
#include "model/element_values.h"
#include "runtime/scripts.h"
#include "settings/recent_models.h"
#include "settings/theme_colors.h"
#include "ui/gui/element_list_fixture.h"
#include "ui/widgets/scrollbar.h"
#include "ui/textbox/textbox.h"
#include "util/strings.h"

namespace {

// The canvas is 320 wide and the column runs from 16 to 16 + 288 = 304, which leaves 16 pixels
// free on either side. Anything reaching past the column therefore still lands on the canvas,
// where a click or a picture can find it.
struct TabHeaders : ElementListTest {
    TabHeaders() {
        width = 320;
        height = 200;
    }
    // Null until SetUp has made the text box. The tests use it to read what the header put in the
    // box and to type into it.
    Textbox* name_box = nullptr;

    // The base is set up before anything here goes through a(). The two lists start empty and the
    // amount beside them is a separate number, so a test that adds models has to set the amount
    // too.
    void SetUp() override {
        ElementListTest::SetUp();
        actions_scripts_register();
        a().element_editor_tab.tbx_name = new_textbox(true, 0, "");
        name_box = rec<Textbox>(a().element_editor_tab.tbx_name);
        a().recent_list = ds_list_create();
        a().recent_list_display = ds_list_create();
        a().recent_scrollbar = instance_new<Scrollbar>()->id;
        a().recent_list_amount = 0;
    }
    // The edited element is cleared and the lists are destroyed before the base's tear-down, since
    // their ids are read through app.
    void TearDown() override {
        el_edit = noone;
        ds_list_destroy(app->recent_list);
        ds_list_destroy(app->recent_list_display);
        ElementListTest::TearDown();
    }
    // One frame of the header from (16, 8) in a 288-pixel column; the height it took.
    double header(const ScriptRef& script) {
        // The script reports its height only by moving dy, so the start of 8 is taken off again:
        // ending at 72 means 64 pixels. The value is written inside the frame's callback and read
        // after it.
        double taken = 0;
        frame([&] {
            a().dx = 16;
            a().dy = 8;
            a().dw = 288;
            script_execute(script);
            taken = a().dy - 8;
        });
        return taken;
    }
    // The element is selected as well as edited, because a typed name goes to the selected
    // elements.
    void edit(ModelElement& el) {
        el_select(el);
        el_edit = el.id;
    }
    // The right end of the error-coloured pixels in a band of rows; -1 when there are none.
    int error_right(int top, int bottom) {
        int right = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < width; ++x)
                if (colour_near(colour_at(x, y), c_error, 40)) right = std::max(right, x);
        return right;
    }
};

}  // namespace

TEST_F(TabHeaders, TheElementEditorHeaderTakesTheRowsOfItsElement) {
    ModelElement& shape = block(root(), "Cube");
    edit(shape);
    EXPECT_EQ(header(script_header_element_editor), 48 + 8 + 8);
    EXPECT_EQ(name_box->text, "Cube");
    // The position is set again inside the callback because the script moves dy as it draws. The
    // trace then shows which rows were drawn: a shape has its name field but no bend lock.
    const std::string trace = traced([&] {
        a().dx = 16, a().dy = 8, a().dw = 288;
        script_execute(script_header_element_editor);
    });
    EXPECT_NE(trace.find("elementeditorshapename\t"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("elementeditorbendlock"), std::string::npos);

    ModelElement& body = part(root(), "Body");
    // The header reads these flags from the element, so the test sets them by hand. Without a
    // warning a part takes 48 + 8 + 28 + 8 + 8 = 100 pixels, and with one it takes 116, the
    // warning row adding 16.
    body.name_empty = body.name_duplicate = false;
    edit(body);
    EXPECT_EQ(header(script_header_element_editor), 48 + 8 + 28 + 8 + 8);
    body.name_duplicate = true;
    EXPECT_EQ(header(script_header_element_editor), 48 + 8 + 8 + 8 + 28 + 8 + 8);
    EXPECT_TRUE(picture_matches("header_element_editor", 0, 0, 320, 110));
}

TEST_F(TabHeaders, AnEmptyNameWinsOverASharedOneInTheWarning) {
    ModelElement& body = part(root(), "");
    // Both flags are on, so the header has to choose one warning. The texts are told apart by
    // where their red pixels end, counted from the column's left edge at 16.
    body.name_empty = body.name_duplicate = true;
    edit(body);
    header(script_header_element_editor);
    // The warning stands in the row below the name field: 8 + 56 to 8 + 72.
    const int empty_right = error_right(64, 80);
    const int caption = app->font_caption;
    EXPECT_NEAR(empty_right, 16 + string_width_font(text_get("elementeditoremptypartname"), caption), 3);

    // Only the empty flag is dropped. The duplicate flag is still on from above, so the other
    // warning has to take the row.
    body.name = "Body";
    body.name_empty = false;
    header(script_header_element_editor);
    EXPECT_NEAR(error_right(64, 80), 16 + string_width_font(text_get("elementeditorsamepartname"), caption), 3);
}

TEST_F(TabHeaders, TypingANameRenamesTheSelectedElementsAndTheEditedOneAtOnce) {
    ModelElement& body = part(root(), "Body");
    ModelElement& arm = part(root(), "Arm");
    // The arm is selected first and edit then adds the body, so two elements are selected while
    // one is edited.
    el_select(arm);
    edit(body);
    // Focus is held as the text box's id in text form. The old text is cleared first so that the
    // typed input makes up the whole name.
    a().window_focus = std::to_string(name_box->id);
    name_box->text.clear();
    a().textbox_input = "Torso";
    header(script_header_element_editor);
    a().textbox_input.clear();
    a().window_focus.clear();
    EXPECT_EQ(body.name, "Torso");
    EXPECT_EQ(arm.name, "Torso");
    // Two elements were renamed, yet the history has a single entry, so one undo covers both.
    EXPECT_EQ(a().history_amount, 1);
}

TEST_F(TabHeaders, WithNothingEditedTheElementEditorHeaderDrawsNothing) {
    el_edit = noone;
    EXPECT_EQ(header(script_header_element_editor), 0);
    EXPECT_EQ(traced([] { script_execute(script_header_element_editor); }), "");
}

TEST_F(TabHeaders, TheMenuPanelHeaderCloseButtonOnlyHidesTheExtension) {
    // The settings tab in the extension (an id only: the title is looked up by it).
    a().settings = a().content_tab = a().menu_panel_ext = 900001;
    EXPECT_EQ(header(script_header_menu_panel), 2 + 50);
    const auto draw = [&] {
        a().dx = 16, a().dy = 8, a().dw = 288;
        script_execute(script_header_menu_panel);
        return false;
    };
    // The button stands at dx + dw - 24, reaching 4 pixels past the column.
    click(16 + 288 - 24 + 14, 10 + 14, draw);
    // The click only starts the slide. The tab's id stays in place, so there is still something to
    // draw while the extension closes.
    EXPECT_EQ(a().menu_panel_ext_ani_type, "hide");
    EXPECT_EQ(a().menu_panel_ext, 900001);
    EXPECT_EQ(a().content_tab, 900001);
    EXPECT_TRUE(picture_matches("header_menu_panel", 0, 0, 320, 50));
}

TEST_F(TabHeaders, TheRecentModelsHeaderListsARowOfFortyFourPixelsPerModel) {
    a().recent_models = a().content_tab = 900002;
    EXPECT_EQ(header(script_header_recent_models), 2 + 50 + 0 + 8);
    for (const char* file : {"/models/fox.ormodel", "/models/robot.ormodel"}) {
        Recent* r = instance_new<Recent>();
        r->filename = file;
        ds_list_add(a().recent_list, r->id);
        // A model goes into the full list and into the displayed one, and the amount is then set
        // to match. Two models add 2 * 44 = 88 pixels to the empty header's 60.
        ds_list_add(a().recent_list_display, r->id);
    }
    a().recent_list_amount = 2;
    EXPECT_EQ(header(script_header_recent_models), 2 + 50 + 88 + 8);
    EXPECT_TRUE(picture_matches("header_recent_models", 0, 0, 320, 150));
}
