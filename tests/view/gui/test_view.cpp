#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "history/element_actions.h"
#include "history/selection_actions.h"
#include "history/toggle_actions.h"
#include "history/value_actions.h"
#include "model/element_tree.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "render/high_quality_render.h"
#include "render/render_select.h"
#include "runtime/draw_primitives.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/input_queue.h"
#include "view/camera.h"
#include "view/gui/view_fixture.h"
#include "view/view_state.h"
#include "view/view_surface.h"

namespace {

constexpr int cyan = 0xFFFF00, magenta = 0xFF00FF;

int channel(int colour, int i) { return (colour >> (8 * i)) & 255; }
double grey(int colour) { return (channel(colour, 0) + channel(colour, 1) + channel(colour, 2)) / 3.0; }

// A view of the front of a model: part "outer" holding part "inner" with block "front" in the
// middle, and a larger block "back" behind it in "outer".
struct ViewScene : ViewTest {
    ModelElement *outer = nullptr, *inner = nullptr, *front = nullptr, *back = nullptr;
    void SetUp() override {
        ViewTest::SetUp();
        outer = &part(root());
        inner = &part(outer->id);
        front = &box(inner->id, point3D(0, 0, 8), 16);
        back = &box(outer->id, point3D(0, 40, 8), 40);
        build();
        look_at(point3D(0, -100, 8), point3D(0, 0, 8));
    }
    // A press and release at the point, the pointer resting there a frame first.
    void click(double x, double y) {
        mouse_at(x, y);
        settle_frames();
        press();
        frame();
        release();
        frame();
    }
    void click_centre() { click(width / 2.0, height / 2.0); }
};

TEST_F(ViewTest, DividerDragSnapsToTheMiddleAndKeepsWithinItsRange) {
    struct Case {
        double gives;  // the fraction the pointer's movement asks for
        double area_height;
        double expect;
    } cases[] = {{0.49, 100, 0.5}, {0.48, 100, 0.48}, {0.8, 100, 0.75}, {0.1, 100, 0.25}, {0.3, 0, 0.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gives);
        // No width: the view itself is not drawn, only the divider runs.
        app->panel_area_width = 0;
        app->panel_area_height = c.area_height;
        app->setting_show_uv_editor = true;
        app->setting_uv_editor_size = 0.6;
        app->uv_editor_resize = 0.6;
        app->window_busy = "uveditorresize";
        press();
        mouse_at(10, 500);
        frame();
        app->mouse_click_y = 500 - (0.6 - c.gives) * c.area_height;
        app->window_busy = "uveditorresize";
        view_area_draw();
        EXPECT_NEAR(app->setting_uv_editor_size, c.expect, 1e-9);
        EXPECT_EQ(app->mouse_cursor, cr_size_ns);
        release();
        frame();
        EXPECT_EQ(app->window_busy, "");
    }
}

TEST_F(ViewTest, DividerHoverAndPressStartTheDragOnlyBesideTheSplit) {
    area(96, 200);
    app->setting_show_uv_editor = true;
    mouse_at(40, 100 + 5);  // within 6 px below the divider at half the height
    frame();
    EXPECT_EQ(app->mouse_cursor, cr_size_ns);
    press();
    frame();
    EXPECT_EQ(app->window_busy, "uveditorresize");
    EXPECT_DOUBLE_EQ(app->uv_editor_resize, 0.5);
    EXPECT_DOUBLE_EQ(app->view_area_height, 100);
    release();
    frame();
    EXPECT_EQ(app->window_busy, "");

    // In the preview the view takes the whole height and there is no divider.
    app->program_mode = program_mode_preview;
    frame();
    EXPECT_DOUBLE_EQ(app->view_area_height, 200);
    press();
    frame();
    EXPECT_NE(app->window_busy, "uveditorresize");
}

TEST(ViewToolbarBox, TurnsHorizontalWhenTheViewIsTooShort) {
    const ViewBox tall = view_toolbar_box(100, 50, 362), short_view = view_toolbar_box(100, 50, 361);
    EXPECT_EQ(tall.x, 116);
    EXPECT_EQ(tall.y, 66);
    EXPECT_EQ(tall.w, 36);
    EXPECT_EQ(tall.h, 329);
    EXPECT_EQ(short_view.w, 329);
    EXPECT_EQ(short_view.h, 36);
}

TEST(ViewSnapbarBox, CentredUnlessOverTheToolSetThenBesideOrBelowIt) {
    const struct Case {
        double view_width, view_height, x, y;  // the view at (100, 50); where the 150 px bar goes
    } cases[] = {
        {800, 600, 100 + 400 - 75, 66},  // centred, clear of the upright tool set
        {260, 600, 100 + 16 + 36 + 8, 66},  // beside the upright tool set
        {1000, 300, 100 + 500 - 75, 66},  // centred, clear of the tool set across
        {700, 300, 100 + 16 + 329 + 8, 66},  // beside the tool set across
        {360, 300, 116, 66 + 36 + 8},  // below the tool set across
        {128, 128, 100 + 64 - 75, 66},  // no room for the tool set across: centred
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view_width);
        const ViewBox tools = view_toolbar_box(100, 50, c.view_height);
        const ViewBox snap = view_snapbar_box(tools, 100, 50, c.view_width, 150);
        EXPECT_EQ(snap.x, c.x);
        EXPECT_EQ(snap.y, c.y);
        EXPECT_EQ(snap.w, 150);
        EXPECT_EQ(snap.h, 36);
    }
}

TEST_F(ViewTest, PreviewExportOverlayDarkensBothSidesOfAWideViewOnly) {
    app->program_mode = program_mode_preview;
    app->setting_preview_overlay = true;
    app->setting_preview_background = true;
    app->setting_preview_background_top = app->setting_preview_background_bottom = c_white;
    area(128, 80);  // bars of (128 - 80) / 2 = 24 px
    frame();
    EXPECT_LT(grey(colour_at(20, 40)), grey(colour_at(30, 40)) - 60);
    EXPECT_LT(grey(colour_at(110, 40)), grey(colour_at(100, 40)) - 60);
    EXPECT_EQ(colour_at(30, 40), colour_at(97, 40));

    area(80, 128);
    frame();
    EXPECT_EQ(colour_at(5, 60), colour_at(40, 60));
}

TEST_F(ViewTest, ViewsBelowOnePixelDrawRenderAndReadNothing) {
    app->panel_area_width = 0.9;
    app->content_width = 33;
    mouse_at(0, 0);
    press();
    frame();
    EXPECT_EQ(app->content_width, 33);
    EXPECT_EQ(view().surface, noone);
    EXPECT_EQ(app->window_busy, "");
}

TEST_F(ViewScene, ReleaseWithinFivePixelsPicksAndSixPixelsOrbitsWithoutPicking) {
    mouse_at(64, 64);
    settle_frames();
    press();
    frame();
    mouse_at(69, 64);
    frame();
    release();
    frame();
    EXPECT_EQ(el_edit, outer->id);

    el_deselect_all();
    const double angle = view_cam()->angle_xy;
    mouse_at(64, 64);
    settle_frames();
    press();
    frame();
    mouse_at(64, 70);
    frame();
    EXPECT_EQ(app->window_busy, "viewrotatecamera");
    EXPECT_EQ(app->mouse_cursor, cr_none);
    // The pointer moves on the display away from where the orbit puts it back.
    display_mouse_set(app->view_click_x, app->view_click_y + 12);
    frame();
    release();
    frame();
    EXPECT_EQ(app->window_busy, "");
    EXPECT_EQ(el_edit, noone);
    EXPECT_NE(view_cam()->angle_z, 0);
    EXPECT_EQ(view_cam()->angle_xy, angle);
}

// A flick that arrives whole while a frame is slow, the press with a move of 12 pixels, then the
// release with a key: the camera turns rather than a shape being picked, and the key comes once
// the drag is over, when the shortcuts take keys again.
TEST_F(ViewScene, AFlickInOneSlowFrameOrbitsAndAKeyAfterItsReleaseFindsTheDragOver) {
    mouse_at(64, 64);
    settle_frames();
    std::string busy_at_key = "no key";
    const auto queued_frames = [&] {
        for (int guard = 0; guard < 10 && input_queue_waiting() > 0; ++guard) {
            input_queue_take_frame();
            if (keyboard_check_pressed('R')) busy_at_key = app->window_busy;
            frame();
        }
    };
    input_queue_button(1, true, 64, 64);
    input_queue_motion(64, 76, 0, 12);
    queued_frames();
    EXPECT_EQ(app->window_busy, "viewrotatecamera");
    input_queue_button(1, false, 64, 76);
    input_queue_key('R', true);
    input_queue_key('R', false);
    queued_frames();
    EXPECT_EQ(busy_at_key, "");
    EXPECT_EQ(el_edit, noone);
}

// The pointer rests on the view, then a move onto the tool bar and a press come in one frame
// (a quick click, or a slow frame): the press is the bar's, and the view neither picks nor
// clears the selection.
TEST_F(ViewScene, APressThatComesWithAMoveOntoAToolBarIsNotTheViews) {
    click_centre();
    const int picked = el_edit;
    ASSERT_NE(picked, noone);
    mouse_at(width - 8, height - 8);
    settle_frames();
    const ViewBox tools = view_toolbar_box(0, 0, height);
    mouse_at(tools.x + 4, tools.y + 4);
    press();
    frame();
    EXPECT_NE(app->window_busy, "viewclick");
    release();
    frame();
    EXPECT_EQ(el_edit, picked);
}

TEST_F(ViewScene, BothButtonsInOneFrameFlyTheCamera) {
    mouse_at(64, 64);
    settle_frames();
    press(1);
    press(2);
    frame();
    EXPECT_EQ(app->window_busy, "viewmovecamera");
    EXPECT_EQ(app->window_focus, view().focus_name);
    release(1);
    release(2);
    frame();
    EXPECT_EQ(app->window_busy, "");
    EXPECT_EQ(el_edit, noone);
}

TEST_F(ViewScene, WheelZoomsFromTheSecondFrameOverTheViewAndWhileOrbiting) {
    WorkCamera& cam = *view_cam();
    cam.zoom_goal = 100;
    mouse_at(64, 64);
    input_mouse_wheel(-1);  // a notch towards the user
    frame();  // the first frame over it only claims the wheel
    EXPECT_DOUBLE_EQ(cam.zoom_goal, 100);
    input_mouse_wheel(-1);
    frame();
    EXPECT_DOUBLE_EQ(cam.zoom_goal, 125);
    input_mouse_wheel(1);
    frame();
    EXPECT_DOUBLE_EQ(cam.zoom_goal, 93.75);

    // Orbiting with the pointer off the view: the wheel still zooms.
    press();
    frame();
    mouse_at(64, 80);
    frame();
    ASSERT_EQ(app->window_busy, "viewrotatecamera");
    mouse_at(500, 500);
    frame();
    input_mouse_wheel(-1);
    frame();
    EXPECT_DOUBLE_EQ(cam.zoom_goal, 93.75 * 1.25);
    release();
    frame();

    cam.zoom_goal = 29000;
    mouse_at(64, 64);
    settle_frames();
    input_mouse_wheel(-1);
    frame();
    EXPECT_DOUBLE_EQ(cam.zoom_goal, cam_far);
}

TEST_F(ViewScene, ClicksPickByTheRulesOfTheTree) {
    struct Case {
        const char* what;
        std::function<void(ViewScene&)> before;
        std::function<int(ViewScene&)> expect;  // the edited element after the click
        int key = 0;
    };
    const Case cases[] = {
        {"first click: the top-level part", [](ViewScene&) {}, [](ViewScene& s) { return s.outer->id; }},
        {"something selected: the shape", [](ViewScene& s) { el_select(*s.inner); },
         [](ViewScene& s) { return s.front->id; }},
        {"Control: the shape", [](ViewScene&) {}, [](ViewScene& s) { return s.front->id; }, vk_control},
        {"selected shape: what lies behind", [](ViewScene& s) { el_select(*s.front); },
         [](ViewScene& s) { return s.back->id; }},
        {"selected shape, nothing behind: deselect",
         [](ViewScene& s) {
             el_select(*s.front);
             s.back->hidden = true;
         },
         [](ViewScene&) { return noone; }},
        {"Shift on empty space keeps", [](ViewScene& s) { s.back->hidden = true; el_select(*s.front); s.front->hidden = true; },
         [](ViewScene& s) { return s.front->id; }, vk_shift},
        {"hidden shape: behind it", [](ViewScene& s) { s.front->hidden = true; },
         [](ViewScene& s) { return s.back->id; }, vk_control},
        {"locked shape: behind it", [](ViewScene& s) { s.front->locked = true; },
         [](ViewScene& s) { return s.back->id; }, vk_control},
        {"shape under a locked part: behind it",
         [](ViewScene& s) {
             s.inner->locked = true;
             el_update_lock_tree(false);
         },
         [](ViewScene& s) { return s.back->id; }, vk_control},
        {"parts picked whole", [](ViewScene&) { app->setting_hide_shapes = true; },
         [](ViewScene& s) { return s.inner->id; }, vk_control},
        {"preview: nothing", [](ViewScene& s) {
             el_select(*s.inner);
             app->program_mode = program_mode_preview;
         },
         [](ViewScene& s) { return s.inner->id; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        el_deselect_all();
        front->hidden = back->hidden = front->locked = inner->locked = false;
        el_update_lock_tree(false);
        app->setting_hide_shapes = false;
        app->program_mode = program_mode_modeling;
        c.before(*this);
        if (c.key) key(c.key, true);
        click_centre();
        if (c.key) key(c.key, false);
        EXPECT_EQ(el_edit, c.expect(*this));
    }

    // The sky clicked with nothing selected changes nothing: no step, no change to save.
    el_deselect_all();
    app->program_mode = program_mode_modeling;
    app->model_changed = false;
    const int steps = app->history_amount;
    click(width - 5, 5);
    EXPECT_EQ(app->history_amount, steps);
    EXPECT_FALSE(app->model_changed);
}

TEST_F(ViewTest, ShapesWhoseIdsAre2To24ApartPickApartAndGetAnOutlineBetweenThem) {
    ModelElement& p = part(root());
    // Ids are never handed out twice, so the two are placed past every id used before.
    const std::int64_t base = (p.id / 0x1000000 + 2) * 0x1000000 + 11;
    instance_next_id_set(base);
    ModelElement& left = box(p.id, point3D(-8, 0, 8), 16);
    instance_next_id_set(base + 0x1000000);
    ModelElement& right = box(p.id, point3D(8, 0, 8), 16);
    ASSERT_EQ(right.id - left.id, 0x1000000);
    build();
    look_at(point3D(0, -100, 8), point3D(0, 0, 8));
    app->setting_outline_opacity = 0;
    frame();
    const point2D seam = screen_of(point3D(0, -8, 8));
    const int sx = int(seam[0]), sy = int(seam[1]);
    const double plain = grey(colour_at(sx, sy));
    app->setting_outline_opacity = 0.15;
    frame();
    EXPECT_NEAR(grey(colour_at(sx, sy)) / plain, 0.85, 0.03);

    key(vk_control, true);
    for (const ModelElement* block : {&left, &right}) {
        el_deselect_all();
        const point2D at = screen_of(point3D(block->value[POS_X], -8, 8));
        mouse_at(at[0], at[1]);
        settle_frames();
        press();
        frame();
        release();
        frame();
        EXPECT_EQ(el_edit, block->id);
    }
}

TEST_F(ViewTest, OutlinesDarkenTheSeamOfTouchingBlocksByTheOpacityOnly) {
    ModelElement& p = part(root());
    box(p.id, point3D(-8, 0, 8), 16);
    box(p.id, point3D(8, 0, 8), 16);
    build();
    look_at(point3D(0, -100, 8), point3D(0, 0, 8));
    app->setting_lighting = false;

    // The texture's own edge lines run along the seam too: compare with the image without outlines.
    app->setting_outline_opacity = 0;
    frame();
    EXPECT_EQ(render_surface[0], noone);  // no outline pass ran
    const point2D seam = screen_of(point3D(0, -8, 8));
    const int sx = int(seam[0]), sy = int(seam[1]);
    const double plain_left = grey(colour_at(sx - 1, sy)), plain_right = grey(colour_at(sx, sy));
    const int inside = colour_at(sx - 5, sy);

    app->setting_outline_opacity = 0.15;
    frame();
    EXPECT_NEAR(grey(colour_at(sx - 1, sy)) / plain_left, 0.85, 0.03);
    EXPECT_NEAR(grey(colour_at(sx, sy)) / plain_right, 0.85, 0.03);
    EXPECT_EQ(colour_at(sx - 5, sy), inside);
    EXPECT_EQ(colour_at(sx + 5, sy), colour_at(sx - 5, sy));
}

TEST_F(ViewScene, SelectedBlockGetsAWhiteRingOutsideItsSilhouetteEvenBehindAnother) {
    app->setting_outline_opacity = 0;
    el_select(*back);
    frame();
    EXPECT_TRUE(picture_matches("view_selection_border"));
    // Beside the back block's edge, over the sky: white; a little inside it: not.
    point2D edge = screen_of(point3D(-20, 20, 8));
    EXPECT_TRUE(near(int(edge[0]) + 1, int(edge[1]), 1, c_white));
    EXPECT_FALSE(near(int(edge[0]) - 4, int(edge[1]), 1, c_white));

    // A small selected block behind a large one: its ring lies over the one in front.
    front->value[SIZE_X] = front->value[SIZE_Z] = 40;
    front->value[OFFSET_X] = front->value[OFFSET_Z] = -20;
    back->value[SIZE_X] = back->value[SIZE_Z] = 10;
    back->value[OFFSET_X] = back->value[OFFSET_Z] = -5;
    build();
    frame();
    edge = screen_of(point3D(-5, 35, 8));
    EXPECT_TRUE(near(int(edge[0]) + 1, int(edge[1]), 1, c_white));
    EXPECT_FALSE(near(int(edge[0]) + 5, int(edge[1]), 1, c_white));

    // A hidden selected shape has none.
    back->hidden = true;
    el_update_hidden_tree(false);
    frame();
    EXPECT_FALSE(near(int(edge[0]) + 1, int(edge[1]), 1, c_white));
}

TEST_F(ViewScene, SelectionBorderWithoutATargetKeepsTheMaskAndAZeroSizeMaskIsOnePixel) {
    el_select(*front);
    render_start(noone, noone, 32, 32);
    const int mask = render_select(noone);
    EXPECT_EQ(surface_get_width(mask), 32);
    Image image;
    ASSERT_TRUE(surface_read(mask, image));
    EXPECT_EQ(image.pixels[(16 * 32 + 16) * 4 + 3], 255);  // the front block covers the middle
    EXPECT_EQ(image.pixels[3], 0);
    EXPECT_EQ(render_select(mask), mask);
    render_done();
    surface_free(mask);

    render_start(noone, noone, 0, 0);
    const int tiny = render_select(noone);
    render_done();
    EXPECT_EQ(surface_get_width(tiny), 1);
    EXPECT_EQ(surface_get_height(tiny), 1);
    surface_free(tiny);
}

TEST_F(ViewScene, MarkersShowTheEditedElementAndItsParent) {
    app->setting_outline_opacity = 0;
    // Nothing selected: the overlay is made with the picture, so that the first selection finds
    // it, and nothing is laid over the image.
    frame();
    const int overlay = render_overlay;
    EXPECT_TRUE(surface_exists(overlay));
    EXPECT_FALSE(view().overlay_shown);

    // A nested part with the select tool: a magenta marker at its parent, a cyan disc at it.
    inner->value[POS_X] = 20;
    build();
    el_select(*inner);
    frame();
    EXPECT_TRUE(picture_matches("view_markers"));
    EXPECT_EQ(render_overlay, overlay);
    const point2D at_parent = screen_of(point3D(0, 0, 0)), at_inner = screen_of(point3D(20, 0, 0));
    const int px = int(at_parent[0]), py = int(at_parent[1]);
    EXPECT_TRUE(near(px, py, 13, magenta));
    EXPECT_TRUE(near(int(at_inner[0]), int(at_inner[1]), 4, cyan));

    // A top-level part: the disc, no parent marker.
    el_deselect_all();
    el_select(*outer);
    frame();
    EXPECT_TRUE(near(px, py, 4, cyan));
    EXPECT_FALSE(near(px, py, 16, magenta));

    // Another tool: the tool's icon on the background disc instead of the cyan one.
    app->tool_selected = tool_move;
    frame();
    EXPECT_FALSE(near(px, py, 16, cyan));
    int icon = 0;
    for (int k = 0; k < 3; ++k) {
        const double a = a_text_secondary, under = channel(c_background, k), over = channel(c_text_secondary, k);
        icon |= int(std::lround(under * (1 - a) + over * a)) << (8 * k);
    }
    EXPECT_TRUE(near(px, py, 12, icon, 12));

    // Resizing the view resizes the overlay, in place, to twice the new size.
    area(64, 48);
    frame();
    EXPECT_EQ(render_overlay, overlay);
    EXPECT_EQ(surface_get_width(render_overlay), 128);
    EXPECT_EQ(surface_get_height(render_overlay), 96);
}

TEST_F(ViewScene, DragTooltipsNameTheDraggedValueAndGiveScalesInScreenOrder) {
    el_select(*front);
    front->value[OFFSET_Y] = -3.5;
    front->value[SCA_X] = 1;
    front->value[SCA_Y] = 2;
    front->value[SCA_Z] = 3;
    struct Seen {
        std::string text;
        double x = 0, y = 0;
        bool right = false;
        int count = 0;
    };
    static Seen seen;
    seen = {};
    view_tip_hook = [](const std::string& text, double x, double y, bool right) {
        seen = {text, x, y, right, seen.count + 1};
    };
    mouse_at(30, 40);
    frame();
    EXPECT_EQ(seen.count, 0);

    app->view_control_edit = OFFSET_Y;
    app->window_busy = "rendercontrol";
    app->mouse_click_x = 12;
    app->mouse_click_y = 34;
    frame();
    EXPECT_EQ(seen.text, text_get("tooltippivoty", -3.5));
    EXPECT_EQ(seen.x, 12);
    EXPECT_EQ(seen.y, 34);
    EXPECT_TRUE(seen.right);

    app->view_control_edit = ROT_Z;
    EXPECT_EQ(view_drag_tip().text, text_get("tooltiprotationz", front->value[ROT_Z]));

    app->window_busy = "rendercontrolscalexyz";
    app->setting_z_is_up = false;
    EXPECT_EQ(view_drag_tip().text, text_get("tooltipscalexyz", 1, 3, 2));
    EXPECT_FALSE(view_drag_tip().force_right);
    app->setting_z_is_up = true;
    EXPECT_EQ(view_drag_tip().text, text_get("tooltipscalexyz", 1, 2, 3));
    app->window_busy.clear();
}

// The view draws its image again when, and only when, something the image shows changed: an idle
// frame renders nothing, each input below renders once, and what moves with time renders every
// frame while it moves.
TEST_F(ViewScene, RendersTheImageAgainOnlyWhenWhatItShowsChanged) {
    el_select(*front);
    app->tool_selected = tool_move;
    settle_frames();
    const auto renders_of = [this](int frames) {
        const std::uint64_t before = render_high_count;
        for (int i = 0; i < frames; ++i) frame();
        return render_high_count - before;
    };
    ASSERT_EQ(renders_of(2), 0u);

    // The Step after an edit builds the buffers it flagged, as the frame loop runs it.
    const auto step = [] { app_update_shape_vbuffer(); };
    struct Change {
        const char* what;
        std::function<void()> make;
        std::uint64_t finishing = 0;  // renders of the frames after it: a moved camera's finished picture
    };
    Texture* texture = instance_new<Texture>();
    const Change changes[] = {
        {"camera", [] { view_cam()->angle_look_xy += 2; }, 1},
        {"view size", [this] { area(width + 8, height); }},
        {"setting", [] { app->setting_outline_opacity = 0.4; }},
        {"theme", [] {
             app->setting_theme = theme_dark;
             interface_update();
         }},
        {"value", [&] {
             axis_edit = 0;
             action_el_pos(3, 1);
             step();
         }},
        {"selection", [this] { action_el_select(back->id); }},
        {"new shape", [&] {
             action_el_select(inner->id);
             action_el_duplicate();
             step();
         }},
        {"hidden", [this] { action_el_hide(back->id); }},
        {"texture given", [&] {
             tex_load(*texture, test_temp_folder() + "missing.png");
             action_el_select(front->id);
             action_el_texture(texture->id);
             step();
         }},
        {"texture image", [&] { tex_load(*texture, test_temp_folder() + "missing_too.png"); }},
        {"buffer rebuilt", [this] { shape_update_vbuffer(front->id); }},
        {"program mode", [] { app->program_mode = program_mode_preview; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        EXPECT_EQ(renders_of(1), 1u);
        EXPECT_EQ(renders_of(2), change.finishing);
        EXPECT_EQ(renders_of(2), 0u);
    }

    // The overlay follows the tool and the pointer without a render.
    app->program_mode = program_mode_modeling;
    EXPECT_EQ(renders_of(1), 1u);
    app->tool_selected = tool_rotate;
    mouse_at(width / 2.0, height / 2.0);
    EXPECT_EQ(renders_of(2), 0u);
    EXPECT_TRUE(view().overlay_shown);

    // Time moves the picture while a shown shape bounces, and while one sways in the wind.
    current_step += 1;
    EXPECT_EQ(renders_of(1), 0u);
    action_el_select(front->id);
    action_el_hover(1);
    step();
    frame();
    for (int i = 0; i < 3; ++i) {
        current_step += 1;
        EXPECT_EQ(renders_of(1), 1u);
    }
    action_el_hover(0);
    action_el_wind_axis(wind_axis_all);
    step();
    frame();
    current_step += 1;
    EXPECT_EQ(renders_of(1), 0u);  // no wind yet
    app->setting_wind = true;
    app->setting_wind_speed = app->setting_wind_strength = 1;
    frame();
    for (int i = 0; i < 3; ++i) {
        current_step += 1;
        EXPECT_EQ(renders_of(1), 1u);
    }
}

// With occlusion on, a frame whose camera moved draws the image coarser, and the first frame in
// which the camera stands draws it finished: the same picture as before the move.
TEST_F(ViewScene, ImageDrawnCoarserWhileTheCameraMovesIsFinishedOnceItStands) {
    app->setting_modeling_ssao = true;
    settle_frames();
    const auto view_image = [] {
        Image image;
        EXPECT_TRUE(surface_read(view().surface, image));
        return image;
    };
    const Image before = view_image();
    const auto renders_of = [this](int frames) {
        const std::uint64_t before = render_high_count;
        for (int i = 0; i < frames; ++i) frame();
        return render_high_count - before;
    };
    ASSERT_FALSE(view_picture_moving());
    view_cam()->angle_look_xy += 2;
    EXPECT_EQ(renders_of(1), 1u);
    EXPECT_TRUE(view_picture_moving());
    view_cam()->angle_look_xy -= 2;
    EXPECT_EQ(renders_of(1), 1u);
    EXPECT_TRUE(view_picture_moving());
    EXPECT_EQ(renders_of(1), 1u);
    EXPECT_FALSE(view_picture_moving());
    EXPECT_EQ(view_image().pixels, before.pixels);
    EXPECT_EQ(renders_of(2), 0u);

    // A view that the frames after its move no longer draw (the model closed) waits for nothing.
    view_cam()->angle_look_xy += 2;
    frame();
    ASSERT_TRUE(view_picture_moving());
    frames_run += 2;
    EXPECT_FALSE(view_picture_moving());
    frames_run -= 2;
}

// A model changed frame after frame (a handle dragged) is drawn the same way from its second
// frame on; a single change, and the first frame in which the model stands, are drawn finished.
TEST_F(ViewScene, ImageOfAModelChangedFrameAfterFrameIsDrawnCoarserAndFinishedOnceItStands) {
    app->setting_modeling_ssao = true;
    el_select(*front);
    settle_frames();
    const auto move_by = [this](double by) {
        axis_edit = 0;
        action_el_pos(by, 1);
        app_update_shape_vbuffer();
        frame();
    };
    move_by(1);
    EXPECT_FALSE(view_picture_moving());
    frame();
    move_by(1);
    EXPECT_FALSE(view_picture_moving());  // a frame stood between the two changes
    move_by(1);
    EXPECT_TRUE(view_picture_moving());
    move_by(-1);
    EXPECT_TRUE(view_picture_moving());
    const std::uint64_t renders = render_high_count;
    frame();
    EXPECT_EQ(render_high_count, renders + 1);
    EXPECT_FALSE(view_picture_moving());
    Image finished, fresh;
    ASSERT_TRUE(surface_read(view().surface, finished));
    view().picture_drawn = false;
    frame();
    ASSERT_TRUE(surface_read(view().surface, fresh));
    EXPECT_EQ(finished.pixels, fresh.pixels);
}

// The manipulators reach the window brought down from their overlay and laid over the image; the
// same as the image copied up to twice its size, the overlay drawn over it there and the whole
// brought down, within 2 levels a channel.
TEST_F(ViewScene, OverlayLaidOverTheImageMatchesItDrawnOverTheImageAtTwiceTheSize) {
    el_select(*front);
    app->tool_selected = tool_transform;
    frame();
    ASSERT_TRUE(view().overlay_shown);
    Image shown;
    ASSERT_TRUE(surface_read(surface, shown));

    const int up = surface_create(2 * width, 2 * height), down = surface_create(width, height);
    ASSERT_TRUE(surface_set_target(up));
    draw_surface_ext(view().surface, 0, 0, 2, 2, 0, c_white, 1);
    gpu_set_blendmode_ext_sepalpha(bm_one, bm_inv_src_alpha, bm_zero, bm_one);
    draw_surface(render_overlay, 0, 0);
    gpu_set_blendmode(bm_normal);
    surface_reset_target();
    ASSERT_TRUE(surface_set_target(down));
    gpu_set_tex_filter(true);
    draw_surface_ext(up, 0, 0, 0.5, 0.5, 0, c_white, 1);
    gpu_set_tex_filter(false);
    surface_reset_target();
    Image expected;
    ASSERT_TRUE(surface_read(down, expected));
    surface_free(up);
    surface_free(down);

    int worst = 0, drawn = 0;
    for (std::size_t i = 0; i < shown.pixels.size(); i += 4)
        for (std::size_t k = 0; k < 3; ++k) {
            const int difference = std::abs(int(shown.pixels[i + k]) - int(expected.pixels[i + k]));
            worst = std::max(worst, difference);
        }
    // The manipulators are there at all: the overlay covers part of the view.
    Image overlay;
    ASSERT_TRUE(surface_read(render_overlay, overlay));
    for (std::size_t i = 3; i < overlay.pixels.size(); i += 4) drawn += overlay.pixels[i] > 0;
    EXPECT_GT(drawn, 100);
    EXPECT_LE(worst, 2);
}

TEST_F(ViewScene, OutlinesBorderAndMarkersMatchTheirPicture) {
    area(128, 128);
    inner->value[POS_X] = 6;
    inner->value[ROT_Z] = 20;
    build();
    look_at(point3D(50, -90, 50), point3D(0, 10, 8));
    el_select(*front);
    app->tool_selected = tool_move;
    frame();
    EXPECT_TRUE(picture_matches("view_outlines_border_markers"));
}

}  // namespace
