/*
 * Builds the program's named lists with list_init and checks their rows against expected lines of
 * text. Each check builds a fresh list, turns its rows into strings and destroys it again, so the
 * state a list depends on must be set before the check. That state lives in the shared record, the
 * clipboard, the created instances and the working directory. The tests start from the plain
 * state, then vary it case by case, and finally count lists, maps and records to see that nothing
 * stays allocated.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "history/element_actions.h"
#include "model/element_record.h"
#include "model/model_files.h"
#include "model/texture_record.h"
#include "runtime/clipboard.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "runtime/scripts.h"
#include "runtime/value_text.h"
#include "support/control_fixture.h"
#include "support/test_support.h"
#include "ui/lists/list.h"
#include "ui/lists/list_catalogue.h"
#include "ui/gui/menu_fixture.h"
#include "ui/panels/panels.h"

namespace {

struct Catalogue : ControlTest {
    // The three scripts whose ids are asked for here appear by name in the expected rows, which
    // rows gets through script_get_name. The clipboard is emptied because any text in it would
    // enable the text box menu's Paste row.
    void SetUp() override {
        ControlTest::SetUp();
        menu_actions_register();
        script_model_create.id();
        script_model_create_template.id();
        script_action_el_remove_single.id();
        clipboard_set_text("");
    }
    // The rows of a catalogue list, one line each: name, value, caption, left and right icon,
    // script, then d for a divider, x when disabled and > with the list it opens.
    std::vector<std::string> rows(const std::string& name) {
        // A row such as "Paste = -4 (Ctrl + V) [31 -4] action_textbox_paste x" reads as value
        // noone, which is -4, a caption, left icon 31, no right icon, the script to run, and
        // disabled. Optional parts are added only when set, so a missing mark is checked as
        // strictly as a present one.
        const int list = list_init(name);
        // list_init also leaves the new list's id in list_edit, which is checked for every list
        // built here, even one without rows.
        EXPECT_EQ(list_edit, list);
        std::vector<std::string> out;
        for (int i = 0; i < list_size(list); ++i) {
            const ListItem& r = *list_row(list, i);
            std::string s = r.name + " = " + string(r.value);
            if (!r.caption.empty()) s += " (" + r.caption + ")";
            s += " [" + string(r.icon_left) + " " + string(r.icon_right) + "]";
            if (r.thumbnail != noone) s += " thumb " + string(r.thumbnail);
            if (r.script != noone) s += " " + script_get_name(r.script);
            if (r.divider) s += " d";
            if (r.disabled) s += " x";
            if (!r.context_menu_name.empty()) s += " > " + r.context_menu_name;
            out.push_back(s);
        }
        // The rows have been copied into strings by now, so the list can go. Leaving it alive
        // would upset the counts in the last test.
        list_destroy(list);
        return out;
    }
    // Whether the row of the list is disabled.
    bool disabled(const std::string& name, int row) {
        // A row that list_row does not find counts as not disabled. The list is built anew on each
        // call, so the answer follows the state at that moment.
        const int list = list_init(name);
        const bool off = list_row(list, row) && list_row(list, row)->disabled;
        list_destroy(list);
        return off;
    }
};

using RowTexts = std::vector<std::string>;

}  // namespace

TEST_F(Catalogue, EveryListInItsPlainState) {
    // The element menu looks at the element in context_menu_value, so one has to exist before that
    // list is built.
    const int el = instance_create(obj_model_element);
    record.context_menu_value = el;
    const RowTexts start{"Start from scratch = 2 [1 -4] model_create", "Load a template = 0 [82 -4] model_create_template"};
    EXPECT_EQ(rows("startupnewmodeloptions"), start);
    const RowTexts bend{"Right = 0 [-4 -4]", "Left = 1 [-4 -4]",  "Front = 2 [-4 -4]",
                    "Back = 3 [-4 -4]",  "Upper = 4 [-4 -4]", "Lower = 5 [-4 -4]"};
    EXPECT_EQ(rows("elementeditorbendpart"), bend);
    EXPECT_EQ(rows("elementeditortexture"), RowTexts{"Parent's texture = -4 [-4 -4]"});
    // The rows are not in the order of their values: all axes, 2, comes before vertical, 1. Code
    // that needs the axis must use the value and not the row's position.
    const RowTexts wind{"None = 0 [-4 -4]", "All axes = 2 [-4 -4]", "Vertical (Y) = 1 [-4 -4]"};
    EXPECT_EQ(rows("elementeditorwindaxis"), wind);
    // Nothing has been copied yet, so Paste is disabled, and without a category the menu has just
    // these four rows.
    const RowTexts value{"Cut = -4 [85 -4] action_value_cut", "Copy = -4 [30 -4] action_value_copy",
                     "Paste = -4 [31 -4] action_value_paste x", "Reset = -4 [32 -4] action_value_reset"};
    EXPECT_EQ(rows("contextmenuvalue"), value);
    // With no selection Copy is disabled, and with an empty clipboard Paste is too, while
    // selecting all is offered regardless.
    const RowTexts textbox{"Cut = -4 (Ctrl + X) [85 -4] action_textbox_cut x",
                       "Copy = -4 (Ctrl + C) [30 -4] action_textbox_copy x",
                       "Paste = -4 (Ctrl + V) [31 -4] action_textbox_paste x",
                       "Select all = -4 (Ctrl + A) [28 -4] action_textbox_select_all"};
    EXPECT_EQ(rows("contextmenutextbox"), textbox);
    const RowTexts texture{"Use as main texture = -4 [53 -4] action_texture_set_main",
                       "Remove = -4 [29 -4] action_texture_remove", "Replace = -4 [86 -4] action_texture_replace",
                       "Refresh = -4 [50 -4] action_texture_refresh"};
    EXPECT_EQ(rows("contextmenutexture"), texture);
    EXPECT_EQ(rows("contextmenukeycontrol"), RowTexts{"Reset = -4 [32 -4] action_keycontrol"});
    // Add has no script of its own: it opens the list named after the ">", whose rows are checked
    // further down.
    const RowTexts element{"Add = -4 [49 17] > contextmenuaddelement", "Delete = -4 [29 -4] action_el_remove_single",
                       "Expand all = -4 [88 -4] action_expand_all d",
                       "Collapse all = -4 [87 -4] action_collapse_all"};
    EXPECT_EQ(rows("contextmenuelement"), element);
    // Its rows trace under their keys, so a test finds them in any language.
    const int menu = list_init("contextmenuelement");
    std::vector<std::string> traced;
    for (int i = 0; i < list_size(menu); ++i) traced.push_back(list_row(menu, i)->trace_name);
    list_destroy(menu);
    EXPECT_EQ(traced, RowTexts({"contextmenuelementadd", "contextmenuelementdelete", "contextmenuelementexpandall",
                                "contextmenuelementcollapseall"}));
    const RowTexts add{"Part = 0 [42 -4] action_element_create_menu", "Block = 1 [22 -4] action_element_create_menu",
                   "Plane = 2 [24 -4] action_element_create_menu",
                   "3D plane = 3 [26 -4] action_element_create_menu"};
    EXPECT_EQ(rows("contextmenuaddelement"), add);
    // List names are matched with their case, and a name that is not known gives a list without
    // rows instead of a failure.
    EXPECT_TRUE(rows("ContextMenuValue").empty());
    EXPECT_TRUE(rows("").empty());
}

// Each case changes the state, builds one list and compares a single row by its index. An empty
// expected line means that the list ends before that index.
TEST_F(Catalogue, RowsFollowTheStateOfTheMoment) {
    struct Case {
        const char* what;
        std::function<void()> state;
        std::string list;
        std::size_t row;
        std::string line;
    };
    const int category = instance_create(obj_category);
    rec<Category>(category)->name = "scale";
    // The category rows carry the category's id as their value, so the expected lines are put
    // together from the id this run gave it.
    const std::string cat = string(category);
    // Paste needs equal types on both sides, and type 0 is refused even then. The caption follows
    // the copied type: 2.5 as type 1 shows 2.50, 255 as type 4 shows FF0000. A scale category puts
    // its switch at row 0 and moves the four plain rows to 1 through 4, so row 5 exists only once
    // the category holds a copy.
    const std::vector<Case> cases{
        {"number copied into a number field",
         [&] { record.context_menu_copy = 2.5, record.context_menu_copy_type = 1, record.context_menu_value_type = 1; },
         "contextmenuvalue", 2, "Paste = -4 (2.50) [31 -4] action_value_paste"},
        {"number copied into a colour field",
         [&] { record.context_menu_copy = 2.5, record.context_menu_copy_type = 1, record.context_menu_value_type = 4; },
         "contextmenuvalue", 2, "Paste = -4 (2.50) [31 -4] action_value_paste x"},
        {"colour copied into a colour field",
         [&] { record.context_menu_copy = 255, record.context_menu_copy_type = 4, record.context_menu_value_type = 4; },
         "contextmenuvalue", 2, "Paste = -4 (FF0000) [31 -4] action_value_paste"},
        {"a text box's type is never pasted into",
         [&] { record.context_menu_copy_type = 0, record.context_menu_value_type = 0; },
         "contextmenuvalue", 2, "Paste = -4 [31 -4] action_value_paste x"},
        {"scale category, separate", [&] { record.context_menu_copy_category = category; }, "contextmenuvalue", 0,
         "Combine scale = -4 [79 -4] action_category_combine_scale"},
        {"scale category, combined",
         [&] { record.context_menu_copy_category = category, record.setting_combine_scale = true; },
         "contextmenuvalue", 0, "Separate scale = -4 [79 -4] action_category_combine_scale"},
        {"the cut row keeps its divider after the switch", [&] { record.context_menu_copy_category = category; },
         "contextmenuvalue", 1, "Cut = -4 [85 -4] action_value_cut d"},
        {"category with a copy",
         [&] { record.context_menu_copy_category = category, rec<Category>(category)->copy = vec3(1); },
         "contextmenuvalue", 5, "Copy scale = " + cat + " [95 -4] action_category_copy d"},
        {"the category's reset row",
         [&] { record.context_menu_copy_category = category, rec<Category>(category)->copy = vec3(1); },
         "contextmenuvalue", 7, "Reset scale = " + cat + " [97 -4] action_category_reset"},
        {"category without a copy", [&] { record.context_menu_copy_category = category; }, "contextmenuvalue", 5, ""},
        {"z up", [&] { record.setting_z_is_up = true; }, "elementeditorwindaxis", 2, "Vertical (Z) = 1 [-4 -4]"},
        {"a selection", [&] { record.textbox_select_startpos = 1, record.textbox_select_endpos = 3; },
         "contextmenutextbox", 1, "Copy = -4 (Ctrl + C) [30 -4] action_textbox_copy"},
        {"a clipboard text", [&] { clipboard_set_text("x"); }, "contextmenutextbox", 2,
         "Paste = -4 (Ctrl + V) [31 -4] action_textbox_paste"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one record and one category, so everything a case may change is put back
        // first. Without this a copied value or a category would carry over into the following
        // cases.
        record.context_menu_copy = noone;
        record.context_menu_copy_type = record.context_menu_value_type = 0;
        record.context_menu_copy_category = noone;
        record.setting_combine_scale = record.setting_z_is_up = false;
        record.textbox_select_startpos = record.textbox_select_endpos = 0;
        rec<Category>(category)->copy.reset();
        clipboard_set_text("");
        c.state();
        const RowTexts r = rows(c.list);
        // The index is checked before the row is read, so a list that is too short yields an empty
        // text and not an access past its end.
        EXPECT_EQ(c.row < r.size() ? r[c.row] : "", c.line);
    }
}

TEST_F(Catalogue, TextureAndElementMenusLookAtWhatTheyActOn) {
    // Both references are used after further instances have been created, so this relies on
    // records staying where they are in memory.
    Texture& main = *rec<Texture>(instance_create(obj_texture));
    Texture& other = *rec<Texture>(instance_create(obj_texture));
    main.filename = "main.png";
    main.filepath = "/a/main.png";
    other.filename = "other.png";
    other.sprite = 7;
    // Being the main texture is what disables the first two rows, using it as main and removing
    // it. The same menu opened on the other texture offers the first again.
    record.res = main.id;
    record.context_menu_value = main.id;
    EXPECT_TRUE(disabled("contextmenutexture", 0));
    EXPECT_TRUE(disabled("contextmenutexture", 1));
    EXPECT_FALSE(disabled("contextmenutexture", 3));
    record.context_menu_value = other.id;
    EXPECT_FALSE(disabled("contextmenutexture", 0));
    EXPECT_FALSE(disabled("contextmenutexture", 3));  // refreshing is always offered, a file or none

    // Newest record first, as the records are walked.
    const RowTexts textures{"Parent's texture = -4 [-4 -4]", "other.png = " + string(other.id) + " [-4 -4] thumb 7",
                        "main.png = " + string(main.id) + " [-4 -4]"};
    EXPECT_EQ(rows("elementeditortexture"), textures);

    ModelElement& el = *rec<ModelElement>(instance_create(obj_model_element));
    record.context_menu_value = el.id;
    EXPECT_FALSE(disabled("contextmenuelement", 0));
    // Only the type changes between the two checks, so it alone turns the Add row off: a shape
    // takes no new elements under it.
    el.element_type = element_type_shape;
    EXPECT_TRUE(disabled("contextmenuelement", 0));
}

TEST_F(Catalogue, LanguagesAreTheLanguageFilesInNameOrder) {
    // The working directory is global, so it is put back at the end for the tests that run after
    // this one. The checks in between do not leave the test early, so that line is reached even
    // when one fails.
    const std::string saved = working_directory;
    working_directory = test_temp_folder();
    std::filesystem::create_directories(working_directory + "Data/Languages");
    // The files are written out of name order and with one of another extension, so both the
    // sorting and the filter are put to the test. Each stream is a temporary that closes at the
    // end of its statement, so the files are complete before the list reads the folder.
    for (const char* file : {"norsk.kvlanguage", "deutsch.kvlanguage", "notes.txt"})
        std::ofstream(working_directory + "Data/Languages/" + file) << "{}";
    // The files hold only an empty object, and each row shows the file name both as its name and
    // as its value.
    const RowTexts languages{"deutsch.kvlanguage = deutsch.kvlanguage [-4 -4]",
                         "norsk.kvlanguage = norsk.kvlanguage [-4 -4]"};
    EXPECT_EQ(rows("settingslanguage"), languages);
    working_directory = saved;
}

TEST_F(Catalogue, BuildingAndDestroyingEveryListLeavesNothingBehind) {
    // The category has a name and a copy so that the value menu is built with its extra category
    // rows as well, which gives more rows to clean up.
    record.context_menu_value = instance_create(obj_model_element);
    const int category = instance_create(obj_category);
    rec<Category>(category)->name = "scale";
    rec<Category>(category)->copy = vec3(0);
    record.context_menu_copy_category = category;
    // The counts are taken after the element and the category exist, so only what the lists
    // themselves create can change them.
    const std::size_t lists = ds_list_count(), maps = ds_map_count();
    const int records = instance_number(obj_list) + instance_number(obj_listitem);
    // Every name but the last must give at least one row, so a list that silently came out empty
    // could not pass as cleaned up. For the languages this needs a language file under the working
    // directory the fixture leaves in place.
    for (const char* name : {"startupnewmodeloptions", "elementeditorbendpart", "elementeditortexture",
                             "elementeditorwindaxis", "settingslanguage", "contextmenuvalue", "contextmenutextbox",
                             "contextmenutexture", "contextmenukeycontrol", "contextmenuelement",
                             "contextmenuaddelement", "nothing"})
        EXPECT_EQ(rows(name).empty(), std::string(name) == "nothing") << name;
    EXPECT_EQ(ds_list_count(), lists);
    EXPECT_EQ(ds_map_count(), maps);
    // Lists and their rows are records too, so a row that outlived its list would show here even
    // with the containers freed.
    EXPECT_EQ(instance_number(obj_list) + instance_number(obj_listitem), records);
}
