/*
 * Inverts 4x4 matrices, strips rotation or scale from them, reads their position and resets the
 * world matrix. Elements 0 to 2, 4 to 6 and 8 to 10 are treated as the three axes and 12 to 14 as
 * the position. The two removal functions edit the matrix in place and share axis_lengths, while
 * matrix_inverse returns a new one.
 */
#include "util/matrices.h"

// Fills inv with the transposed cofactors of m, then divides them by the determinant. The work
// goes into a separate matrix because each entry needs the original elements of m.
mat4 matrix_inverse(const mat4& m) {
    mat4 inv;
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
             m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
             m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
             m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
              m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
             m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
             m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
             m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
              m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] +
             m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] +
             m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] -
              m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] +
              m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

    // The determinant reuses cofactors already in inv, so it must be taken before they are scaled.
    // For a diagonal of 2, 4, 5, 1, inv[0] is 20 and det is 40, which makes inv[0] 0.5. The matrix
    // must be invertible, since a determinant of 0 has no finite reciprocal.
    double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    double reciprocal = 1 / det;
    for (double& e : inv) e *= reciprocal;
    return inv;
}

namespace {

struct AxisLengths {
    double x, y, z;
};

// Taken before any element changes.
AxisLengths axis_lengths(const mat4& m) {
    return {std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]),
            std::sqrt(m[4] * m[4] + m[5] * m[5] + m[6] * m[6]),
            std::sqrt(m[8] * m[8] + m[9] * m[9] + m[10] * m[10])};
}

}  // namespace

// Each axis is replaced by its length on the diagonal: an x axis of (0, 3, 0) becomes (3, 0, 0).
// Lengths are never negative, so a mirrored axis comes out positive. The position is kept.
void matrix_remove_rotation(mat4& m) {
    AxisLengths s = axis_lengths(m);
    m[0] = s.x;
    m[5] = s.y;
    m[10] = s.z;
    m[1] = m[2] = m[4] = m[6] = m[8] = m[9] = 0;
}

void matrix_remove_scale(mat4& m) {
    AxisLengths s = axis_lengths(m);
    // One axis of zero length makes the product 0, and the whole matrix is then left as it was,
    // the other axes included.
    if (!real_greater(s.x * s.y * s.z, 0)) return;  // also keeps us from dividing by a zero length
    // Dividing an axis by its length keeps its direction: (0, 3, 4) has length 5 and becomes (0,
    // 0.6, 0.8). Elements 12 to 14 are not touched, so the position keeps its size.
    for (int i = 0; i < 3; i++) {
        m[i] /= s.x;
        m[4 + i] /= s.y;
        m[8 + i] /= s.z;
    }
}

// Zero translation, zero rotation and a scale of 1 make the identity, so a world transform set
// earlier stops applying.
void matrix_world_reset() { matrix_set(matrix_world, matrix_build(0, 0, 0, 0, 0, 0, 1, 1, 1)); }

point3D matrix_position(const mat4& m) { return {m[12], m[13], m[14]}; }
