// The 2-D drawing helpers every widget, panel, menu, popup and overlay draws with: rectangles
// (filled, outlined, framed), bevels and hover frames, gradients, lines, circles, data images,
// drop shadows and a blank quad for full-screen shaders. They lie on the renderer's floor, whose
// full-surface passes draw with them, as do the view and the interface.
//
// Positions are pixels of the current target, (x, y) a rectangle's top-left corner. A given
// alpha is multiplied by the draw alpha (so a fading popup fades all it draws), except in
// draw_dropshadow. None leaves the draw colour or alpha changed; draw_circle_ext leaves the
// circle precision at 64.
#pragma once

// The rectangle from (x, y) to (x + w, y + h): filled as a triangle fan, or with outline its
// edges as a line strip. In the draw colour and alpha, or in the colour at the draw alpha times
// the alpha; nothing when that alpha is 0.
void draw_box(double x, double y, double w, double h, bool outline);
void draw_box(double x, double y, double w, double h, bool outline, int colour, double alpha);
// Four 3-pixel bands inside the rectangle: white on the left and top, black on the right and
// bottom; stronger light and weaker shade when strong.
void draw_box_bevel(double x, double y, double w, double h, double alpha, bool strong = false);
// A 2-pixel frame just outside the rectangle in the hover colour, at its alpha times amount.
void draw_box_hover(double x, double y, double w, double h, double amount);
// A frame of the thickness around the rectangle, or with inside along its inner edge; in the
// draw colour and alpha, or in the colour at the draw alpha times the alpha. Each of its four
// boxes is drawn through draw_box, which multiplies by the draw alpha once more.
void draw_outline(double x, double y, double w, double h, double thickness);
void draw_outline(double x, double y, double w, double h, double thickness, int colour, double alpha,
                  bool inside = false);
// A filled or outlined circle at circle precision 64, in the draw colour and alpha or in the
// colour at the draw alpha times the alpha.
void draw_circle_ext(double x, double y, double radius, bool outline);
void draw_circle_ext(double x, double y, double radius, bool outline, int colour, double alpha);
// A one-pixel line in the colour at the draw alpha times the alpha.
void draw_line_ext(double x1, double y1, double x2, double y2, int colour, double alpha);
// A horizontal divider w pixels long in the border colour.
void draw_divide(double x, double y, double w);
// A rectangle of one colour whose corners have their own alphas (times the draw alpha),
// clockwise from the top left, blended across it.
void draw_gradient(double x, double y, double w, double h, int colour, double alpha_top_left, double alpha_top_right,
                   double alpha_bottom_right, double alpha_bottom_left);
// A frame of a data image (runtime/data_images.h) with its origin at (x, y): untinted at the
// draw alpha, scaled, tinted by the colour at the draw alpha times the alpha, and turned
// counter-clockwise by angle degrees. The icons of the icon strip (image_icons) are centred on
// their origin.
void draw_image(int image, double frame, double x, double y);
void draw_image(int image, double frame, double x, double y, double xscale, double yscale);
void draw_image(int image, double frame, double x, double y, double xscale, double yscale, int colour, double alpha);
void draw_image(int image, double frame, double x, double y, double xscale, double yscale, int colour, double alpha,
                double angle);
// The soft shadow of a box, from 16 pixels outside it to 11 inside, tinted by the colour at the
// alpha as given (the draw alpha is not applied). The middle of the box is left for the box.
void draw_dropshadow(double x, double y, double w, double h, int colour, double alpha);
// One triangle strip over the rectangle with texture coordinates (0, 0) to (1, 1), in the draw
// colour and alpha, through whatever program is set: runs a shader over a surface.
void draw_blank(double x, double y, double w, double h);
