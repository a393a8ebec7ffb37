// Tabs and categories: the row-height operations and tab_next, through which every tab header,
// category body and the start screen place their controls row after row.
#pragma once
#include <string>

#include "runtime/records.h"

// The Create handler of obj_tab: every field at its start value.
void tab_event_create(Record& r);
// A new tab with its own scrollbar, in the panel panel_map holds under location (noone: none).
// A tab made shown is appended to its panel and selected; a location that names no panel
// leaves it hidden, and logs the location. Its id, or noone when no record can be made.
int new_tab(const Value& location, bool show, int header_script = noone);
// A new category at the end of the tab's; its id, or noone.
int tab_add_category(int tab, const std::string& name, int script, bool show);
// Puts a hidden tab back at the end of its panel's strip, selected; a shown tab, or one without
// a panel, stays as it is.
void tab_show(int tab);
// Takes a shown tab out of its panel, which it keeps for the next tab_show, and drops a tab drag
// in progress; a hidden tab stays as it is.
void tab_close(int tab);

// The height of the next control row.
void tab_control(double h);
// The heights of the widgets' rows: 28 for a check box, switch, colour button or key control,
// 48 for a meter, 56 for toggle buttons, 48 for a menu button, or 20 + h for one h high.
void tab_control_checkbox();
void tab_control_meter();
void tab_control_switch();
void tab_control_color();
void tab_control_togglebutton();
void tab_control_keycontrol();
void tab_control_menu();
void tab_control_menu(double h);

// The layout protocol. The panel code draws a tab's content in this order, and every header and
// body relies on it:
// 1. It sets the content area (content_*), then dx = content_x + 12, dy = content_y + 14,
//    dw = content_width - 24, dh = content_height and tab = content_tab.
// 2. It narrows dw by 12 x the tab's scrollbar_margin and moves dy up by the scroll offset; it
//    copies the cursor into dx_start, dy_start, dw_start, dh_start and rounds dw up.
// 3. It runs the header script from there.
// 4. For each enabled category: tab_control(24), the title row at dy with the collapse button,
//    tab_next() (32 pixels); the body script when the category is expanded; after every
//    category but the last, 20 pixels and a divider 13 pixels above the new dy.
// 5. The content height is the largest dy - dy_start reached after the header and each
//    category.
// A header or body, for each row: first the row height (tab_control or one of its family), then
// the row's widgets at (dx, dy) within dw, then tab_next. Widgets beside a row centre on
// tab_control_h. On return dy is the top of the next free row, and dx and dw are as on entry.
//
// Ends a control row: dx and dw back at their start values once a collapse button has moved
// them, then dy past the row and a gap of 8 x factor.
void tab_next(double factor = 1);
