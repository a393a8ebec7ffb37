// The vertex buffer of a 3D plane: a relief of its texture region, one box per opaque pixel.
#pragma once
#include <cstdint>
#include <vector>

#include "model/element_record.h"

// The alpha of every pixel of a texture region, 0 to 1: columns from the region's left edge,
// rows from its top edge.
struct AlphaArray {
    int columns = 0;  // W
    int rows = 0;     // H
    std::vector<double> values;  // column after column, rows rows each

    AlphaArray() = default;
    AlphaArray(int columns, int rows)
        : columns(columns), rows(rows), values(std::size_t(columns) * std::size_t(rows), 0.0) {}
    double& at(int column, int row) { return values[std::size_t(column) * std::size_t(rows) + std::size_t(row)]; }
    double at(int column, int row) const {
        return values[std::size_t(column) * std::size_t(rows) + std::size_t(row)];
    }
};

// Builds a box one pixel wide and high and one unit deep for every pixel of alpha 1, leaving
// out the faces between two boxes and the hidden y faces, textured pixel by pixel from the
// region at the shape's UV position, in shape space (its own rotation, or its part's bend at
// angle sampled at every pixel boundary, built in; not its position). Returns the frozen
// buffer, which the caller owns, or noone when there is no alpha array. The writer state
// carries the shape's brightness and wind while its triangles are written and is back at its
// start-up values afterwards.
int model_shape_generate_plane_3d(const ModelElement& shape, const vec3& angle, const AlphaArray* alpha);
// The faces, of two triangles each, that model_shape_generate_plane_3d builds for the alpha array
// with the front and back faces shown or hidden: what its buffer will hold, counted without it.
std::int64_t plane_3d_face_count(const AlphaArray& alpha, bool hide_front, bool hide_back);
