// The passes of the view's image that are made cheaper, each compared with the way it was drawn
// before on one scene: blocks of several sizes in two parts, one turned, over the ground, a part
// and a block of the other selected, seen from above at a slant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "render/high_quality_render.h"
#include "render/render_select.h"
#include "render/shape_batches.h"
#include "view/gui/view_fixture.h"
#include "view/view_pick.h"

namespace {

struct ViewPasses : ViewTest {
    static constexpr int size_x = 320, size_y = 240;
    ModelElement* other = nullptr;  // the part of which only a block is selected

    void SetUp() override {
        ViewTest::SetUp();
        App& a = *app;
        a.setting_modeling_ssao = true;
        a.setting_render_ssao_radius = 5;
        a.setting_render_ssao_power = 1;
        a.setting_render_ssao_color = c_black;
        a.setting_render_ssao_blur_passes = 2;
        ModelElement& left = part(root());
        ModelElement& right = part(root());
        other = &right;
        right.value[ROT_Z] = 30;
        for (int i = 0; i < 6; ++i) {
            box(left.id, point3D(-30 + 9 * i, -12 + 5 * (i % 3), 4 + i), 6 + i);
            box(right.id, point3D(8 + 7 * (i % 3), 10 + 8 * (i / 3), 3), 5 + (i % 2) * 4);
        }
        build();
        el_select(left);
        el_select(*element_get(int(ds_list_find_value(right.shape_list, 2).num)));
        look_at(point3D(-40, -90, 70), point3D(0, 5, 4));
    }
    void TearDown() override {
        render_select_separable = true;
        shape_batches_enabled = true;
        surface_free(target);
        ViewTest::TearDown();
    }

    int target = noone;
    // The render of the scene at the test's size, and what run then draws into it.
    template <class Run>
    void in_render(Run&& run, bool half_size_occlusion = true) {
        render_start(target, noone, size_x, size_y);
        render_high(half_size_occlusion);
        run();
        target = render_done();
    }
    static Image read_surface(int surface) {
        Image image;
        EXPECT_TRUE(surface_read(surface, image));
        return image;
    }
    // The largest difference of a channel between the two pictures, and how many pixels differ
    // by more than levels.
    struct Difference {
        int worst = 0, beyond = 0;
    };
    static Difference difference(const Image& a, const Image& b, int levels = 0) {
        Difference d;
        EXPECT_EQ(a.pixels.size(), b.pixels.size());
        for (std::size_t i = 0; i + 3 < std::min(a.pixels.size(), b.pixels.size()); i += 4) {
            int pixel = 0;
            for (std::size_t k = 0; k < 4; ++k) pixel = std::max(pixel, std::abs(int(a.pixels[i + k]) - int(b.pixels[i + k])));
            d.worst = std::max(d.worst, pixel);
            d.beyond += pixel > levels;
        }
        return d;
    }
    // How many pixels of the picture are not of one colour with their right neighbour.
    static int edges(const Image& image) {
        int count = 0;
        for (std::size_t i = 0; i + 4 < image.pixels.size(); i += 4)
            count += image.pixels[i] != image.pixels[i + 4] || image.pixels[i + 3] != image.pixels[i + 7];
        return count;
    }
};

// The border found along rows and then columns is the border found around each pixel at once.
TEST_F(ViewPasses, SelectionBorderInTwoPassesIsTheOnePassBorder) {
    Image pictures[2];
    for (bool separable : {false, true}) {
        render_select_separable = separable;
        int mask = noone;
        in_render([&] { mask = render_select(mask); });
        pictures[separable] = read_surface(target);
        surface_free(mask);
    }
    EXPECT_EQ(difference(pictures[0], pictures[1]).worst, 0);
    EXPECT_GT(edges(pictures[1]), 100);  // the border is there
}

// With every shape selected, the border goes around the outline's shapes instead of a mask of
// its own: the same picture.
TEST_F(ViewPasses, SelectionOfEveryShapeBordersTheOutlineShapesAsItsMask) {
    app->setting_outline_opacity = 0.15;
    el_select(*other);
    Image pictures[2];
    for (bool coverage : {false, true}) {
        int mask = noone;
        in_render([&] {
            ASSERT_TRUE(view_shape_outline());
            mask = render_select(mask, coverage ? render_surface[0] : noone);
        });
        EXPECT_EQ(mask == noone, coverage);
        pictures[coverage] = read_surface(target);
        surface_free(mask);
    }
    EXPECT_EQ(difference(pictures[0], pictures[1]).worst, 0);
}

// A part taken whole into the selection mask is drawn from its batch: the same mask.
TEST_F(ViewPasses, SelectionMaskFromBatchesIsTheMaskShapeByShape) {
    Image masks[2];
    for (bool batches : {false, true}) {
        shape_batches_enabled = batches;
        int mask = noone;
        in_render([&] { mask = render_select(mask); });
        masks[batches] = read_surface(mask);
        surface_free(mask);
    }
    EXPECT_EQ(difference(masks[0], masks[1]).worst, 0);
    EXPECT_GT(edges(masks[1]), 20);
}

// The shape and normal buffers of the outline, written by one pass, are those the shape pass and
// the normals pass write apart.
TEST_F(ViewPasses, OutlineBuffersFromOnePassAreThoseOfTwo) {
    app->setting_outline_opacity = 0.15;
    Image shapes, normals;
    in_render([&] {
        view_shape_outline();
        shapes = read_surface(render_surface[0]);
        normals = read_surface(render_surface[1]);
    });
    Image apart[2];
    in_render([&] {
        const int modes[2] = {render_mode_shape, render_mode_normals}, clear[2] = {c_black, c_white};
        for (int i = 0; i < 2; ++i) {
            const int s = surface_create(size_x, size_y);
            ASSERT_TRUE(surface_set_target(s));
            draw_clear_alpha(clear[i], 0);
            render_world_start();
            render_world(modes[i]);
            render_world_done();
            surface_reset_target();
            apart[i] = read_surface(s);
            surface_free(s);
        }
    });
    EXPECT_EQ(difference(shapes, apart[0]).worst, 0);
    EXPECT_EQ(difference(normals, apart[1]).worst, 0);
    EXPECT_GT(edges(normals), 100);
}

// Occlusion at half the size, brought up by depth and normal, against occlusion at the full size:
// all but 0.5 % of the pixels keep within 12 levels a channel in the occlusion image and within 8
// in the finished picture, where it multiplies the colour; the rest lie in crevices a pixel or
// two wide, which half the size cannot hold.
TEST_F(ViewPasses, HalfSizeOcclusionKeepsCloseToFullSize) {
    Image occlusion[2], picture[2];
    for (bool half : {false, true}) {
        in_render([] {}, half);
        occlusion[half] = read_surface(render_surface[0]);
        picture[half] = read_surface(target);
    }
    const int allowed = size_x * size_y / 200;
    EXPECT_LE(difference(occlusion[0], occlusion[1], 12).beyond, allowed);
    EXPECT_LE(difference(picture[0], picture[1], 8).beyond, allowed);
    // The occlusion darkens something at all.
    int dark = 0;
    for (std::size_t i = 0; i < occlusion[1].pixels.size(); i += 4) dark += occlusion[1].pixels[i] < 200;
    EXPECT_GT(dark, 100);
}

// While the camera moves the occlusion is worked out at a quarter of the size and stretched: all
// but 1 % of the pixels of the finished picture keep within 16 levels a channel, and all but
// 0.25 % within 32; the rest lie along the edges of shapes, where the coarse occlusion is soft. It
// darkens the picture all the same: most of what the occlusion darkens differs from the picture
// without it.
TEST_F(ViewPasses, OcclusionWhileTheCameraMovesKeepsCloseToTheFinishedPicture) {
    Image picture[3];  // finished, while moving, without occlusion
    for (int i = 0; i < 3; ++i) {
        app->setting_modeling_ssao = i < 2;
        render_start(target, noone, size_x, size_y);
        EXPECT_EQ(render_high(true, i == 1), i == 1);
        target = render_done();
        picture[i] = read_surface(target);
    }
    const int pixels = size_x * size_y;
    EXPECT_LE(difference(picture[0], picture[1], 16).beyond, pixels / 100);
    EXPECT_LE(difference(picture[0], picture[1], 32).beyond, pixels / 400);
    EXPECT_GT(difference(picture[0], picture[1]).beyond, 0);  // coarser indeed
    const int darkened = difference(picture[0], picture[2], 8).beyond;
    EXPECT_GT(darkened, 500);
    EXPECT_GT(difference(picture[1], picture[2], 8).beyond, darkened * 3 / 4);
}

// While the camera moves the colour pass writes the occlusion's inputs beside the colours: the
// coverage, depth, normal and brightness (the normal's alpha) that the occlusion's own pass draws
// with that camera.
TEST_F(ViewPasses, OcclusionInputsBesideTheColoursAreThoseOfTheirOwnPass) {
    bool brighter = false;
    with_all<ModelElement>([&](ModelElement& el) {
        if (!el.is_part() && (brighter = !brighter)) el.value[BRIGHTNESS] = 0.6;
    });
    build();
    Image beside[2], own[2];
    render_start(target, noone, size_x, size_y);
    EXPECT_TRUE(render_high(true, true));
    for (int i = 0; i < 2; ++i) beside[i] = read_surface(render_surface[std::size_t(i)]);
    int images[2];
    for (int i = 0; i < 2; ++i) {
        images[i] = surface_create(size_x, size_y);
        ASSERT_TRUE(surface_set_target_ext(i, images[i]));
    }
    draw_clear_alpha(c_white, 0);
    gpu_set_blend_targets(1u << 0);  // as the pass writes the normal, unread
    render_world_start();
    render_world(render_mode_high_ssao_depth_normal);
    render_world_done();
    gpu_set_blend_targets(gpu_blend_all_targets);
    surface_reset_target();
    target = render_done();
    for (int i = 0; i < 2; ++i) {
        own[i] = read_surface(images[i]);
        surface_free(images[i]);
    }

    const auto depth = [](const Image& image, std::size_t i) {
        return (image.pixels[i] * 65536 + image.pixels[i + 1] * 256 + image.pixels[i + 2]) / 16777215.0;
    };
    int drawn = 0, coverage_apart = 0, depth_apart = 0, brightness_apart = 0, lit = 0;
    for (std::size_t i = 0; i + 3 < own[0].pixels.size(); i += 4) {
        const bool here = own[0].pixels[i + 3] > 127;
        coverage_apart += here != (beside[0].pixels[i + 3] > 127);
        drawn += here;
        brightness_apart += own[1].pixels[i + 3] != beside[1].pixels[i + 3];
        lit += here && own[1].pixels[i + 3] > 100 && own[1].pixels[i + 3] < 200;
        // A millionth of the depth range: a few hundredths of a unit.
        depth_apart += here && std::abs(depth(own[0], i) - depth(beside[0], i)) > 1e-6;
    }
    EXPECT_GT(drawn, size_x * size_y / 5);
    EXPECT_EQ(coverage_apart, 0);
    EXPECT_EQ(depth_apart, 0);
    EXPECT_EQ(difference(own[1], beside[1], 1).beyond, 0);
    EXPECT_EQ(brightness_apart, 0);
    EXPECT_GT(lit, 500);  // the brighter blocks show
}

// While the camera moves the colour pass writes the outline's buffers beside the colours, and the
// anti-aliasing pass draws from them: the outlines, and the selection border, around them for a
// selection of everything drawn, otherwise around a mask of its own, are those the shape pass and
// the passes of their own give, with the shape outlines shown or not. An outline's pixel may
// differ by a level, multiplied before its colour is stored rather than after; and a pixel or two
// where a line of the ground passes in front of a block that reaches below it (the shape pass
// draws the ground after the shapes, into the normals alone).
TEST_F(ViewPasses, OutlinesAndBorderFromTheColourPassAreThoseOfTheirOwnPasses) {
    app->setting_outline_opacity = 0.15;
    app->setting_modeling_ssao = false;
    struct Case {
        bool everything, shapes;
    };
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "everything " << c.everything << ", outlines " << c.shapes);
        if (c.everything) el_select(*other);
        Image pictures[2];
        for (bool beside : {false, true}) {
            render_start(target, noone, size_x, size_y);
            MovingOutlines outlines{.shapes = beside && c.shapes, .border = beside};
            EXPECT_EQ(render_high(true, beside, &outlines), beside && c.shapes);
            // The anti-aliasing pass drew both, or the passes of their own do.
            EXPECT_EQ(outlines.shapes_drawn, beside && c.shapes);
            EXPECT_EQ(outlines.border_drawn, beside);
            // The shape buffer served as the mask, or the mask is kept for the next frame.
            EXPECT_EQ(surface_exists(outlines.select_mask), beside && !c.everything);
            surface_free(outlines.select_mask);
            if (!beside) {
                if (c.shapes) {
                    ASSERT_TRUE(view_shape_outline());
                }
                const int mask = render_select(noone, c.shapes ? render_surface[0] : noone);
                EXPECT_EQ(surface_exists(mask), !c.everything || !c.shapes);
                surface_free(mask);
            }
            target = render_done();
            pictures[beside] = read_surface(target);
        }
        EXPECT_LE(difference(pictures[0], pictures[1], 1).beyond, size_x * size_y / 1000);
        EXPECT_GT(edges(pictures[1]), c.shapes ? 300 : 100);
    }
}

}  // namespace
