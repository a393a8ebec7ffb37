// The list row: every row of every list (menus, context menu levels, the main menu, the texture
// list) is laid out, hit-tested, drawn and run by this one call a frame.
#pragma once

// Draws the row item in the rectangle (x, y, w, h): thumbnail, action buttons and icon at the
// left, then the text; action buttons, icon and caption at the right. highlight shows it as the
// current row; inset is kept free at both ends. A row wholly outside the content area, or whose
// list waits to be made again, does nothing at all. A left release over the row runs its script
// with its value (without one for noone); one over an action button runs that button's script
// instead. Sets the row's hover, draw_x and draw_y, and listitem_value; never takes the mouse
// or the release from the caller.
void draw_list_item(int item, double x, double y, double w, double h, bool highlight = false, double inset = 12);
