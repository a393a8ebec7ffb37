#include <gtest/gtest.h>

#include "runtime/vertex_buffers.h"

TEST(VertexBuffers, IdsAreNeverReusedAndTheLiveCountFollows) {
    const int before = vertex_buffer_count();
    int a = vertex_create_buffer(), b = vertex_create_buffer();
    EXPECT_NE(a, b);
    EXPECT_EQ(vertex_buffer_count(), before + 2);
    vertex_delete_buffer(a);
    vertex_delete_buffer(a);  // twice, and unknown ids, are ignored
    vertex_delete_buffer(-1);
    EXPECT_FALSE(vertex_buffer_exists(a));
    EXPECT_TRUE(vertex_buffer_exists(b));
    EXPECT_EQ(vertex_buffer_count(), before + 1);
    int c = vertex_create_buffer();
    EXPECT_NE(c, a);
    vertex_delete_buffer(b);
    vertex_delete_buffer(c);
    EXPECT_EQ(vertex_buffer_count(), before);
}
