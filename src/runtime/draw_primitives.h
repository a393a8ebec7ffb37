// 2-D drawing through the current program (the runtime's default one unless a program is set):
// primitives built vertex by vertex, surfaces and single points. Positions are in the units of
// the applied camera (pixels of the target under the 2-D mapping); the world matrix applies.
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
// Draws the vertices given since the begin, in one draw.
void draw_primitive_end();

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

// The GL objects of the 2-D drawing go with the GL context.
void draw_primitives_context_closing();
