// What the manipulators draw with: world points projected into view pixels and drawn doubled on
// the view's overlay (twice the view's size), as a thick line, single triangles, an arrowhead
// (the cone) and a cube; and the frames the manipulators stand in.
#pragma once
#include "model/element_record.h"
#include "runtime/maths.h"
#include "util/vectors.h"

// The point through view_proj_matrix onto the content area (view pixels); sets
// point3D_project_error when it lies behind the camera.
point2D view_shape_project(const point3D& point);
// Whether the last projection lay behind the camera.
bool view_shape_behind();
// A line 7 overlay pixels wide between two view points, culling off while it draws.
void view_shape_line_draw(const point2D& a, const point2D& b);
// Three vertices in the draw colour and alpha into the primitive the caller has begun.
void view_shape_triangle_draw(const point2D& a, const point2D& b, const point2D& c);
// A four-sided open pyramid: its tip half the radius ahead of position along the turned +z, its
// base corners the radius off that axis 1.5 radius behind; position in frame coordinates.
// Nothing without its tip; stops at the first base corner behind the camera.
void view_shape_cone_draw(const mat4& frame, const point3D& position, const vec3& rotation, double radius);
// A cube of half edge size about position (frame coordinates); nothing when a corner is behind
// the camera.
void view_shape_cube_draw(const mat4& frame, const point3D& position, double size);

// The frame of the move, rotate and scale handles: the element's parent frame moved to its
// position (a part's matrix_edit, a shape's matrix_parent), free of scale.
mat4 view_edit_frame(const ModelElement& el);
// The frame of the pivot handles: the shape's offset corner turned by its rotation and carried
// by its own matrix and its part's frame, free of scale unless unscaled.
mat4 view_pivot_frame(const ModelElement& shape, bool unscaled = true);
