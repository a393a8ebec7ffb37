/*
 * Draws small vertex buffers into a 32 by 32 surface and reads single pixels back, to check how
 * the render calls handle attributes, matrices, primitive kinds and textures. The fixture opens
 * the window, puts the GPU state and matrices in a known condition and makes the surface the
 * target before a test body runs. A test then fills a buffer between vbuffer_start and
 * vbuffer_done, draws it and compares pixels. With identity matrices the place of a pixel can be
 * worked out by hand: clip (0.5, 0.5) lands on column 24, row 8.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "model/element_derived.h"
#include "model/geometry_fixture.h"
#include "model/triangles.h"
#include "model/vertex_writer.h"
#include "runtime/gpu_program.h"
#include "runtime/draw.h"
#include "runtime/gpu_state.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"
#include "util/matrices.h"

namespace {

// Colours are whole numbers with red in the lowest byte, then green, then blue.
constexpr int size = 32, red = 255, green = 255 * 256;

// Shows one attribute as the pixel colour: 0 colour, 1 wave data, 2 normal, 3 texture coordinate.
const char* attribute_vertex = R"(#version 330 core
layout(location = 0) in vec3 in_position;
layout(location = 1) in vec3 in_normal;
layout(location = 2) in vec4 in_colour;
layout(location = 3) in vec2 in_texcoord;
layout(location = 4) in vec4 in_wave;
uniform mat4 kv_world_view_projection;
uniform int show;
out vec4 v_colour;
void main() {
    if (show == 0) v_colour = in_colour;
    else if (show == 1) v_colour = vec4(in_wave.xyz, 1.0);
    else if (show == 2) v_colour = vec4(in_normal, 1.0);
    else v_colour = vec4(in_texcoord, 0.0, 1.0);
    gl_Position = kv_world_view_projection * vec4(in_position, 1.0);
}
)";
const char* attribute_fragment = R"(#version 330 core
in vec4 v_colour;
layout(location = 0) out vec4 out_colour;
void main() { out_colour = v_colour; }
)";

struct VbufferRender : GeometryTest {
    // Stays -1 if SetUp stops at a failed assertion before the surface is made; TearDown still
    // runs then.
    int surface = -1;

    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        GeometryTest::SetUp();
        // With blending, alpha test, depth and culling off, a pixel holds just what the program
        // put out, and neither the winding nor the draw order of earlier depths can hide a
        // triangle.
        gpu_set_blendenable(false);
        gpu_set_alphatestenable(false);
        gpu_set_ztestenable(false);
        gpu_set_zwriteenable(false);
        gpu_set_cullmode(cull_noculling);
        gpu_program_set(0);
        matrix_set(matrix_world, mat4_identity);
        surface = surface_create(size, size);
        ASSERT_TRUE(surface_set_target(surface));
        draw_clear_alpha(0, 1);
        // Positions are clip coordinates: +y is the top row.
        matrix_set(matrix_view, mat4_identity);
        matrix_set(matrix_projection, mat4_identity);
    }
    void TearDown() override {
        // Leaves every target still set, including one left over from a test that stopped early,
        // so the surface is no longer drawn to when it is freed.
        while (surface_reset_target()) {
        }
        surface_free(surface);
        gpu_program_set(0);
        matrix_set(matrix_world, mat4_identity);
        GeometryTest::TearDown();
    }
    int pixel(int x, int y) const { return surface_getpixel(surface, x, y); }
    // A red square half a unit wide about the origin, as a triangle list.
    int square() {
        vbuffer_start();
        // The two triangles share the diagonal from bottom left to top right. Half a unit of the
        // two units across is 8 pixels, so a square centred on column 24 covers columns 20 to 27.
        vbuffer_add_triangle(-0.25, -0.25, 0.5, 0.25, -0.25, 0.5, 0.25, 0.25, 0.5, 0, 0, 0, 0, 0, 0, red, 1);
        vbuffer_add_triangle(-0.25, -0.25, 0.5, 0.25, 0.25, 0.5, -0.25, 0.25, 0.5, 0, 0, 0, 0, 0, 0, red, 1);
        return keep(vbuffer_done());
    }
};

}  // namespace

TEST_F(VbufferRender, EveryAttributeReachesTheProgramFromItsOffset) {
    const char* log = nullptr;
    const unsigned program = gpu_program_build(attribute_vertex, attribute_fragment, &log);
    ASSERT_NE(program, 0u) << log;
    vertex_wave = 2;
    vertex_brightness = 0.5;
    vbuffer_start();
    // One oversized triangle covers the whole surface: its long edge just passes through the
    // corner (1, 1). All corners carry the same attributes, so the pixel read does not depend on
    // interpolation.
    for (const point3D& p : {point3D(-1, -1, 0.5), point3D(3, -1, 0.5), point3D(-1, 3, 0.5)})
        vertex_add(p, vec3(0.25, 0.5, 0.75), vec2(0.2, 0.8), 0x123456, 1);
    const int b = keep(vbuffer_done());
    // Finishing a buffer does not upload it; the first render does, as checked in the loop below.
    EXPECT_FALSE(vertex_buffer_uploaded(b));

    // The stored 0x123456 comes back as red 0x56, green 0x34, blue 0x12. Texture coordinate 0.2
    // gives 0.2 * 255 = 51, and the normal's x gives 0.25 / 0.935 * 255 = 68.
    struct Case {
        int show;
        int r, g, b;
    // The normal arrives as its direction: (0.25, 0.5, 0.75) made unit length.
    } cases[] = {{0, 0x56, 0x34, 0x12}, {1, 255, 255, 128}, {2, 68, 136, 205}, {3, 51, 204, 0}};
    // glUniform1i writes to the program in use, so this comes before the loop.
    gpu_program_set(program);
    const GLint show = glGetUniformLocation(program, "show");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.show);
        glUniform1i(show, c.show);
        vbuffer_render(b);
        EXPECT_TRUE(vertex_buffer_uploaded(b));
        const int got = pixel(size / 2, size / 2);
        EXPECT_NEAR(got & 255, c.r, 1);
        EXPECT_NEAR((got >> 8) & 255, c.g, 1);
        EXPECT_NEAR((got >> 16) & 255, c.b, 1);
    }
    gpu_program_set(0);
    // Done before glDeleteProgram, after which GL may give the same number to a new program.
    gpu_program_forget(program);
    glDeleteProgram(program);
}

TEST_F(VbufferRender, PlacedDrawsRestoreTheWorldMatrixAndMatrixDrawsResetIt) {
    const int b = square();
    const mat4 before = matrix_create(point3D(-0.5, -0.5, 0), vec3(0), vec3(1));
    matrix_set(matrix_world, before);

    // The position replaces the world matrix for this draw. Combined with the (-0.5, -0.5) already
    // there, it would put the square at the centre, which is why pixel (16, 16) must stay 0.
    vbuffer_render(b, point3D(0.5, 0.5, 0));  // top right
    EXPECT_EQ(matrix_get(matrix_world), before);
    vbuffer_render(b);  // under the world matrix as it is: bottom left
    EXPECT_EQ(matrix_get(matrix_world), before);
    vbuffer_render(noone, point3D(9, 9, 9));
    EXPECT_EQ(matrix_get(matrix_world), before);
    vbuffer_render_matrix(b, matrix_create(point3D(0.5, -0.5, 0), vec3(0), vec3(1)));  // bottom right
    EXPECT_EQ(matrix_get(matrix_world), mat4_identity);

    EXPECT_EQ(pixel(24, 8), red);
    EXPECT_EQ(pixel(8, 24), red);
    EXPECT_EQ(pixel(24, 24), red);
    EXPECT_EQ(pixel(8, 8), 0);
    EXPECT_EQ(pixel(16, 16), 0);
}

TEST_F(VbufferRender, ALineListDrawsLines) {
    vbuffer_start();
    // Follows the three opening vertices of the buffer, making four. A line list takes vertices in
    // pairs, so the next pair is then the two ends of the line.
    vertex_add(point3D(0), vec3(0), vec2(0), 0, 1);  // the lines start at an even vertex
    // Works out to 1 - 33 / 32 = -0.03125, just below the middle of the surface.
    const double row = 1 - 2 * (16 + 0.5) / size;  // through the middle of pixel row 16
    vbuffer_add_line(point3D(-1, row, 0.5), point3D(1, row, 0.5), green);
    const int b = keep(vbuffer_done());

    vbuffer_render(b, point3D(0), vec3(0), vec3(1), pr_linelist);
    for (int x : {2, 10, 20, 29}) EXPECT_EQ(pixel(x, 16), green) << x;
    EXPECT_EQ(pixel(10, 12), 0);
    EXPECT_EQ(pixel(10, 20), 0);
}

TEST_F(VbufferRender, ATextureArgumentIsSampledByTheDefaultProgramAndMinusOneBindsNone) {
    const int image = surface_create(1, 1);
    ASSERT_TRUE(surface_set_target(image));
    draw_clear_alpha(green, 1);
    // Drawing goes back to the fixture's surface, the one that pixel reads.
    surface_reset_target();
    // Set again after the change of target, as SetUp does, so the positions below are clip
    // coordinates.
    matrix_set(matrix_view, mat4_identity);
    matrix_set(matrix_projection, mat4_identity);
    vbuffer_start();
    for (const point3D& p : {point3D(-1, -1, 0.5), point3D(3, -1, 0.5), point3D(-1, 3, 0.5)})
        vertex_add(p, vec3(0), vec2(0.5, 0.5), 0xFFFF00, 1);  // cyan
    const int b = keep(vbuffer_done());

    vertex_submit(b, pr_trianglelist, int(surface_get_texture(image)));
    EXPECT_EQ(pixel(4, 4), green);  // cyan times green
    texture_set_stage(0, 0);
    vertex_submit(b, pr_trianglelist, -1);
    EXPECT_EQ(pixel(4, 4), 0xFFFF00);
    vertex_submit(b, 99, -1);  // an unknown primitive draws nothing
    surface_free(image);
}
