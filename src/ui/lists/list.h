// Lists: the rows of every menu-like control (drop-downs, the button menu, context menu levels,
// the main menu and the texture list). A list record owns a runtime list of row records; a row
// may carry small icon buttons of its own, kept as action records of seven values each.
#pragma once
#include <string>

#include "runtime/object_types.h"
#include "runtime/records.h"

struct List : Record {
    static constexpr int object_index = obj_list;
    int item = -1;        // runtime list of its rows' ids, in display order; owned
    double width = 0;     // content width of the widest row, set by list_update_width
    bool update = false;  // the rows wait to be made again at the next Step; nothing draws them
    bool get_name = false;  // the rows' names are language keys, looked up as they are drawn
};

// The positions of one action record in a row's actions_left or actions_right.
constexpr int listitem_action_name = 0, listitem_action_active = 1, listitem_action_value = 2,
              listitem_action_icon = 3, listitem_action_script = 4, listitem_action_tip = 5,
              listitem_action_sprite = 6, listitem_action_size = 7;

struct ListItem : Record {
    static constexpr int object_index = obj_listitem;
    std::string name;     // shown as it is, or a language key when the list's get_name is set
    std::string trace_name;  // the name its trace line gives (a catalogue row's key); "" for its text
    Value value = noone;  // handed to script; noone runs it without an argument
    std::string caption;  // secondary text at the right end; "" for none
    int thumbnail = noone;  // sprite drawn as a square at the left end
    int icon_left = noone;
    int actions_left = noone;  // runtime list of action records, made on first use
    int icon_right = noone;    // 17 (arrow) marks a row that opens something further
    int actions_right = noone;
    int script = noone;
    bool hover = false;  // the mouse was over the row when it was last drawn
    bool divider = false;  // a separator line above the row
    bool disabled = false;
    double hovertime = 0;  // context menus: rises while the mouse rests on the row, 0 to 15
    std::string context_menu_name;  // the catalogue list that opens beside the row; "" for none
    bool context_menu_active = false;  // that list is open
    double draw_x = 0, draw_y = 0;  // where the row was last drawn
    int list = noone;  // the list it belongs to
};

// The list that list_add_item appends to; every builder sets it first.
extern int list_edit;
// The row the latest list_add_item made.
extern int listitem_last;
// The value of the row drawn last: a row's script finds its own row's value here.
extern Value listitem_value;

// A new empty list; list_edit is left alone.
int new_list();
// A new row appended to list_edit (or to no list while list_edit is noone); it becomes
// listitem_last and is returned.
int list_add_item(const std::string& name, const Value& value, const std::string& caption);
int list_add_item(const std::string& name, const Value& value, const std::string& caption, int thumbnail,
                  int icon_left, int icon_right, int script);
int list_add_item(const std::string& name, const Value& value, const std::string& caption, int thumbnail,
                  int icon_left, int icon_right, int script, bool divider);
// An icon button on the row, on its right side when side is exactly "right", else on its left.
// The tooltip key defaults to the button's name and the sprite of its icons to noone (the
// interface icons).
void list_add_item_action(int item, const std::string& name, int script, bool active, const Value& value, int icon,
                          const std::string& side);
void list_add_item_action(int item, const std::string& name, int script, bool active, const Value& value, int icon,
                          const std::string& side, const std::string& tip, int sprite);
// The content width of the widest row: its left part (thumbnail, left buttons and icon, name
// in font_value) and right part (right buttons and icon, caption in font_caption), whose maxima
// may come from different rows.
void list_update_width(int list);
// Destroys the list with its rows; noone or a list already gone does nothing.
void list_destroy(int list);
// Nothing calls it; it draws nothing.
int list_draw();

// The Destroy handlers: a list destroys its rows and its runtime list, a row its action lists.
void list_event_destroy(Record& r);
void listitem_event_destroy(Record& r);
RecordType list_record_type();
RecordType listitem_record_type();

// How many rows the list holds; 0 for a list that does not exist.
int list_size(int list);
// The row at index i of the list; null when there is none.
ListItem* list_row(int list, int i);
