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

// One open level of the menu.
struct ContextMenuLevel : Record {
    static constexpr int object_index = obj_context_menu_level;
    std::string name;         // catalogue name of the list it shows
    int level_list = noone;   // that list, owned by the level
    int level = 0;            // 0 for the level the right click opened, 1 for one opened from it
    double level_x = 0, level_y = 0, level_width = 0, level_height = 0;
};

RecordType context_menu_level_record_type();

// A right-button release over the rectangle while the interface is free opens the menu called
// name at the pointer, closing any open one, and gives true in that frame. The nine-argument
// form also makes the menu act on value of the kind (context_menu_type_*) with the control's
// setter script and default, and puts the control flag, limits and step of the value (which a
// number or key control sets after a true result) back to none; the twelve-argument form gives
// a number's limits and step at once, so that a pasted number is held to them as a typed one
// is; the five-argument form keeps what the previous menu acted on but its value.
bool context_menu_area(double x, double y, double w, double h, std::string_view name);
bool context_menu_area(double x, double y, double w, double h, std::string_view name, const Value& value, int type,
                       int script, const Value& default_value);
bool context_menu_area(double x, double y, double w, double h, std::string_view name, const Value& value, int type,
                       int script, const Value& default_value, double min, double max, double snap_step);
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
// Closes every level and forgets the menu; nothing while none is open.
void context_menu_close();
