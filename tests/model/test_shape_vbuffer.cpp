#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "model/plane_3d_fixture.h"
#include "model/shape_vbuffer.h"
#include "model/texture_record.h"
#include "runtime/files.h"
#include "runtime/sprites.h"
#include "settings/settings_state.h"

namespace {

struct ShapeVbuffer : Plane3DTest {
    // A texture of an image side x side, every pixel at the alpha, whose texture size is 16.
    Texture& texture(int side, std::uint8_t alpha = 255) {
        Image image;
        image.width = image.height = side;
        image.pixels.assign(std::size_t(side) * std::size_t(side) * 4, alpha);
        Texture& tex = *instance_new<Texture>();
        tex.sprite = sprite_create_from_image(image);
        tex.scale = side / 16.0;
        return tex;
    }
    ModelElement& textured(Texture& tex, double w, double h, double u, double v) {
        return shape(w, h, {{TEXTURE, tex.id}, {UV_X, u}, {UV_Y, v}});
    }
};

}  // namespace

// The region's origin is the UV position in image pixels, rounded halves to even; its size the x
// and z extent, rounded up.
TEST_F(ShapeVbuffer, RegionOfTheTextureImage) {
    struct Case {
        int image;
        double w, h, u, v;
        long long left, top;
        int width, height;
    } cases[] = {
        {32, 4, 5, 2, 3, 4, 6, 8, 10},
        {16, 2.2, 1, 0, 0, 0, 0, 3, 1},
        {16, 1, 1, 0.5, 1.5, 0, 2, 1, 1},
        {16, 1, 1, 2.5, 3.5, 2, 4, 1, 1},
        {64, 0.25, 1, 0, 0, 0, 0, 1, 4},
    };
    for (const Case& c : cases) {
        Texture& tex = texture(c.image);
        ModelElement& s = textured(tex, c.w, c.h, c.u, c.v);
        ASSERT_EQ(s.texture_size, vec2(16));
        std::optional<TextureRegion> r = shape_texture_region(s);
        ASSERT_TRUE(r) << c.w;
        EXPECT_EQ((std::vector<long long>{r->left, r->top, r->width, r->height}),
                  (std::vector<long long>{c.left, c.top, c.width, c.height}))
            << c.image << " " << c.w << " " << c.u;
    }
}

// No texture, an empty region, a size that is not a number or a hostile one: no region, and the
// last logged once.
TEST_F(ShapeVbuffer, NoRegion) {
    Texture& tex = texture(16);
    EXPECT_FALSE(shape_texture_region(shape(4, 4)));
    EXPECT_FALSE(shape_texture_region(textured(tex, 0, 4, 0, 0)));
    EXPECT_FALSE(shape_texture_region(textured(tex, 4, -1, 0, 0)));
    ModelElement& nan = textured(tex, 4, 4, 0, 0);
    nan.to_noscale[0] = std::nan("");
    EXPECT_FALSE(shape_texture_region(nan));
    std::string log_before, log_after;
    file_read_text(game_save_id + "log.txt", log_before);
    EXPECT_FALSE(shape_texture_region(textured(tex, 1e6, 1e6, 0, 0)));
    file_read_text(game_save_id + "log.txt", log_after);
    EXPECT_NE(log_after.find("3D plane region too large: 1e+06, 1e+06\n", log_before.size()), std::string::npos)
        << log_after;
    // A huge size is logged in short form, not as its hundreds of digits.
    EXPECT_FALSE(shape_texture_region(textured(tex, 1e300, 4, 0, 0)));
    file_read_text(game_save_id + "log.txt", log_before);
    EXPECT_NE(log_before.find("3D plane region too large: 1e+300, 4\n", log_after.size()), std::string::npos)
        << log_before;
    EXPECT_TRUE(shape_texture_region(textured(tex, 512, 512, 0, 0)));
}

// The alpha array holds each region pixel's alpha byte over 255, 0 beyond the image's edges.
TEST_F(ShapeVbuffer, RegionAlphaBeyondTheEdgeIsTransparent) {
    Image image;
    image.width = 3;
    image.height = 2;
    image.pixels.assign(3 * 2 * 4, 255);
    image.pixels[(1 * 3 + 2) * 4 + 3] = 128;  // (2, 1)
    AlphaArray a = texture_region_alpha(image, TextureRegion{1, -1, 3, 3});
    ASSERT_EQ(a.columns, 3);
    ASSERT_EQ(a.rows, 3);
    const double half = 128 / 255.0;
    const double want[3][3] = {{0, 1, 1}, {0, 1, half}, {0, 0, 0}};  // [column][row]
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) EXPECT_EQ(a.at(c, r), want[c][r]) << c << "," << r;
    AlphaArray far = texture_region_alpha(image, TextureRegion{-2147483648LL, 2147483648LL, 2, 2});
    EXPECT_EQ(far.values, std::vector<double>(4, 0.0));
}

// A rebuild destroys the old buffer; a 3D plane gets its boxes from the texture region, none
// without a texture, and nothing past the image's edge.
TEST_F(ShapeVbuffer, RebuildsThe3DPlaneFromItsTexture) {
    Texture& tex = texture(16);
    ModelElement& s = textured(tex, 1, 1, 0, 0);
    shape_update_vbuffer(s.id);
    ASSERT_NE(s.shape_vbuffer, noone);
    const int first = s.shape_vbuffer;
    EXPECT_EQ(triangles(vertices_of(first)), 12);
    const int buffers = vertex_buffer_count();
    shape_update_vbuffer(s.id);
    EXPECT_NE(s.shape_vbuffer, first);
    EXPECT_EQ(vertex_buffer_count(), buffers);  // the old one went

    ModelElement& past = textured(tex, 2, 1, 15, 0);  // its second column lies beyond the image
    shape_update_vbuffer(past.id);
    EXPECT_EQ(triangles(vertices_of(past.shape_vbuffer)), 12);

    Texture& clear = texture(16, 254);
    ModelElement& faint = textured(clear, 2, 2, 0, 0);
    shape_update_vbuffer(faint.id);
    EXPECT_EQ(vertices_of(faint.shape_vbuffer).size(), 3u);

    s.value[TEXTURE] = noone;
    walk();
    const int before = vertex_buffer_count();
    shape_update_vbuffer(s.id);
    EXPECT_EQ(s.shape_vbuffer, noone);
    EXPECT_EQ(vertex_buffer_count(), before - 1);
    shape_update_vbuffer(s.parent);  // parts have no buffer
    shape_update_vbuffer(noone);
}

// Blocks and flat planes are built whether or not a texture exists, each by its own generator.
TEST_F(ShapeVbuffer, BlocksAndFlatPlanesByTheirGenerators) {
    ModelElement& b = block(part(root()).id);
    ModelElement& flat = plane(part(root()).id);
    walk();
    for (ModelElement* s : {&b, &flat}) {
        shape_update_vbuffer(s->id);
        ASSERT_NE(s->shape_vbuffer, noone) << s->type;
        const int first = s->shape_vbuffer;
        shape_update_vbuffer(s->id);
        EXPECT_NE(s->shape_vbuffer, first);
    }
    EXPECT_EQ(triangles(vertices_of(b.shape_vbuffer)), 12);
    EXPECT_EQ(triangles(vertices_of(flat.shape_vbuffer)), 4);
}

// A shape sways when the wind moves a vertex of its buffer: a band that holds none of its
// vertices moves nothing, so the view need not be drawn again for it.
TEST_F(ShapeVbuffer, AShapeSwaysOnlyWhenItsBandHoldsAVertex) {
    const struct {
        const char* what;
        std::initializer_list<std::pair<int, double>> wind;
        bool sways;
    } cases[] = {
        {"no wind", {{WIND_AXIS, wind_axis_none}}, false},
        {"all axes", {{WIND_AXIS, wind_axis_all}}, true},
        {"upright, band over it", {{WIND_AXIS, wind_axis_y}, {WIND_ZMIN_ENABLE, 1}, {WIND_ZMIN, 20}}, false},
        {"all axes, band under it", {{WIND_AXIS, wind_axis_all}, {WIND_ZMAX_ENABLE, 1}, {WIND_ZMAX, -5}}, false},
        {"all axes, band through it", {{WIND_AXIS, wind_axis_all}, {WIND_ZMIN_ENABLE, 1}, {WIND_ZMIN, 8}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelElement& b = block(part(root()).id);
        set(b, {{OFFSET_X, 0}, {OFFSET_Y, 0}, {OFFSET_Z, 0}, {SIZE_X, 4}, {SIZE_Y, 4}, {SIZE_Z, 16}});
        set(b, c.wind);
        walk();
        shape_update_vbuffer(b.id);
        ASSERT_NE(b.shape_vbuffer, noone);
        EXPECT_EQ(b.sways, c.sways);
    }
}

// The key of what a buffer is built from holds still for an unchanged shape, and moves with each
// thing a buffer depends on: the shape's own values, its part's, the texture image in use and
// the bending style.
TEST_F(ShapeVbuffer, KeyChangesWithWhatTheBufferIsBuiltFrom) {
    Texture& tex = texture(4);
    ModelElement& s = textured(tex, 4, 4, 0, 0);
    ModelElement& p = *element_get(s.parent);
    set(p, {{BEND_AXIS_X, 1}, {BEND_ANGLE_X, 30}, {BEND_PART, bend_part_upper}});
    walk();
    const std::uint64_t start = shape_vbuffer_key(s);
    walk();
    EXPECT_EQ(shape_vbuffer_key(s), start);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"own value", [&] { s.value[INVERT] = 1; }},
        {"position", [&] { s.value[POS_X] = 0.5; }},
        {"part scale", [&] { p.value[SCA_Y] = 2; }},
        {"part bend", [&] { p.value[BEND_ANGLE_X] = 31; }},
        {"image", [&] {
             const int was = tex.sprite;
             tex.sprite = sprite_create_from_image(*sprite_get_image(was));
             sprite_delete(was);
         }},
        {"texture scale", [&] { tex.scale = 0.5; }},
        {"bending style", [] { app_settings()->setting_blocky_bending = !app_settings()->setting_blocky_bending; }},
    };
    std::uint64_t last = start;
    for (const auto& [name, change] : changes) {
        change();
        walk();
        const std::uint64_t now = shape_vbuffer_key(s);
        EXPECT_NE(now, last) << name;
        last = now;
    }
    app_settings()->setting_blocky_bending = false;
}
