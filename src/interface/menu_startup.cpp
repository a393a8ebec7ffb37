/*
 * Gives the main menu its rows and puts the drop-down and button menus into their closed state.
 * The rows are added through the shared list_edit, which selects the list being filled. The other
 * two functions reset fields of the shared list state, and the drop-downs also get their scrollbar
 * instance there.
 */
#include "interface/menu_startup.h"

#include "interface/interface_state.h"
#include "model/model_files.h"
#include "runtime/records.h"
#include "runtime/scripts.h"
#include "ui/lists/list.h"
#include "view/icons.h"
#include "view/list_state.h"

namespace {

// The actions of the main menu lie above the interface; they are found by name.
const ScriptByName action_open_recent_models{"action_open_recent_models"}, action_model_import{"action_model_import"},
    action_open_settings{"action_open_settings"}, action_open_about{"action_open_about"};

}  // namespace

void app_startup_interface_lists() {
    InterfaceState& ui = *app_interface();
    // list_add_item is given no list, so list_edit must name the menu's list before the first row
    // is added. Both globals are cleared first so that nothing from an earlier list carries over.
    list_edit = listitem_last = noone;
    ui.menu_panel_list = new_list();
    list_edit = ui.menu_panel_list;
    // Each row pairs a name with a value, two icons and a script; noone marks a part the row does
    // without. The values are copied when the table is built, so ui.recent_models and ui.settings
    // must already hold their tab ids.
    const struct {
        const char* name;
        int value, icon_left, icon_right, script;
    } items[] = {
        {"menunewmodel", noone, icon_new, noone, script_model_create},
        {"menunewmodeltemplate", noone, icon_template, noone, script_model_create_template},
        {"menuopenmodel", noone, icon_open, noone, script_model_load},
        {"menurecentmodels", ui.recent_models, icon_recent, icon_arrow, action_open_recent_models},
        {"menusave", noone, icon_save, noone, script_model_save},
        {"menusaveas", noone, icon_save_as, noone, script_model_save_as},
        {"menuimportmodel", noone, icon_import, noone, action_model_import},
        {"menusettings", ui.settings, icon_settings, icon_arrow, action_open_settings},
        {"menuabout", noone, icon_info, icon_arrow, action_open_about},
    };
    for (const auto& item : items)
        list_add_item(item.name, item.value, "", noone, item.icon_left, item.icon_right, item.script);
    if (List* menu = rec<List>(ui.menu_panel_list)) menu->get_name = true;
    ui.textures_list = new_list();
    listitem_value = noone;
}

void app_startup_interface_menus() {
    ListState& l = *app_lists();
    l.menu_name.clear();
    l.menu_type = 0;
    l.menu_script = noone;
    l.menu_value = noone;
    l.menu_ani = 0;
    l.menu_flip = 0;
    l.menu_x = l.menu_y = l.menu_w = l.menu_button_h = l.menu_item_w = l.menu_item_h = 0;
    l.menu_amount = l.menu_show_amount = 0;
    l.menu_ani_type.clear();
    l.menu_list = noone;
    // Makes a new instance on each call, so this step should run once.
    l.menu_scroll = instance_create(obj_scrollbar);
}

void app_startup_interface_button_menus() {
    ListState& l = *app_lists();
    l.button_menu_name.clear();
    l.button_menu_ani_type.clear();
    l.button_menu_ani = l.button_menu_x = l.button_menu_y = l.button_menu_w = 0;
    l.button_menu_amount = 0;
    l.button_menu_list = noone;
}
