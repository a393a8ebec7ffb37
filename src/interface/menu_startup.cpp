#include "interface/menu_startup.h"

#include "runtime/records.h"
#include "ui/lists/list.h"
#include "ui/lists/list_state.h"

void app_startup_interface_lists() { listitem_value = noone; }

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
