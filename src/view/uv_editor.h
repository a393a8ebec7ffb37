// The UV editor, shown below the 3D view in the modelling mode.
#pragma once

// Draws and runs the UV editor in the box (window pixels); its top edge is the divider to the
// view. Still to come: for now it draws nothing and leaves content_mouseon alone.
void uv_editor_draw(double x, double y, double width, double height);
