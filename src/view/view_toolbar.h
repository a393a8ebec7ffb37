// The view's two floating bars: the tool set and the snap settings.
#pragma once

// Each draws and runs its bar in the box (window pixels), in the modelling mode only. They are
// still to come: for now they draw nothing and leave content_mouseon alone.
void view_toolbar_draw(double x, double y, double width, double height);
void view_toolbar_snap_draw(double x, double y, double width, double height);
