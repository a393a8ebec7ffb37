// Shapes under parts whose generated buffers a test keeps; every kept buffer is deleted when the
// test ends, and none may be left behind.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "model/geometry_fixture.h"
#include "model/update_fixture.h"

struct KeptBuffersTest : UpdateTest {
    int buffers_before = 0;
    std::vector<int> kept;

    void SetUp() override {
        UpdateTest::SetUp();
        if (vertex_format < 0) vertex_format_startup();
        buffers_before = vertex_buffer_count();
    }
    void TearDown() override {
        for (int b : kept) vbuffer_destroy(b);
        UpdateTest::TearDown();
        EXPECT_EQ(vertex_buffer_count(), buffers_before);
    }
};
