// The button menu: the small menu an options button opens below itself (the start screen's
// ways to start a new model). The options button fills its state (ListState) when clicked;
// this draws it, slides it in and out, holds the mouse while it is open, closes it on the next
// left release and destroys its list once it is gone.
#pragma once
#include <string_view>

// Opens the button menu of the catalogue list name under the options button whose box is
// (x, y, w, h), as the button does on the release over it: takes the mouse (so that release
// does not close it again), builds the list, destroying one a closing menu still holds, and
// centres the menu on the button, moved left as far as it must to stay in the window.
void button_menu_open(std::string_view name, double x, double y, double w, double h);

// One frame of the open button menu, over everything but the notifications, the tooltip, the
// context menu and the debug overlay; nothing while none is open.
void button_menu_draw();

// The narrow accent button beside a primary one that opens the button menu of the catalogue
// list name below itself (w x h at (x, y)); while that menu is open it keeps its pressed look
// and its arrow turns up.
void draw_button_options(std::string_view name, double x, double y, double w, double h);
