/*
 * Draws into off-screen surfaces and reads the pixels back, to pin down the camera conventions,
 * which winding is culled, and how the shared work targets are created and freed. A drawing test
 * makes a surface the target, sets a projection, draws, takes the target off and then compares
 * pixels. Flat shapes go through the runtime's draw primitives, while points and solids are built
 * as vertex lists and sent with raw GL calls. The projection, world matrix, cameras and work
 * targets are globals, so the fixture puts a known state in place before a test and frees the
 * targets after it.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "render/render.h"
#include "render/render_frame.h"
#include "render/render_targets.h"
#include "runtime/buffers.h"
#include "runtime/draw.h"
#include "runtime/draw_primitives.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/maths.h"
#include "runtime/surfaces.h"
#include "runtime/views.h"
#include "runtime/window.h"
#include "util/projection.h"
#include "view/camera.h"

namespace {

// Colours are packed with red in the low byte, then green, then blue, so 255 is pure red and
// 0xRRGGBB notation reads the other way round.
constexpr int red = 255, green = 255 * 256, blue = 255 * 65536;
constexpr double pi = 3.14159265358979323846;

// A vertex as the shared vertex format lays it out (40 bytes), drawn the way vertex buffers are
// submitted: the runtime readies the program, the caller binds its own vertex array.
struct Vertex {
    float x, y, z, nx, ny, nz;
    std::uint8_t colour[4];
    float u, v;
    std::uint8_t wave[4];
};
// The stride of 40 and the offsets 12, 24, 28 and 36 are written as plain numbers in submit, so
// padding or a new field would make GL read the wrong bytes. The sum is 12 + 12 + 4 + 8 + 4 = 40.
static_assert(sizeof(Vertex) == 40);

// Unpacks the colour from the low byte up and fixes alpha at 255. Normal, texture coordinate and
// wave stay zero, so all the corners of a shape sample the same texel.
Vertex vertex(double x, double y, double z, int colour) {
    return {float(x), float(y), float(z), 0, 0, 0,
            {std::uint8_t(colour & 255), std::uint8_t((colour >> 8) & 255), std::uint8_t((colour >> 16) & 255), 255},
            0, 0, {0, 0, 0, 0}};
}

void submit(const std::vector<Vertex>& vertices, GLenum kind) {
    // Made on the first call and kept for the whole process, so later tests rely on the same GL
    // context still being alive.
    static GLuint array = 0, buffer = 0;
    // A failed ASSERT returns from submit alone. The calling test goes on and then fails on its
    // pixels as well.
    ASSERT_TRUE(gpu_draw_prepare());
    if (!array) {
        glGenVertexArrays(1, &array);
        glGenBuffers(1, &buffer);
        glBindVertexArray(array);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glEnableVertexAttribArray(gpu_attribute_position);
        glVertexAttribPointer(gpu_attribute_position, 3, GL_FLOAT, GL_FALSE, 40, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(gpu_attribute_normal);
        glVertexAttribPointer(gpu_attribute_normal, 3, GL_FLOAT, GL_FALSE, 40, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(gpu_attribute_colour);
        // GL_TRUE scales the bytes to 0..1, so 255 arrives in the program as 1.0.
        glVertexAttribPointer(gpu_attribute_colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, 40, reinterpret_cast<void*>(24));
        glEnableVertexAttribArray(gpu_attribute_texcoord);
        glVertexAttribPointer(gpu_attribute_texcoord, 2, GL_FLOAT, GL_FALSE, 40, reinterpret_cast<void*>(28));
        glEnableVertexAttribArray(gpu_attribute_texcoord2);
        glVertexAttribPointer(gpu_attribute_texcoord2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 40, reinterpret_cast<void*>(36));
    }
    // Other drawing may have bound its own vertex array since the last call. The attribute
    // pointers remember the buffer, so refilling its storage below keeps them valid.
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(kind, 0, GLsizei(vertices.size()));
}

// The cube of the primitive buffers: each face's right-hand normal points outward (inverted:
// inward), one colour a face.
std::vector<Vertex> cube(double s, bool invert, const int colours[6]) {
    struct Face {
        double n[3], u[3], v[3];  // u x v = n
    } faces[] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                 {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                 {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    std::vector<Vertex> out;
    for (int f = 0; f < 6; f++) {
        const Face& face = faces[f];
        // Steps from the face centre along its two axes. For the +x face with s = 10, a = 1 and b
        // = -1 the corner is (10, 10, -10).
        auto corner = [&](double a, double b) {
            return vertex(s * (face.n[0] + a * face.u[0] + b * face.v[0]), s * (face.n[1] + a * face.u[1] + b * face.v[1]),
                          s * (face.n[2] + a * face.u[2] + b * face.v[2]), colours[f]);
        };
        Vertex c00 = corner(-1, -1), c10 = corner(1, -1), c11 = corner(1, 1), c01 = corner(-1, 1);
        // Swapping the first two corners of both triangles reverses their winding and leaves the
        // covered area the same.
        if (invert) out.insert(out.end(), {c10, c00, c11, c11, c00, c01});
        else out.insert(out.end(), {c00, c10, c11, c00, c11, c01});
    }
    return out;
}

// The sky sphere of the primitive buffers: detail columns, detail - 2 rows, poles at -z and +z.
std::vector<Vertex> sphere(double radius, int detail, bool invert, int colour) {
    auto at = [&](double a, double b) {
        // For example a = 0.25 and b = 0.5 give (radius, 0, 0), a point on the equator.
        return vertex(radius * std::sin(2 * pi * a) * std::sin(pi * b), radius * -std::cos(2 * pi * a) * std::sin(pi * b),
                      radius * -std::cos(pi * b), colour);
    };
    std::vector<Vertex> out;
    for (int i = 0; i < detail; i++) {
        for (int j = 0; j < detail - 2; j++) {
            double a0 = double(i) / detail, a1 = double(i + 1) / detail;
            double b0 = double(j) / (detail - 2), b1 = double(j + 1) / (detail - 2);
            Vertex k1 = at(a0, b0), k2 = at(a0, b1), k3 = at(a1, b0), k4 = at(a1, b1);
            // In the first row k1 and k3 are both the lower pole, so this triangle would have no
            // area.
            if (j > 0) {
                if (invert) out.insert(out.end(), {k3, k1, k4});
                else out.insert(out.end(), {k1, k3, k4});
            }
            // In the last row k2 and k4 meet at the upper pole, so the other triangle is the empty
            // one.
            if (j < detail - 3) {
                if (invert) out.insert(out.end(), {k4, k1, k2});
                else out.insert(out.end(), {k1, k4, k2});
            }
        }
    }
    return out;
}

struct RenderFrame : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        // The cameras are globals that outlast a test, so they are created once and not again for
        // each test.
        if (cam_render < 0) {
            cam_window = camera_create();
            cam_render = camera_create();
        }
        render_startup();
        gpu_program_set(0);
        // The world matrix is global state, and one left by an earlier test would shift everything
        // drawn here.
        matrix_set(matrix_world, matrix_build(0, 0, 0, 0, 0, 0, 1, 1, 1));
        draw_set_colour(c_white);
        draw_set_alpha(1);
    }
    void TearDown() override {
        // Takes off all targets still set, since a failed ASSERT can leave a test before its own
        // reset.
        while (surface_reset_target()) {
        }
        render_free();
    }
    // A new surface cleared to black, made the target.
    static int target(int width, int height) {
        // The caller must take the target off again and free the surface. The check is an EXPECT
        // because ASSERT cannot be used in a function that returns a value.
        int s = surface_create(width, height);
        EXPECT_TRUE(surface_set_target(s));
        draw_clear(0);
        return s;
    }
    // The default camera's eye and focus, looking at a view of width x height.
    static void default_view(double width, double height) {
        // 100 * cos(45°) is about 70.7 on both x and y, which puts the eye 100 units from the
        // focus and level with it.
        render_set_projection(point3D(100 * std::cos(pi / 4), 100 * std::cos(pi / 4), 16), point3D(0, 0, 16),
                              vec3(0, 0, 1), 45, width / height, 1, 3000);
        // The product, view first and then projection, is what point3D_project is given to predict
        // where a mark lands.
        view_proj_matrix = matrix_multiply(matrix_get(matrix_view), matrix_get(matrix_projection));
    }
};

// The strip runs top left, top right, bottom left, bottom right, which is clockwise on a surface
// whose y grows downward. A negative w or h would turn the winding round.
void box(double x, double y, double w, double h, int colour) {
    draw_primitive_begin(pr_trianglestrip);
    draw_vertex_colour(x, y, colour, 1);
    draw_vertex_colour(x + w, y, colour, 1);
    draw_vertex_colour(x, y + h, colour, 1);
    draw_vertex_colour(x + w, y + h, colour, 1);
    draw_primitive_end();
}

}  // namespace

TEST_F(RenderFrame, TheOrthographicCameraPutsTheOriginOnTheTopLeftPixel) {
    int s = target(64, 48);
    render_set_projection_ortho(0, 0, 64, 48, 0);
    box(0, 0, 1, 1, red);
    // A clockwise quad is drawn under culling; its reverse is not.
    box(10, 10, 4, 4, green);
    draw_primitive_begin(pr_trianglestrip);
    // Goes down before it goes right, so the same kind of strip comes out anticlockwise.
    const double reversed[4][2] = {{20, 10}, {20, 14}, {24, 10}, {24, 14}};
    for (const auto& p : reversed) draw_vertex_colour(p[0], p[1], blue, 1);
    draw_primitive_end();
    surface_reset_target();

    // A marker of a single pixel, with both neighbours black, would reveal a shift of one pixel or
    // a flip on either axis.
    EXPECT_EQ(surface_getpixel(s, 0, 0), red);
    EXPECT_EQ(surface_getpixel(s, 1, 0), 0);
    EXPECT_EQ(surface_getpixel(s, 0, 1), 0);
    EXPECT_EQ(surface_getpixel(s, 12, 12), green);
    EXPECT_EQ(surface_getpixel(s, 22, 12), 0);
    int buffer = buffer_create(64 * 48 * 4, buffer_fixed, 1);
    ASSERT_TRUE(buffer_get_surface(buffer, s, 0, 0, 0));
    // Four bytes a pixel from the top row: byte 0 is the red of pixel (0, 0) and byte 4 the red of
    // pixel (1, 0).
    const std::uint8_t* bytes = buffer_bytes(buffer)->data();
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[4], 0);
    buffer_delete(buffer);

    // Drawn into another surface the marker stays top left.
    int other = target(64, 48);
    render_set_projection_ortho(0, 0, 64, 48, 0);
    draw_surface(s, 5, 7);
    surface_reset_target();
    EXPECT_EQ(surface_getpixel(other, 5, 7), red);
    // 54 - 48 is 6, the row just above the marker. A copy flipped top to bottom would put it at 7
    // + 47 = 54, below the surface.
    EXPECT_EQ(surface_getpixel(other, 5, 54 - 48), 0);
    surface_free(s);
    surface_free(other);
}

TEST_F(RenderFrame, PerspectiveMarksLandWherePointProjectionPutsThem) {
    const int w = 128, h = 96;
    int s = target(w, h);
    default_view(w, h);
    struct Mark {
        point3D at;
        int colour;
    } marks[] = {{point3D(50, 0, 16), red}, {point3D(0, 50, 16), green}, {point3D(0, 0, 40), blue}};
    std::vector<Vertex> points;
    for (const Mark& m : marks) points.push_back(vertex(m.at[0], m.at[1], m.at[2], m.colour));
    submit(points, GL_POINTS);
    surface_reset_target();

    // A mark that is never found keeps (-1, -1), off the surface, and fails the comparison.
    std::vector<point2D> found(3, point2D(-1, -1));
    // Pixel centres lie at half coordinates, hence the 0.5. Should several pixels match a colour,
    // the last one scanned counts.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int i = 0; i < 3; i++)
                if (surface_getpixel(s, x, y) == marks[i].colour) found[size_t(i)] = point2D(x + 0.5, y + 0.5);
    for (int i = 0; i < 3; i++) {
        // One pixel of tolerance allows for the rounding of a projected point to the pixel it
        // fills.
        point2D expected = point3D_project(marks[i].at, view_proj_matrix, w, h);
        EXPECT_NEAR(found[size_t(i)][0], expected[0], 1) << i;
        EXPECT_NEAR(found[size_t(i)][1], expected[1], 1) << i;
    }
    EXPECT_GT(found[0][0], w / 2 + 1);  // right of the centre
    EXPECT_LT(found[1][0], w / 2 - 1);  // left
    EXPECT_LT(found[2][1], h / 2 - 1);  // above
    EXPECT_NEAR(found[2][0], w / 2, 1);
    surface_free(s);
}

TEST_F(RenderFrame, CullingKeepsTheOutsideOfSolidsAndTheInsideOfTheSky) {
    const int colours[6] = {red, 0x808080, green, 0x404040, blue, 0x202020};
    // The eye looks from +x +y: the near faces are +x (red) and +y (green). Turned inside out,
    // only the inside of the far faces (-x, -y) faces the eye.
    struct Case {
        // The two faces that should be seen. Which of them is on the left is left open, but the
        // two samples must differ.
        bool invert;
        int one, other;
    } cases[] = {{false, red, green}, {true, 0x808080, 0x404040}};
    for (const Case& c : cases) {
        int s = target(64, 48);
        default_view(64, 48);
        // Without depth the faces drawn later would win if culling kept them.
        matrix_set(matrix_world, matrix_build(0, 0, 16, 0, 0, 0, 1, 1, 1));
        submit(cube(10, c.invert, colours), GL_TRIANGLES);
        // Put back at once, because the world matrix would also move the sky drawn further down.
        matrix_set(matrix_world, matrix_build(0, 0, 0, 0, 0, 0, 1, 1, 1));
        surface_reset_target();
        // Four pixels either side of the middle column 32, so the samples fall on different sides
        // of the cube's vertical edge.
        for (int x : {28, 36}) {
            int seen = surface_getpixel(s, x, 24);
            EXPECT_TRUE(seen == c.one || seen == c.other) << c.invert << " " << x << ": " << std::hex << seen;
        }
        EXPECT_NE(surface_getpixel(s, 28, 24), surface_getpixel(s, 36, 24)) << c.invert;
        surface_free(s);
    }

    // The sky around the eye: inverted it covers every pixel, the other way round nothing.
    for (bool invert : {true, false}) {
        int s = target(64, 48);
        // The eye sits at the centre of a sphere of radius 1, well between the near plane at 0.1
        // and the far plane at 10, so clipping cannot cause a gap.
        render_set_projection(point3D(0, 0, 0), point3D(1, 1, 0.2), vec3(0, 0, 1), 70, 64.0 / 48, 0.1, 10);
        submit(sphere(1, 16, invert, blue), GL_TRIANGLES);
        surface_reset_target();
        int covered = 0;
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 64; x++) covered += surface_getpixel(s, x, y) == blue;
        // All 3072 pixels must be blue, so a single crack between triangles or a missing pole
        // fails too.
        EXPECT_EQ(covered, invert ? 64 * 48 : 0) << invert;
        surface_free(s);
    }
}

TEST_F(RenderFrame, AFreedWorkTargetNeverTakesAnotherOwnersSurface) {
    // Starts from whatever the global entry holds. surface_require makes a new surface when the
    // entry names no live one.
    render_surface[0] = surface_require(render_surface[0], 8, 8);
    render_surface_sun_buffer = surface_require(render_surface_sun_buffer, 4, 4);
    int freed = render_surface[0];
    ASSERT_TRUE(surface_exists(freed));
    render_free();
    EXPECT_EQ(render_surface[0], noone);
    EXPECT_EQ(render_surface_sun_buffer, noone);
    EXPECT_FALSE(surface_exists(freed));

    // Made after the free, when a reused id could turn up. If it had the freed number, requiring
    // the old entry would resize this surface.
    int other = target(8, 8);
    draw_clear(red);
    surface_reset_target();
    // Whether the entry was forgotten or still holds the freed id, a new surface comes back.
    for (int entry : {render_surface[0], freed}) {
        int got = surface_require(entry, 16, 16);
        EXPECT_NE(got, other);
        EXPECT_EQ(surface_get_width(got), 16);
        surface_free(got);
    }
    EXPECT_EQ(surface_get_width(other), 8);
    // The red in the far corner shows that the contents survived as well as the size.
    EXPECT_EQ(surface_getpixel(other, 7, 7), red);
    // Kept and resized in place.
    EXPECT_EQ(surface_require(other, 12, 3), other);
    EXPECT_EQ(surface_get_width(other), 12);
    EXPECT_EQ(surface_get_height(other), 3);
    // A width of 0 is raised to 1.
    EXPECT_EQ(surface_get_width(surface_require(-1, 0, 0)), 1);
    surface_free(other);
}
