// The 3D view in a real GL context: a model root with its undo history, the shaders, cameras,
// ground and sky, the light theme, the English texts and the interface images, the view record,
// and frames run as the host runs them (the Step's mouse update, then the panel area's call of
// view_area_draw into a window-sized surface) with input given as data.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/app_events.h"
#include "app/app_updates.h"
#include "app/mouse.h"
#include "bridge/frame_clock.h"
#include "bridge/texts.h"
#include "history/history_fixture.h"
#include "interface/interface_startup.h"
#include "interface/language.h"
#include "interface/themes.h"
#include "model/element_values.h"
#include "model/part_update.h"
#include "model/shape_vbuffer.h"
#include "model/vertex_format.h"
#include "render/data_assets.h"
#include "render/ground_and_sky.h"
#include "render/render.h"
#include "render/render_frame.h"
#include "render/shader_registry.h"
#include "render/world_pass.h"
#include "runtime/containers.h"
#include "runtime/display_mouse.h"
#include "runtime/draw.h"
#include "runtime/frame_loop.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/images.h"
#include "runtime/input.h"
#include "runtime/surfaces.h"
#include "runtime/views.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "support/control_fixture.h"
#include "support/reference_pictures.h"
#include "ui/widgets/interface_images.h"
#include "util/projection.h"
#include "view/camera.h"
#include "runtime/control_trace.h"
#include "runtime/files.h"
#include "support/camera_aim.h"
#include "support/program_state.h"
#include "support/test_support.h"
#include "util/matrices.h"
#include "view/view.h"
#include "view/view_shapes.h"
#include "view/view_state.h"

struct ViewTest : HistoryTest {
    // The window-sized target the frames draw into; the panel area covers it.
    int surface = -1;
    // Big enough that the middle of the view lies below its floating bars.
    int width = 128, height = 128;
    Image read;

    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        HistoryTest::SetUp();
        vertex_format_startup();
        ASSERT_TRUE(shader_startup());
        camera_startup();
        background_ground_startup();
        background_sky_startup();
        shared_interface();
        app_startup_window();
        app_startup_themes();
        app->setting_theme = theme_light;
        interface_update();
        render_data_images_startup();
        app_startup_interface_views();
        App& a = *app;
        a.program_mode = program_mode_modeling;
        a.setting_outline_opacity = 0.15;
        a.setting_lighting = true;
        a.setting_uv_editor_size = 0.5;
        a.setting_z_is_up = true;
        a.snap_value = 0.0001;
        a.tool_selected = tool_select;
        // The floating bars still run but draw nothing, so pixels show the view alone (their
        // shadows reach into it).
        a.toolset_alpha = a.toolset_snap_alpha = 0;
        fps = 60;
        delta = 1;
        current_step = 0;
        gpu_program_set(0);
        gpu_set_blendenable(true);
        gpu_set_blendmode(bm_normal);
        gpu_set_texfilter(false);
        gpu_set_ztestenable(false);
        gpu_set_zwriteenable(false);
        gpu_set_cullmode(cull_counterclockwise);
        input_release_all();
        input_frame_start();
        input_mouse_position(-1000, -1000);
        area(width, height);
        // No panels here to show a drag's tip; a test that reads tips installs its own.
        view_tip_hook = [](const std::string&, double, double, bool) {};
    }
    void TearDown() override {
        while (surface_reset_target()) {
        }
        surface_free(surface);
        render_free();
        surface_free(render_overlay);
        render_overlay = noone;
        shader_clear();
        render_shader_obj = noone;
        app_hooks_install();  // the program's hooks back
        input_release_all();
        input_frame_start();
        gpu_set_cullmode(cull_noculling);
        draw_set_colour(c_white);
        draw_set_alpha(1);
        HistoryTest::TearDown();
    }

    // Fonts and texts once per program: loading them for every test would only cost time.
    static void shared_interface() {
        static bool ready = false;
        static InterfaceState fonts;
        if (!ready) {
            app_startup_fonts();
            fonts = *app;
            language_english_map = ds_map_create();
            language_map = ds_map_create();
            language_load(language_folder() + language_english_filename, language_english_map);
            ds_map_copy(language_map, language_english_map);
            interface_images_startup();
            // Every later test starts from these texts again.
            program_texts_keep();
            ready = true;
        }
        app->font_heading = fonts.font_heading;
        app->font_emphasis = fonts.font_emphasis;
        app->font_label = fonts.font_label;
        app->font_value = fonts.font_value;
    }

    // The panel area (and so the view, without panels) at w x h, and a target of that size.
    void area(int w, int h) {
        width = w;
        height = h;
        surface_free(surface);
        surface = surface_create(w, h);
        ASSERT_GE(surface, 0);
        // The 2-D camera the window draws with, as the window's resize sets it.
        camera_set_view_pos(cam_window, 0, 0);
        camera_set_view_size(cam_window, w, h);
        app->panel_area_x = app->panel_area_y = 0;
        app->panel_area_width = w;
        app->panel_area_height = h;
    }

    // One frame: the Step's mouse update, then the view area drawn; the edges of this frame's
    // input are forgotten afterwards.
    void frame() {
        app_update_mouse();
        ASSERT_TRUE(surface_set_target(surface));
        draw_clear_alpha(c_background, 1);
        draw_set_colour(c_white);
        draw_set_alpha(1);
        view_area_draw();
        surface_reset_target();
        input_frame_start();
        read.pixels.clear();
    }
    // Frames with the pointer resting, as a person's pause before a click.
    void settle_frames(int n = 2) {
        for (int i = 0; i < n; ++i) frame();
    }
    static void mouse_at(double x, double y) { input_mouse_position(x, y); }
    static void press(int button = 1) { input_mouse_button(button, true); }
    static void release(int button = 1) { input_mouse_button(button, false); }
    static void key(int k, bool down) { input_key(k, down); }

    int colour_at(int x, int y) {
        if (read.pixels.empty()) {
            EXPECT_TRUE(surface_read(surface, read));
        }
        if (x < 0 || y < 0 || x >= read.width || y >= read.height) return -1;
        const std::uint8_t* p = read.pixels.data() + (std::size_t(y) * std::size_t(read.width) + std::size_t(x)) * 4;
        return p[0] | p[1] << 8 | p[2] << 16;
    }
    // Whether a pixel within reach of (x, y) (a square) has the colour, within levels a channel.
    bool near(int x, int y, int reach, int colour, int levels = 6) {
        for (int j = y - reach; j <= y + reach; ++j)
            for (int i = x - reach; i <= x + reach; ++i) {
                const int c = colour_at(i, j);
                if (c < 0) continue;
                bool same = true;
                for (int k = 0; k < 3; ++k)
                    if (std::abs(((c >> (8 * k)) & 255) - ((colour >> (8 * k)) & 255)) > levels) same = false;
                if (same) return true;
            }
        return false;
    }
    // What run draws with the control trace on: the lines of its frame.
    template <class Run>
    static std::string traced(Run&& run) {
        return trace_controls(run);
    }
    std::string traced_frame() {
        return traced([this] { frame(); });
    }
    // The last frame, or the rectangle of it, matches the reference picture of that name.
    ::testing::AssertionResult picture_matches(const std::string& name) {
        return picture_matches(name, 0, 0, width, height);
    }
    ::testing::AssertionResult picture_matches(const std::string& name, int x, int y, int w, int h) {
        Image shown;
        if (!surface_read(surface, shown)) return ::testing::AssertionFailure() << "the view's surface cannot be read";
        return matches_reference(image_crop(shown, x, y, w, h), name);
    }

    static View& view() { return *view_main(); }

    // A block of the size at the position in the part, its buffer built.
    ModelElement& box(int parent, const point3D& at, double size) {
        ModelElement& b = make(el_type_block, parent);
        b.value[POS_X] = at[0];
        b.value[POS_Y] = at[1];
        b.value[POS_Z] = at[2];
        b.value[SIZE_X] = b.value[SIZE_Y] = b.value[SIZE_Z] = size;
        b.value[OFFSET_X] = b.value[OFFSET_Y] = -size / 2;
        b.value[OFFSET_Z] = -size / 2;
        return b;
    }
    // Derived values and buffers, as the Steps after an edit leave them.
    static void build() {
        el_update_part(app->id);
        with_all<ModelElement>([](ModelElement& el) {
            if (!el.is_part()) shape_update_vbuffer(el.id);
        });
    }
    // The work camera at from, looking at target.
    static void look_at(const point3D& from, const point3D& target) { camera_look_at(from, target); }
    // Where a world point shows in the view, under the last frame's camera.
    point2D screen_of(const point3D& p) const {
        return point3D_project(p, view_proj_matrix, app->content_width, app->content_height);
    }
};

// A block in a part at the origin, seen from the side and above, selected.
struct ManipulatorTest : ViewTest {
    ModelElement *holder = nullptr, *block = nullptr;
    void SetUp() override {
        ViewTest::SetUp();
        // Large enough that the arrows reach well past the pivot marker's disc.
        area(256, 256);
        app->setting_outline_opacity = 0;
        holder = &part(root());
        block = &box(holder->id, point3D(0, 0, 0), 8);
        build();
        look_at(point3D(70, -90, 60), point3D(0, 0, 0));
        el_select(*block);
    }
    // Where the end of the move arrow of the axis shows in the view, as the last frame drew it.
    point2D arrow_end(int axis, double length_factor = 0.125) {
        const double d = point3D_distance(cam_from, element_get(el_edit)->world_pos);
        vec3 u(0);
        u[axis] = length_factor * d;
        return screen_of(point3D_mul_matrix(u, view_edit_frame(*element_get(el_edit))));
    }
    // A point on the arrow's line near its end, away from the other arrows.
    point2D arrow_middle(int axis) {
        const point2D o = screen_of(element_get(el_edit)->world_pos), e = arrow_end(axis);
        return point2D(o[0] + (e[0] - o[0]) * 0.8, o[1] + (e[1] - o[1]) * 0.8);
    }
    // The pointer rests on the point until the handle there is hovered, then the button goes
    // down.
    void grab(const point2D& at) {
        mouse_at(at[0], at[1]);
        settle_frames();
        press();
        frame();
    }
    // The pointer moves by (dx, dy) in one frame.
    void move_by(double dx, double dy) {
        mouse_at(mouse_x + dx, mouse_y + dy);
        frame();
    }
    void drop() {
        release();
        frame();
    }
    // The pointer's movement that carries the drag by amount world units along the axis.
    vec2 along(double amount) const {
        const vec2 v = app->view_control_vec;
        const double d = point3D_distance(cam_from, element_get(el_edit)->world_pos) * 0.125;
        return vec2_mul(vec2_normalize(v), amount / d * vec2_length(v));
    }
};
