// 2-D drawing helpers of the widgets: boxes and a blank quad for full-screen shaders.
#pragma once

// The rectangle from (x, y) to (x + w, y + h): filled as a triangle fan, or with outline its
// edges as a line strip. In the draw colour and alpha, or in the colour at the draw alpha times
// the alpha; nothing when that alpha is 0. The draw colour and alpha stay as they are.
void draw_box(double x, double y, double w, double h, bool outline);
void draw_box(double x, double y, double w, double h, bool outline, int colour, double alpha);
// One triangle strip over the rectangle with texture coordinates (0, 0) to (1, 1), in the draw
// colour and alpha, through whatever program is set: runs a shader over a surface.
void draw_blank(double x, double y, double w, double h);
