// The view's two floating bars: the tool set (add buttons and the manipulator tools) and the
// snap bar (snapping on or off and the snap size). Each draws and runs its bar in one call a
// frame, in the modelling mode only, fading in while the pointer is near.
#pragma once

// The tool set in the box (window pixels): vertical unless wider than tall, its tooltips then
// opening to its right. Sets content_mouseon for the box; in the preview mode it does nothing.
void view_toolbar_draw(double x, double y, double width, double height);
// The snap bar in the box, lit whenever snapping is on; likewise.
void view_toolbar_snap_draw(double x, double y, double width, double height);

// What an add button runs with the kind of element to add: the "action_element_create" script.
// Tests put their own function here and the old one back afterwards.
extern void (*view_toolbar_element_create)(int kind);
