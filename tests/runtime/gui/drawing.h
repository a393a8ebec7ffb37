// What the drawing tests of the runtime draw with: a box of one colour through the 2-D
// primitives, and a picture drawn into a surface of its own and read back.
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "runtime/draw_primitives.h"
#include "runtime/images.h"
#include "runtime/surfaces.h"

inline void box(double x, double y, double w, double h, int colour, double alpha = 1) {
    draw_primitive_begin(pr_trianglestrip);
    draw_vertex_colour(x, y, colour, alpha);
    draw_vertex_colour(x + w, y, colour, alpha);
    draw_vertex_colour(x, y + h, colour, alpha);
    draw_vertex_colour(x + w, y + h, colour, alpha);
    draw_primitive_end();
}

// What draw draws into a new surface of that size (its clear included), the surface freed.
inline Image drawn_picture(int width, int height, const std::function<void()>& draw) {
    const int s = surface_create(width, height);
    EXPECT_TRUE(surface_set_target(s));
    draw();
    surface_reset_target();
    Image image;
    EXPECT_TRUE(surface_read(s, image));
    surface_free(s);
    return image;
}
