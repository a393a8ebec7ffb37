#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/app_events.h"
#include "history/history.h"
#include "model/texture_record.h"
#include "render/data_assets.h"
#include "runtime/sprites.h"
#include "view/gui/view_fixture.h"
#include "view/uv_editor.h"
#include "view/view_state.h"

namespace {

constexpr int red = 0x0000FF;

struct Tip {
    std::string text;
    double x = 0, y = 0;
    bool hover_test = true;
} last_tip;

void record_tip(std::string_view text, double x, double y, double, double, bool hover_test) {
    last_tip = {std::string(text), x, y, hover_test};
}

// The editor alone, filling an 800 x 400 target, frames run as the host runs them.
struct UvEditorTest : ViewTest {
    void SetUp() override {
        ViewTest::SetUp();
        uv_editor_startup();
        area(800, 400);
        last_tip = {};
        uv_editor_tip_hook = record_tip;
    }
    void TearDown() override {
        app_hooks_install();  // the program's hooks back
        input_key(vk_lcontrol, false);
        ViewTest::TearDown();
    }

    // One frame: the Step's mouse update, then the editor drawn over the whole target.
    void editor_frame() {
        app_update_mouse();
        ASSERT_TRUE(surface_set_target(surface));
        draw_clear_alpha(c_background, 1);
        uv_editor_draw(0, 0, width, height);
        surface_reset_target();
        input_frame_start();
        read.pixels.clear();
    }
    void editor_frames(int n) {
        for (int i = 0; i < n; ++i) editor_frame();
    }
    // The pointer moves to (x, y) and a frame runs.
    void move_to(double x, double y) {
        mouse_at(x, y);
        editor_frame();
    }

    // A texture of one colour and the scale, w x h pixels.
    static Texture& texture(int w, int h, double scale = 1, int colour = c_white) {
        Image image;
        image.width = w;
        image.height = h;
        image.pixels.assign(std::size_t(w) * std::size_t(h) * 4, 255);
        for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
            image.pixels[i] = std::uint8_t(colour & 255);
            image.pixels[i + 1] = std::uint8_t((colour >> 8) & 255);
            image.pixels[i + 2] = std::uint8_t((colour >> 16) & 255);
        }
        Texture& tex = *instance_new<Texture>();
        tex.sprite = sprite_create_from_image(std::move(image));
        tex.scale = scale;
        return tex;
    }
    // A shape of the kind with its own texture, texture area at (u, v) and size (sx, sy, sz).
    ModelElement& textured(int kind, const Texture& tex, double u, double v, double sx, double sy, double sz) {
        ModelElement& el = shape(kind);
        el.value[TEXTURE] = tex.id;
        el.value[UV_X] = u;
        el.value[UV_Y] = v;
        el.value[SIZE_X] = sx;
        el.value[SIZE_Y] = sy;
        el.value[SIZE_Z] = sz;
        settle();
        return el;
    }
    // The view settled on the image at the zoom with the offset, as if shown before.
    static void view_at(int image, double zoom, double x = 0, double y = 0) {
        ViewState& v = *app;
        v.uv_editor_tex = image;
        v.uv_editor_zoom = v.uv_editor_goal_zoom = zoom;
        v.uv_editor_x = v.uv_editor_goal_x = x;
        v.uv_editor_y = v.uv_editor_goal_y = y;
    }
    // Where the texel (u, v) of a texture of the scale lies, the image w x h centred by the view.
    point2D at(double u, double v, double w, double h, double scale = 1) const {
        const ViewState& s = *app;
        const double zoom = s.uv_editor_zoom;
        const double tx = std::floor(width / 2.0 - (w / 2 + s.uv_editor_x) * zoom);
        const double ty = std::floor(height / 2.0 - (h / 2 + s.uv_editor_y) * zoom);
        return point2D(tx + u * scale * zoom, ty + v * scale * zoom);
    }
    std::string traced_editor_frame() {
        return traced([this] { editor_frame(); });
    }
    static bool finite_values(const ModelElement& el) {
        for (double value : el.value)
            if (!std::isfinite(value)) return false;
        return true;
    }
    static void hold_control(bool down) { input_key(vk_lcontrol, down); }
};

TEST_F(UvEditorTest, BelowOnePixelNothingHappens) {
    app->content_x = 5;
    app->content_height = 7;
    uv_editor_draw(0, 0, 800, 0.9);
    uv_editor_draw(0, 0, 0.5, 400);
    EXPECT_EQ(app->uv_editor_tex, noone);
    EXPECT_DOUBLE_EQ(app->content_x, 5);
    EXPECT_DOUBLE_EQ(app->content_height, 7);
}

TEST_F(UvEditorTest, ViewAreaGivesItTheLowerShareAndItTracesItsBox) {
    app->setting_show_uv_editor = true;
    app->setting_uv_editor_size = 0.25;
    const std::string text = traced_frame();
    EXPECT_NE(text.find("uveditor\t0\t300\t800\t100\n"), std::string::npos) << text;
}

TEST_F(UvEditorTest, FirstDisplayFitsOnceThenAnotherImageKeepsTheView) {
    app->res = texture(64, 32).id;
    editor_frame();
    EXPECT_DOUBLE_EQ(app->uv_editor_goal_zoom, 4.25);
    EXPECT_DOUBLE_EQ(app->uv_editor_zoom, 1);
    editor_frame();
    EXPECT_DOUBLE_EQ(app->uv_editor_zoom, 1 + 3.25 / 5);
    delta = 2;  // at 30 frames a second the step is 1 / 2.5 of the way
    editor_frame();
    EXPECT_NEAR(app->uv_editor_zoom, 1.65 + (4.25 - 1.65) / 2.5, 1e-12);
    delta = 1;
    editor_frames(60);
    EXPECT_NEAR(app->uv_editor_zoom, 4.25, 1e-4);

    // Editing a shape with another image keeps zoom and offset.
    const Texture& other = texture(16, 16);
    el_select(textured(el_type_block, other, 0, 0, 4, 4, 4));
    editor_frame();
    EXPECT_EQ(app->uv_editor_tex, other.sprite);
    EXPECT_DOUBLE_EQ(app->uv_editor_goal_zoom, 4.25);

    // Nothing edited and no main texture: the image of untextured shapes.
    el_deselect_all();
    app->res = noone;
    editor_frame();
    EXPECT_EQ(app->uv_editor_tex, data_sprite(image_default_shape));
}

TEST_F(UvEditorTest, AShortBoxFitsAtTheSmallestZoomAndStillPans) {
    area(800, 100);
    app->res = texture(64, 32).id;
    editor_frame();
    EXPECT_DOUBLE_EQ(app->uv_editor_goal_zoom, 0.1);
    mouse_at(400, 50);
    editor_frames(2);
    press();
    editor_frame();
    move_to(410, 50);
    EXPECT_EQ(app->window_busy, "uveditormove");
    EXPECT_TRUE(std::isfinite(app->uv_editor_x));
    EXPECT_LT(app->uv_editor_x, 0);
}

TEST_F(UvEditorTest, PanFollowsThePointerAndTheWheelZoomsAboutIt) {
    const Texture& tex = texture(64, 32);
    app->res = tex.id;
    view_at(tex.sprite, 4);
    // The press of the first frame over the editor does not pan: it was not over it before.
    mouse_at(400, 300);
    press();
    editor_frame();
    EXPECT_EQ(app->window_busy, "");
    release();
    editor_frame();

    press();
    editor_frame();
    EXPECT_EQ(app->window_busy, "uveditormove");
    EXPECT_EQ(app->window_focus, "uveditor");
    move_to(500, 300);
    EXPECT_DOUBLE_EQ(app->uv_editor_x, -25);
    EXPECT_DOUBLE_EQ(app->uv_editor_goal_x, -25);
    EXPECT_EQ(app->mouse_cursor, cr_size_all);
    release();
    editor_frame();
    EXPECT_EQ(app->window_busy, "");
    EXPECT_EQ(app->window_focus, "uveditor");
    EXPECT_DOUBLE_EQ(app->uv_editor_x, -25);

    // A notch away from the user, the pointer 100 pixels right of the centre: zoom 4 to 5
    // keeps the image point under the pointer.
    // The scroll focus takes a frame to come.
    mouse_at(500, 200);
    editor_frames(2);
    input_mouse_wheel(1);
    editor_frame();
    EXPECT_DOUBLE_EQ(app->uv_editor_goal_zoom, 5);
    EXPECT_DOUBLE_EQ(app->uv_editor_goal_x, -25 + 100 / 4.0 - 100 / 5.0);
    editor_frames(80);
    EXPECT_NEAR(app->uv_editor_zoom, 5, 1e-4);
    // Before, image pixel 32 lay under the pointer; so it does again.
    EXPECT_NEAR((500 - at(0, 0, 64, 32)[0]) / app->uv_editor_zoom, 32, 0.25);
}

TEST_F(UvEditorTest, CopiesAroundTheImageFadeWithTheirCount) {
    c_text_main = c_background;  // the pattern out of the way of the colours compared
    const Texture& tex = texture(48, 48, 1, c_black);
    app->res = tex.id;
    // 192-pixel tiles: 5 across 800 pixels, the copies at full strength.
    view_at(tex.sprite, 4);
    editor_frame();
    const point2D image = at(0, 0, 48, 48);
    // Away from the corner texts.
    const int own_row = colour_at(int(image[0]) + 192 + 60, int(image[1]) + 60) & 255;
    const int diagonal = colour_at(int(image[0]) + 192 + 60, int(image[1]) + 192 + 60) & 255;
    const int inside = colour_at(int(image[0]) + 20, int(image[1]) + 20) & 255;
    const int back = c_background & 255;
    EXPECT_EQ(inside, 0);  // the image, with no copy drawn over it
    EXPECT_NEAR(back - own_row, 2 * (back - diagonal), 3);
    EXPECT_NEAR(back - diagonal, back * 0.125, 3);

    // At a zoom where 15 tiles or more span the box there are none.
    view_at(tex.sprite, 1);
    editor_frame();
    EXPECT_EQ(colour_at(int(at(0, 0, 48, 48)[0]) - 30, 200), c_background);
}

TEST_F(UvEditorTest, TexelGridShowsOnlyWhenATexelSpansMoreThanFivePixels) {
    const Texture& tex = texture(32, 32, 2);
    app->res = tex.id;
    struct Case {
        double zoom;  // times the scale 2: the pixels of one texel
        bool lines;
    } cases[] = {{2.5, false}, {3.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        view_at(tex.sprite, c.zoom);
        editor_frame();
        // A line every 2 image pixels; the first inner one at 2 x zoom from the image's edge.
        const point2D corner = at(0, 0, 32, 32);
        const int line_x = int(corner[0] + std::floor(2 * c.zoom)), y = int(corner[1]) + 20;
        EXPECT_EQ(colour_at(line_x, y) != colour_at(line_x + 2, y), c.lines);
    }
}

// A block edited on a 64 x 64 image at zoom 4: area at texel (8, 4), 16 wide, 8 long, 12 high.
struct UvHandleTest : UvEditorTest {
    Texture* tex = nullptr;
    ModelElement* block = nullptr;
    void SetUp() override {
        UvEditorTest::SetUp();
        tex = &texture(64, 64);
        block = &textured(el_type_block, *tex, 8, 4, 16, 8, 12);
        el_select(*block);
        view_at(tex->sprite, 4);
    }
    point2D texel(double u, double v) const { return at(u, v, 64, 64, uv_editor_scale(tex->scale)); }
    // The pointer rests on the point, then the button goes down.
    void grab(const point2D& p) {
        mouse_at(p[0], p[1]);
        editor_frames(2);
        press();
        editor_frame();
    }
    double value(int id) const { return block->value[std::size_t(id)]; }
};

TEST_F(UvHandleTest, HandlesHoverPressAndTraceInTheirOrder) {
    const std::string lines = traced_editor_frame();
    const point2D p = texel(8, 4);
    for (const char* name : {"uveditorcontrolxy\t", "uveditorcontrolwh\t", "uveditorcontrollength\t"})
        EXPECT_NE(lines.find(name), std::string::npos) << name;
    EXPECT_NE(lines.find("uveditorcontrolxy\t" + std::to_string(int(p[0]) - 7) + "\t" + std::to_string(int(p[1]) - 7) +
                          "\t12\t12\n"),
              std::string::npos)
        << lines;

    // The width-and-height handle, hovered: its cursor and tooltip, and the view stays put.
    move_to(texel(24, 16)[0], texel(24, 16)[1]);
    EXPECT_TRUE(app->uv_editor_wh_mouseon);
    EXPECT_FALSE(app->uv_editor_mouseon);
    EXPECT_EQ(app->mouse_cursor, cr_size_nwse);
    EXPECT_EQ(last_tip.text, text_get("tooltipuveditoreditwidthheight"));

    // A shape of size 0 puts the move and width-and-height handles on one spot: a move.
    block->value[SIZE_X] = block->value[SIZE_Z] = 0;
    settle();
    grab(texel(8, 4));
    EXPECT_EQ(app->window_busy, "uveditorcontrolxy");
    EXPECT_EQ(app->window_focus, "uveditor");
    release();
    editor_frame();
    EXPECT_EQ(app->window_busy, "");
    EXPECT_EQ(app->history_amount, 0);  // pressed and released without moving: nothing changed
}

// The editor in the lower half of the target, its view panned so the move handle lies above it,
// under whatever is drawn there: the handle is clipped away and takes neither hover nor press.
TEST_F(UvHandleTest, AHandleOutsideTheEditorTakesNoMouse) {
    const double top = 200, zoom = 4;
    view_at(tex->sprite, zoom, 0, -0.5);
    const double hx = std::floor(width / 2.0 - 32 * zoom) + 8 * zoom;
    const double hy = std::floor(top + (height - top) / 2 - (32 - 0.5) * zoom) + 4 * zoom;
    ASSERT_LT(hy + 5, top);
    auto lower_frame = [&] {
        app_update_mouse();
        ASSERT_TRUE(surface_set_target(surface));
        uv_editor_draw(0, top, width, height - top);
        surface_reset_target();
        input_frame_start();
    };
    mouse_at(hx, hy);
    lower_frame();
    lower_frame();
    EXPECT_FALSE(app->uv_editor_xy_mouseon);
    EXPECT_EQ(last_tip.text, "");
    press();
    lower_frame();
    EXPECT_EQ(app->window_busy, "");
    EXPECT_FALSE(app->uv_editor_mouseon);

    // Inside the editor the same handle still takes the press.
    release();
    lower_frame();
    view_at(tex->sprite, zoom, 0, -8);
    const double inside = std::floor(top + (height - top) / 2 - (32 - 8) * zoom) + 4 * zoom;
    ASSERT_GT(inside - 7, top);
    mouse_at(hx, inside);
    lower_frame();
    press();
    lower_frame();
    EXPECT_EQ(app->window_busy, "uveditorcontrolxy");
    release();
    lower_frame();
}

TEST_F(UvHandleTest, AMoveDragGoesByWholeTexelsAsOneUndoStep) {
    block->value[UV_X] = 8.4;  // the first move puts the corner on the pointer's texel
    settle();
    grab(texel(8.4, 4));
    move_to(texel(10, 4)[0], texel(10, 4)[1]);
    EXPECT_DOUBLE_EQ(value(UV_X), 10);
    EXPECT_DOUBLE_EQ(value(UV_Y), 4);
    move_to(texel(12, 7)[0] + 1, texel(12, 7)[1] - 1);
    move_to(mouse_x, mouse_y);  // a frame without movement does nothing
    EXPECT_DOUBLE_EQ(value(UV_X), 12);
    EXPECT_DOUBLE_EQ(value(UV_Y), 7);
    EXPECT_EQ(app->mouse_cursor, cr_handpoint);
    release();
    editor_frame();
    EXPECT_EQ(app->window_busy, "");
    EXPECT_EQ(app->history_amount, 1);
    undo();
    EXPECT_DOUBLE_EQ(value(UV_X), 8.4);
    EXPECT_DOUBLE_EQ(value(UV_Y), 4);
}

TEST_F(UvHandleTest, WidthHeightAndLengthDragsResizeAboutTheCentre) {
    // Above and left of the texture area's corner: negative sizes, still drawn.
    grab(texel(24, 16));
    move_to(texel(4, 2)[0], texel(4, 2)[1]);
    EXPECT_DOUBLE_EQ(value(SIZE_X), -4);
    EXPECT_DOUBLE_EQ(value(SIZE_Z), -2);
    EXPECT_DOUBLE_EQ(value(OFFSET_X), -8 + 10);
    release();
    editor_frame();
    const point2D inside = texel(6, 3);
    EXPECT_NE(colour_at(int(inside[0]), int(inside[1])), c_white);
    EXPECT_EQ(colour_at(int(texel(40, 40)[0]), int(texel(40, 40)[1])), c_white);

    // The length handle sits on the side strip's left edge: dragging it left deepens the block.
    grab(texel(8 - 8, 4));
    move_to(texel(-3, 4)[0], texel(-3, 4)[1]);
    EXPECT_EQ(app->mouse_cursor, cr_size_we);
    EXPECT_DOUBLE_EQ(value(SIZE_Y), 11);
    EXPECT_DOUBLE_EQ(value(OFFSET_Y), -8 - 1.5);
    release();
    editor_frame();
    EXPECT_EQ(app->history_amount, 2);
}

TEST_F(UvHandleTest, ControlDrawsNewAreasUntilItIsReleased) {
    const point2D on_handle = texel(8, 4);
    mouse_at(on_handle[0], on_handle[1]);
    editor_frames(2);
    hold_control(true);
    editor_frame();
    EXPECT_FALSE(app->uv_editor_mouseon);
    EXPECT_EQ(app->mouse_cursor, cr_default);
    EXPECT_EQ(last_tip.text, text_get("tooltipuveditorbox"));
    EXPECT_FALSE(last_tip.hover_test);

    // A press on a handle starts an area there: the tool comes after the handles.
    press();
    editor_frame();
    EXPECT_EQ(app->window_busy, "uveditorcontrolbox");
    move_to(texel(18, 10)[0], texel(18, 10)[1]);
    EXPECT_DOUBLE_EQ(value(UV_X), 8);
    EXPECT_DOUBLE_EQ(value(SIZE_X), 10);
    EXPECT_DOUBLE_EQ(value(SIZE_Y), 10);
    EXPECT_DOUBLE_EQ(value(SIZE_Z), 6);
    EXPECT_DOUBLE_EQ(value(OFFSET_X), -5);
    EXPECT_DOUBLE_EQ(value(OFFSET_Z), 0);

    // Released with Ctrl held the tool stays; a new press starts a new area, right to left.
    release();
    editor_frame();
    EXPECT_EQ(app->window_busy, "uveditorcontrolbox");
    move_to(texel(30, 30)[0], texel(30, 30)[1]);
    EXPECT_DOUBLE_EQ(value(UV_X), 8);  // the button is up: no change
    press();
    editor_frame();
    move_to(texel(26, 34)[0], texel(26, 34)[1]);
    EXPECT_DOUBLE_EQ(value(UV_X), 30);
    EXPECT_DOUBLE_EQ(value(SIZE_X), -4);
    EXPECT_DOUBLE_EQ(value(SIZE_Z), 4);
    release();
    hold_control(false);
    editor_frame();
    EXPECT_EQ(app->window_busy, "");
}

TEST_F(UvHandleTest, ATextureScaleOfZeroWorksAsOne) {
    tex->scale = 0;
    editor_frame();
    grab(texel(8, 4));
    move_to(mouse_x + 8, mouse_y + 4);
    release();
    editor_frame();
    EXPECT_TRUE(finite_values(*block));
    EXPECT_DOUBLE_EQ(value(UV_X), 10);
    EXPECT_DOUBLE_EQ(value(UV_Y), 5);
    EXPECT_EQ(tex->scale, 0);  // the stored scale is kept
}

TEST_F(UvHandleTest, APlaneHasNoLengthHandleAndLeavesTheViewFree) {
    // The pointer on the block's length handle, then a plane is edited.
    move_to(texel(0, 4)[0], texel(0, 4)[1]);
    EXPECT_TRUE(app->uv_editor_length_mouseon);
    ModelElement& plane = textured(el_type_plane, *tex, 40, 40, 8, 8, 8);
    el_select_single(plane);
    const std::string lines = traced_editor_frame();
    EXPECT_EQ(lines.find("uveditorcontrollength"), std::string::npos);
    EXPECT_NE(lines.find("uveditorcontrolwh"), std::string::npos);

    move_to(700, 380);
    EXPECT_TRUE(app->uv_editor_mouseon);
    press();
    editor_frame();
    EXPECT_EQ(app->window_busy, "uveditormove");
}

TEST_F(UvHandleTest, NetsOfOtherShapesOnTheShownImage) {
    ModelElement& selected = textured(el_type_block, *tex, 40, 20, 4, 4, 4);
    ModelElement& unselected = textured(el_type_block, *tex, 40, 40, 4, 4, 4);
    ModelElement& elsewhere = textured(el_type_block, texture(64, 64), 20, 40, 4, 4, 4);
    unselected.hidden = unselected.locked = true;
    el_deselect_all();
    el_select(selected);
    el_select(elsewhere);
    el_select(*block);  // the edited one, last selected
    auto tinted = [&](double u, double v) {
        const point2D p = texel(u + 2, v + 2);
        return colour_at(int(p[0]), int(p[1])) != c_white;
    };
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared);
        app->setting_shared_texture_uvs = shared;
        editor_frame();
        EXPECT_TRUE(tinted(40, 20));
        EXPECT_EQ(tinted(40, 40), shared);
        EXPECT_FALSE(tinted(20, 40));
    }
}

TEST_F(UvHandleTest, ANamedNetWithHandlesAndAnotherNetMatchTheirPicture) {
    app->setting_shared_texture_uvs = true;
    textured(el_type_block, *tex, 40, 44, 12, 6, 8);
    view_at(tex->sprite, 5.5, 2, 0);
    mouse_at(texel(8, 4)[0], texel(8, 4)[1]);
    editor_frames(2);
    EXPECT_TRUE(picture_matches("uv_editor", 160, 0, 460, 400));
}

}  // namespace
