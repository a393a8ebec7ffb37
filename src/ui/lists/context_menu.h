// Context menus: a control declares its right-click region each frame with context_menu_area;
// a right release there opens the catalogue list of the region's name at the mouse, acting on
// the value, kind, setter and default the control gave. A row naming a further list opens it as
// a second level beside it once the mouse has rested on the row for a quarter of a second.
// The open menu is drawn last but for the debug overlay, by context_menu_draw; its state is on
// the application record (ListState and WindowState).
#pragma once
#include <string>
#include <string_view>

#include "runtime/object_types.h"
#include "runtime/records.h"
#include "runtime/value.h"
#include "ui/widgets/overlay_requests.h"

// One open level of the menu.
struct ContextMenuLevel : Record {
    static constexpr int object_index = obj_context_menu_level;
    std::string name;         // catalogue name of the list it shows
    int level_list = noone;   // that list, owned by the level
    int level = 0;            // 0 for the level the right click opened, 1 for one opened from it
    double level_x = 0, level_y = 0, level_width = 0, level_height = 0;
};

RecordType context_menu_level_record_type();

// Opens a further level showing the catalogue list name with its corner at (x, y): a level
// after the first goes right of the first level, or left of x when that leaves the window; then
// it is moved in from the right and bottom edges.
int context_menu_add_level(std::string_view name, double x, double y);
// One frame of the open menu: its levels, the row under the mouse, a second level opening or
// closing with the time the mouse rests on its row, and the closing on a press or release away
// from it (or a release on a row that ran its action).
void context_menu_draw();
// Draws the level at the index and finds the row under the mouse.
void context_menu_draw_level(int index);
// Closes every level, forgets the menu and gives the mouse back; nothing while none is open.
void context_menu_close();
