/*
 * Turns a menu name into a finished list of rows. list_init makes the list, points list_edit at
 * it, runs the builder that the catalogue table pairs with the name, then measures the width and
 * clears the first divider. The builders take no arguments: they read window, settings, textbox
 * and model state when called, so texts and disabled rows reflect that moment. A row can carry a
 * value and a script, and draw_list_item passes the value to the script when the row is clicked.
 */
#include "ui/lists/list_catalogue.h"

#include <string>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "history/element_actions.h"
#include "model/element_record.h"
#include "model/model_files.h"
#include "model/model_root.h"
#include "model/texture_record.h"
#include "runtime/clipboard.h"
#include "runtime/files.h"
#include "runtime/value_text.h"
#include "settings/settings_state.h"
#include "ui/lists/list.h"
#include "settings/panel_records.h"
#include "ui/textbox/textbox_state.h"
#include "util/colors.h"
#include "view/icons.h"
#include "view/list_state.h"

namespace {

// The actions of the floor above, registered by name before the interface starts.
const ScriptByName action_category_combine_scale{"action_category_combine_scale"},
    action_value_cut{"action_value_cut"}, action_value_copy{"action_value_copy"},
    action_value_paste{"action_value_paste"}, action_value_reset{"action_value_reset"},
    action_category_copy{"action_category_copy"}, action_category_paste{"action_category_paste"},
    action_category_reset{"action_category_reset"}, action_textbox_cut{"action_textbox_cut"},
    action_textbox_copy{"action_textbox_copy"}, action_textbox_paste{"action_textbox_paste"},
    action_textbox_select_all{"action_textbox_select_all"}, action_texture_set_main{"action_texture_set_main"},
    action_texture_remove{"action_texture_remove"}, action_texture_replace{"action_texture_replace"},
    action_texture_refresh{"action_texture_refresh"}, action_keycontrol{"action_keycontrol"},
    action_expand_all{"action_expand_all"}, action_collapse_all{"action_collapse_all"},
    action_element_create_menu{"action_element_create_menu"};

// A row of a translated key with an icon and a script, and no value or caption; it traces
// under its key.
int add(std::string_view key, int icon, int script, bool divider = false, const Value& value = noone,
        const std::string& caption = {}) {
    const int row = list_add_item(text_get(key), value, caption, noone, icon, noone, script, divider);
    if (ListItem* item = rec<ListItem>(row)) item->trace_name.assign(key);
    return row;
}

// Acts on listitem_last, so it must be called straight after the row it is meant for and before
// another is added.
void disable_last(bool disabled) {
    if (ListItem* row = rec<ListItem>(listitem_last)) row->disabled = disabled;
}

void startup_new_model_options() {
    list_add_item(text_get("startupstartfromscratch"), 2, "", noone, icon_new, noone, script_model_create);
    list_add_item(text_get("startuploadatemplate"), 0, "", noone, icon_template, noone, script_model_create_template);
}

// A choice of a translated key with its value, tracing under the key.
void choice(std::string_view key, const Value& value) {
    const int row = list_add_item(text_get(key), value, "");
    if (ListItem* item = rec<ListItem>(row)) item->trace_name.assign(key);
}

// The value is the key's index, so the order of the array decides what a choice yields: back is
// the fourth key and gives 3.
void bend_part() {
    const char* keys[] = {"elementeditorbendpartright", "elementeditorbendpartleft",  "elementeditorbendpartfront",
                          "elementeditorbendpartback",  "elementeditorbendpartupper", "elementeditorbendpartlower"};
    for (int side = 0; side < 6; ++side) choice(keys[side], side);
}

void texture() {
    choice("elementeditorinherittexture", noone);
    with_all<Texture>([](Texture& t) { list_add_item(t.filename, t.id, "", t.sprite, noone, noone, noone); });
}

// The values do not follow the row order: they run 0, 2, 1. The last row keeps the value 1 under
// both settings and only its text changes between Y and Z.
void wind_axis() {
    choice("elementeditorwindaxisnone", 0);
    choice("elementeditorwindaxisall", 2);
    choice(app_settings()->setting_z_is_up ? "elementeditorwindaxisz" : "elementeditorwindaxisy", 1);
}

void language() {
    for (const std::string& file : directory_list(language_folder(), "*.kvlanguage")) list_add_item(file, file, "");
}

std::string paste_caption(const WindowState& w) {
    if (w.context_menu_copy_type == context_menu_type_number) return string(w.context_menu_copy);
    if (w.context_menu_copy_type == context_menu_type_color) return color_to_hex(w.context_menu_copy.real());
    return {};
}

void value() {
    const WindowState& w = *app_window();
    const Category* category = rec<Category>(app_lists()->context_menu_copy_category);
    // For the scale category this extra row comes first and the cut row keeps its divider;
    // otherwise cut is the first row and list_init clears its divider.
    if (category && category->name == "scale") {
        add(app_settings()->setting_combine_scale ? "contextmenuseperatescale" : "contextmenucombinescale",
            icon_tool_scale, action_category_combine_scale, true);
    }
    add("contextmenuvaluecut", icon_cut, action_value_cut, true);
    add("contextmenuvaluecopy", icon_copy, action_value_copy);
    add("contextmenuvaluepaste", icon_paste, action_value_paste, false, noone, paste_caption(w));
    // Paste needs a copied value of the same type as the target, so a copied number is refused for
    // a colour. Type 0 is tested apart, since two zeros would otherwise count as a match.
    disable_last(w.context_menu_value_type == 0 || w.context_menu_copy_type != w.context_menu_value_type);
    add("contextmenuvaluereset", icon_reset, action_value_reset);
    if (category && category->copy) {
        const std::string title = text_get("contextmenucategory" + category->name);
        const struct {
            const char* key;
            int icon, script;
        } entries[] = {{"contextmenucategorycopy", icon_category_copy, action_category_copy},
                       {"contextmenucategorypaste", icon_category_paste, action_category_paste},
                       {"contextmenucategoryreset", icon_category_reset, action_category_reset}};
        // The three rows carry the category's id as their value. The last argument is true for the
        // copy entry alone, which puts one divider above the group.
        for (const auto& e : entries) {
            const int row = list_add_item(text_get(e.key, title), category->id, "", noone, e.icon, noone, e.script,
                                          e.icon == icon_category_copy);
            if (ListItem* item = rec<ListItem>(row)) item->trace_name = e.key;
        }
    }
}

void textbox() {
    const std::string prefix = text_get("keycontrol") + " + ";
    const TextboxState& t = *app_textbox();
    // Equal ends mean an empty selection wherever the cursor stands: 5 and 5 select nothing, so
    // cut and copy are disabled.
    const bool none_selected = t.textbox_select_startpos == t.textbox_select_endpos;
    add("contextmenutextboxcut", icon_cut, action_textbox_cut, true, noone, prefix + "X");
    disable_last(none_selected);
    add("contextmenutextboxcopy", icon_copy, action_textbox_copy, false, noone, prefix + "C");
    disable_last(none_selected);
    add("contextmenutextboxpaste", icon_paste, action_textbox_paste, false, noone, prefix + "V");
    disable_last(clipboard_get_text().empty());
    add("contextmenutextboxselectall", icon_edit, action_textbox_select_all, false, noone, prefix + "A");
}

void texture_menu() {
    const Value& value = app_window()->context_menu_value;
    // The number check comes before id() because the region's value may be of another kind. The
    // main texture can be neither set as main again nor removed from this menu.
    const bool main = value.is_number() && value.id() == app_root()->res;
    add("contextmenutexturesetmain", icon_texture, action_texture_set_main, true);
    disable_last(main);
    add("contextmenutextureremove", icon_delete, action_texture_remove);
    disable_last(main);
    add("contextmenutexturereplace", icon_replace, action_texture_replace);
    // Never disabled: a texture without a file reads nothing again.
    add("contextmenutexturerefresh", icon_refresh, action_texture_refresh);
}

void key_control() { add("contextmenukeycontrolreset", icon_reset, action_keycontrol, true); }

void element() {
    const ModelElement* el = rec<ModelElement>(app_window()->context_menu_value);
    // The row has no script: it opens a second level instead, found by the name stored in
    // context_menu_name, which must match a catalogue entry exactly.
    list_add_item(text_get("contextmenuelementadd"), noone, "", noone, icon_add, icon_arrow, noone, true);
    if (ListItem* row = rec<ListItem>(listitem_last)) {
        row->trace_name = "contextmenuelementadd";
        row->context_menu_name = "contextmenuaddelement";
        // When the region's value names no element, el is null and the row stays enabled.
        row->disabled = el && el->element_type == element_type_shape;
    }
    add("contextmenuelementdelete", icon_delete, script_action_el_remove_single);
    add("contextmenuelementexpandall", icon_expand_all, action_expand_all, true);
    add("contextmenuelementcollapseall", icon_collapse_all, action_collapse_all);
}

void add_element() {
    const char* keys[] = {"contextmenuaddelementpart", "contextmenuaddelementblock", "contextmenuaddelementplane",
                          "contextmenuaddelement3dplane"};
    const int icons[] = {icon_add_part, icon_add_block, icon_add_plane, icon_add_plane_3d};
    // The position in the arrays is the value the script receives, 0 to 3, so both arrays must
    // stay in the same order. The divider asked for at kind 0 is cleared again by list_init.
    for (int kind = 0; kind < 4; ++kind) add(keys[kind], icons[kind], action_element_create_menu, kind == 0, kind);
}

struct Entry {
    std::string_view name;
    void (*build)();
};

constexpr Entry catalogue[] = {
    {"startupnewmodeloptions", startup_new_model_options},
    {"elementeditorbendpart", bend_part},
    {"elementeditortexture", texture},
    {"elementeditorwindaxis", wind_axis},
    {"settingslanguage", language},
    {"contextmenuvalue", value},
    {"contextmenutextbox", textbox},
    {"contextmenutexture", texture_menu},
    {"contextmenukeycontrol", key_control},
    {"contextmenuelement", element},
    {"contextmenuaddelement", add_element},
};

}  // namespace

int list_init(std::string_view name) {
    const int list = new_list();
    // Must be set before a builder runs, as the builders append to list_edit. It still names this
    // list after the return.
    list_edit = list;
    if (list == noone) return noone;
    // The loop goes on after a match, so a name entered twice would put the rows of both builders
    // into one list.
    for (const Entry& entry : catalogue)
        if (entry.name == name) entry.build();
    list_update_width(list);
    // Builders can ask for a divider without knowing whether their row ends up first. An empty
    // list has no row 0 and is skipped.
    if (ListItem* first = list_row(list, 0)) first->divider = false;
    return list;
}
