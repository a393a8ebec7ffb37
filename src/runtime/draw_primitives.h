// 2-D drawing through the current program (the runtime's default one unless a program is set):
// primitives built vertex by vertex, lines, circles, surfaces and single points, all gathered in
// the 2-D batch (draw_batch.h). Positions are in the units of the applied camera (pixels of the
// target under the 2-D mapping); the world matrix applies.
//
// Lines and points are one pixel in those units: a line joins the pixels its ends lie in, from
// pixel centre to pixel centre (so a line from (0, 5) to (10, 5) covers row 5, and the lines of
// a strip through the corners of a rectangle cover its one-pixel border); a line leaves out the
// pixel of its end, which the next line of a strip starts with. Culling never takes lines or
// points; triangles keep the winding their vertices give them.
#pragma once

constexpr int pr_pointlist = 1, pr_linelist = 2, pr_linestrip = 3, pr_trianglelist = 4, pr_trianglestrip = 5,
              pr_trianglefan = 6;

// Starts a primitive of the kind; an unknown kind draws nothing at its end.
void draw_primitive_begin(int kind);
// Vertices in the draw colour and alpha, or in their own; texture coordinates are for the
// program's stage 0 image (the default program draws untextured primitives). Programs see
// normal (0, 0, 0) and wave data 0 for them.
void draw_vertex_colour(double x, double y, int colour, double alpha);
void draw_vertex_texture(double x, double y, double u, double v);
void draw_vertex_texture_colour(double x, double y, double u, double v, int colour, double alpha);
inline void draw_vertex_color(double x, double y, int colour, double alpha) { draw_vertex_colour(x, y, colour, alpha); }
inline void draw_vertex_texture_color(double x, double y, double u, double v, int colour, double alpha) {
    draw_vertex_texture_colour(x, y, u, v, colour, alpha);
}
// Adds the vertices given since the begin to the batch.
void draw_primitive_end();

// A one-pixel line in the draw colour and alpha.
void draw_line(double x1, double y1, double x2, double y2);
// The rectangle between two corners given in either order, filled or as its one-pixel border,
// in the draw colour and alpha.
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
// A line width units wide: a quad from point to point in the draw colour and alpha, which
// culling takes like any triangles.
void draw_line_width(double x1, double y1, double x2, double y2, double width);
// Circles are drawn with this many segments: a multiple of 4 from 4 to 64 (24 at start).
void draw_set_circle_precision(int precision);
int draw_get_circle_precision();
// A filled circle (a fan around the centre) or its one-pixel outline, in the draw colour and alpha.
void draw_circle(double x, double y, double radius, bool outline);

// The surface's image at (x, y), white at the draw alpha. Nothing for a surface that does not
// exist.
void draw_surface(int surface, double x, double y);
// Scaled, turned counter-clockwise by rot degrees about (x, y), tinted by the colour (-1 is
// white) at the alpha. At scale 1 and whole positions every texel lands on one pixel.
void draw_surface_ext(int surface, double x, double y, double xscale, double yscale, double rot, int colour,
                      double alpha);
// One pixel at (x, y) in the colour and the draw alpha.
void draw_point_colour(double x, double y, int colour);
inline void draw_point_color(double x, double y, int colour) { draw_point_colour(x, y, colour); }

// A primitive being built is dropped with the GL context.
void draw_primitives_context_closing();
