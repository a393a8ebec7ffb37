// Helpers for the tests of the derived part and shape values.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "model/model_fixture.h"
#include "model/part_update.h"

struct UpdateTest : ModelTest {
    void walk() { el_update_part(root()); }
    ModelElement& plane(int parent) { return make(el_type_plane, parent); }
    ModelElement& plane_3d(int parent) {
        ModelElement& el = make(el_type_plane_3d, parent);
        el.value[EXTRUDE] = 1;  // as the creation action sets it
        return el;
    }
    static void set(ModelElement& el, std::initializer_list<std::pair<int, double>> values) {
        for (auto [id, v] : values) el.value[std::size_t(id)] = v;
    }
};

// Matrices and the points taken from them are worked in single precision.
inline void expect_near3(const reals<3>& got, double x, double y, double z, double tolerance = 1e-4) {
    EXPECT_NEAR(got[0], x, tolerance);
    EXPECT_NEAR(got[1], y, tolerance);
    EXPECT_NEAR(got[2], z, tolerance);
}
