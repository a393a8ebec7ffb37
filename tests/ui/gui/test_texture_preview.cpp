#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bridge/frame_clock.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "render/shader_registry.h"
#include "runtime/draw.h"
#include "runtime/input.h"
#include "runtime/records.h"
#include "runtime/sprites.h"
#include "runtime/surfaces.h"
#include "runtime/value_text.h"
#include "settings/theme_colors.h"
#include "support/control_fixture.h"
#include "support/test_support.h"
#include "ui/lists/texture_preview.h"

namespace {

constexpr int preview_red = 255, blue = 255 * 65536;

// A texture record holding an image of one colour.
int solid_texture(int width, int height, int colour) {
    Texture* tex = instance_new<Texture>();
    tex->sprite = sprite_create_from_frames({solid_image(width, height, colour)});
    return tex->id;
}

// The preview in the 300 x 160 box at (50, 60), centred on (200, 140).
struct PreviewTest : ControlTest {
    double px = 50, py = 60, pw = 300, ph = 160;
    int preview = noone;
    Preview& p() { return *rec<Preview>(preview); }
    std::string id() { return string(preview); }

    void SetUp() override {
        ControlTest::SetUp();
        ASSERT_TRUE(shader_startup());
        preview = instance_create(obj_preview);
        record.tex_preview = preview;
        res_edit = noone;
    }
    void TearDown() override {
        res_edit = noone;
        if (Preview* r = rec<Preview>(preview)) surface_free(r->surface);
        ControlTest::TearDown();
    }
    // A frame whose Step hands the preview the edited texture.
    void run() {
        frame([&] { preview_draw(preview, px, py, pw, ph); });
    }
    void show(int texture) {
        res_edit = texture;
        mouse_at(px + pw / 2, py + ph / 2);
        run();
    }
    // Pressed and released over the preview: it holds the focus and claims the wheel from the
    // next frame on.
    void click() {
        mouse_down();
        run();
        mouse_up();
        run();
        run();
    }
    void wheel(int notches) {
        input_mouse_wheel(notches);
        run();
    }
};

}  // namespace

TEST_F(PreviewTest, StartsAtRest) {
    const Preview& r = p();
    EXPECT_EQ(r.select, noone);
    EXPECT_EQ(r.last_select, noone);
    EXPECT_EQ(r.surface, noone);
    EXPECT_FALSE(r.reset_view);
    EXPECT_EQ(r.zoom + r.goalzoom, 2);
    EXPECT_EQ(r.xoff + r.yoff + r.goalxoff + r.goalyoff, 0);
}

// The longer side becomes 32 pixels shorter than the box's shorter side.
TEST_F(PreviewTest, FitsTheSelectedTexture) {
    struct Case {
        int width, height;
        double zoom;
    };
    for (const Case& c : std::vector<Case>{{16, 16, 8}, {64, 32, 2}, {2048, 16, 0.0625}, {1, 1, 128}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        show(solid_texture(c.width, c.height, preview_red));
        EXPECT_EQ(p().zoom, c.zoom);
        EXPECT_EQ(p().goalzoom, c.zoom);
        EXPECT_FALSE(p().reset_view);
        EXPECT_FALSE(p().update);
    }
}

TEST_F(PreviewTest, ShowsTheImageCentredOnItsBackground) {
    show(solid_texture(16, 16, preview_red));
    // 128 x 128 from (136, 76).
    for (auto [x, y] : std::vector<std::pair<int, int>>{{136, 76}, {263, 76}, {136, 203}, {263, 203}, {200, 140}})
        EXPECT_EQ(colour_at(x, y), preview_red) << x << ", " << y;
    for (auto [x, y] : std::vector<std::pair<int, int>>{{135, 140}, {264, 140}, {200, 75}, {200, 204}, {51, 61}})
        EXPECT_EQ(colour_at(x, y), c_background_secondary) << x << ", " << y;
    EXPECT_EQ(colour_at(49, 140), c_background);
}

// A model of two textures: selecting the second shows it fitted after the next Step.
TEST_F(PreviewTest, FollowsTheEditedTextureThroughTheStep) {
    const int first = solid_texture(16, 16, preview_red), second = solid_texture(32, 32, blue);
    show(first);
    res_edit = second;
    run();
    EXPECT_EQ(p().select, second);
    EXPECT_EQ(p().zoom, 4);
    EXPECT_EQ(colour_at(136, 76), blue);
    EXPECT_EQ(colour_at(263, 203), blue);
    EXPECT_EQ(colour_at(135, 140), c_background_secondary);
}

TEST_F(PreviewTest, WheelStepsTheGoalWithinItsRange) {
    struct Case {
        int side;
        std::vector<int> notches;
        double goal;
    };
    const std::vector<Case> cases{
        {2048, {1}, 0.1}, {2048, {-1}, 0.1}, {1, {1}, 100}, {1, {-1}, 96}, {16, {1, -1}, 8 * 0.9375},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.side) + " with " + std::to_string(c.notches.size()) + " notches");
        show(solid_texture(c.side, std::min(c.side, 16), preview_red));
        click();
        for (int n : c.notches) wheel(n);
        EXPECT_DOUBLE_EQ(p().goalzoom, c.goal);
        record.window_focus.clear();
    }
}

// A fifth of the way per 60-Hz frame, two fifths at 30; offsets ease only with the zoom.
TEST_F(PreviewTest, ZoomEasesByTheFrameLength) {
    for (double frame_length : {1.0, 2.0}) {
        SCOPED_TRACE(frame_length);
        show(solid_texture(16, 16, preview_red));
        click();
        delta = frame_length;
        mouse_at(px + pw / 2 + 40, py + ph / 2);
        run();
        wheel(1);
        EXPECT_DOUBLE_EQ(p().goalzoom, 10);
        EXPECT_DOUBLE_EQ(p().zoom, 8 + 2 * frame_length / 5);
        // 40 pixels right of the centre: the goal keeps that image point under the mouse.
        EXPECT_DOUBLE_EQ(p().goalxoff, 40.0 / 8 - 40.0 / 10);
        EXPECT_DOUBLE_EQ(p().xoff, p().goalxoff * frame_length / 5);
        while (std::abs(p().goalzoom - p().zoom) > 0.0001) run();
        EXPECT_NEAR(p().xoff, 1, 0.001);
        delta = 1;
        record.window_focus.clear();
    }
}

TEST_F(PreviewTest, DragMovesTheImageWithTheMouse) {
    show(solid_texture(64, 32, preview_red));  // scale 2
    mouse_down();
    run();
    EXPECT_EQ(record.window_busy, "previewmove");
    EXPECT_EQ(record.window_focus, id());
    mouse_at(px + pw / 2 + 10, py + ph / 2 - 4);
    run();
    EXPECT_DOUBLE_EQ(p().xoff, -5);
    EXPECT_DOUBLE_EQ(p().yoff, 2);
    EXPECT_DOUBLE_EQ(p().goalxoff, -5);
    EXPECT_DOUBLE_EQ(p().zoom, 2);
    // The image, 128 x 64 from (136, 108), is now 10 pixels further right and 4 up.
    EXPECT_EQ(colour_at(146, 104), preview_red);
    EXPECT_EQ(colour_at(144, 104), c_background_secondary);
    mouse_up();
    run();
    EXPECT_EQ(record.window_busy, "");
    EXPECT_FALSE(record.mouse_left_released);  // used up by the drag
    EXPECT_EQ(record.window_focus, id());
}

TEST_F(PreviewTest, WheelStaysWithTheTabUntilThePreviewIsClicked) {
    show(solid_texture(16, 16, preview_red));
    auto tab_frame = [&](int notches) {
        if (notches) input_mouse_wheel(notches);
        frame([&] {
            record.window_scroll_focus = "tab";
            preview_draw(preview, px, py, pw, ph);
        });
    };
    tab_frame(0);
    tab_frame(1);
    EXPECT_EQ(record.window_scroll_focus, "tab");
    EXPECT_EQ(p().goalzoom, 8);
    click();
    tab_frame(0);
    EXPECT_EQ(record.window_scroll_focus, id());
    tab_frame(1);
    EXPECT_EQ(p().goalzoom, 10);
    // Off the preview but in the content area: it lets the focus and the wheel go.
    mouse_at(10, 10);
    tab_frame(0);
    EXPECT_EQ(record.window_focus, "");
    EXPECT_EQ(record.window_scroll_focus, "tab");
}

TEST_F(PreviewTest, AReloadBringsBackTheFittedView) {
    show(solid_texture(16, 16, preview_red));
    click();
    wheel(1);
    mouse_down();
    run();
    mouse_at(20, 20);
    run();
    mouse_up();
    run();
    ASSERT_NE(p().xoff, 0);
    // What reloading the edited texture asks for.
    p().update = p().reset_view = true;
    run();
    EXPECT_EQ(p().zoom, 8);
    EXPECT_EQ(p().goalzoom, 8);
    EXPECT_EQ(p().xoff + p().yoff + p().goalxoff + p().goalyoff, 0);
    EXPECT_EQ(colour_at(136, 76), preview_red);
}

// Idle frames show the finished target: what it holds is not drawn again.
TEST_F(PreviewTest, DrawsIntoItsTargetOnlyWhenSomethingChanged) {
    show(solid_texture(16, 16, preview_red));
    run();
    ASSERT_TRUE(surface_set_target(p().surface));
    draw_clear_alpha(blue, 1);
    surface_reset_target();
    mouse_at(10, 10);
    run();
    run();
    EXPECT_EQ(colour_at(200, 140), blue);
    EXPECT_EQ(colour_at(60, 70), blue);
    // A new size is a change.
    pw = 299;
    run();
    EXPECT_EQ(colour_at(200, 140), preview_red);
    EXPECT_EQ(colour_at(60, 70), c_background_secondary);
}

TEST_F(PreviewTest, ANarrowBoxNeitherMirrorsNorBreaks) {
    pw = 20;
    show(solid_texture(16, 16, preview_red));
    EXPECT_DOUBLE_EQ(p().zoom, 1.0 / 16);
    click();
    wheel(-1);
    mouse_down();
    run();
    mouse_at(px + 15, py + 100);
    run();
    mouse_up();
    run();
    EXPECT_GT(p().zoom, 0);
    for (double v : {p().zoom, p().goalzoom, p().xoff, p().yoff, p().goalxoff, p().goalyoff})
        EXPECT_TRUE(std::isfinite(v));
    // Below a pixel wide it draws and takes nothing.
    pw = 0.5;
    mouse_at(px, py + 10);
    run();
    mouse_down();
    run();
    EXPECT_EQ(record.window_busy, "");
    EXPECT_EQ(colour_at(int(px), int(py) + 10), c_background);
}

TEST_F(PreviewTest, NothingToShowEndsADragOnRelease) {
    const int tex = solid_texture(16, 16, preview_red);
    show(tex);
    mouse_down();
    run();
    ASSERT_EQ(record.window_busy, "previewmove");
    instance_destroy(tex);
    run();
    EXPECT_EQ(record.window_busy, "previewmove");
    mouse_up();
    run();
    EXPECT_EQ(record.window_busy, "");
    EXPECT_EQ(colour_at(200, 140), c_background_secondary);
}

TEST_F(PreviewTest, OutOfTheContentAreaItDoesNothing) {
    show(solid_texture(16, 16, preview_red));
    record.content_y = py + ph + 1;
    mouse_down();
    run();
    EXPECT_EQ(record.window_busy, "");
    EXPECT_EQ(colour_at(200, 140), c_background);
}
