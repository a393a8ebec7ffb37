// Tabs and categories: the row-height operations and tab_next, through which every tab header,
// category body and the start screen place their controls row after row.
#pragma once

// The height of the next control row.
void tab_control(double h);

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
