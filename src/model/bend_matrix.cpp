#include "model/bend_matrix.h"

#include <algorithm>

#include "model/element_values.h"
#include "util/matrices.h"

int bend_part_axis(int bend_part) {
    switch (bend_part) {
        case bend_part_right:
        case bend_part_left: return 0;
        case bend_part_front:
        case bend_part_back: return 1;
        case bend_part_upper:
        case bend_part_lower: return 2;
        default: return -1;
    }
}

mat4 model_part_get_bend_matrix(const PartDerived& part, const vec3& angle, const point3D& position,
                                const vec3& scale) {
    vec3 turn;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!part.bend_axis[i]) continue;
        // A range whose minimum lies above its maximum gives the maximum.
        double a = std::min(std::max(angle[i], part.bend_direction_min[i]), part.bend_direction_max[i]);
        turn[i] = part.bend_invert[i] ? -a : a;
    }
    point3D pivot = position;
    if (int axis = bend_part_axis(part.bend_part); axis >= 0) pivot[std::size_t(axis)] = part.bend_offset;
    return matrix_create(pivot, turn, scale);
}
