#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "actions/toolbar_actions.h"
#include "app/app_events.h"
#include "history/element_actions.h"
#include "history/history.h"
#include "settings/theme_colors.h"
#include "model/element_tree.h"
#include "model/model_files.h"
#include "model/texture_record.h"
#include "model/model_fixture.h"
#include "model/part_update.h"
#include "model/selection.h"
#include "model/shape_vbuffer.h"
#include "model/vbuffers.h"
#include "model/vertex_format.h"
#include "render/ground_and_sky.h"
#include "render/data_assets.h"
#include "render/render_frame.h"
#include "render/shape_batches.h"
#include "render/shader_registry.h"
#include "render/world_pass.h"
#include "runtime/draw.h"
#include "runtime/gpu_program.h"
#include "runtime/gpu_state.h"
#include "runtime/images.h"
#include "runtime/sprites.h"
#include "runtime/surfaces.h"
#include "runtime/vertex_buffers.h"
#include "runtime/window.h"
#include "support/reference_pictures.h"
#include "support/test_support.h"
#include "util/matrices.h"
#include "util/projection.h"
#include "view/camera.h"

namespace {

// Nothing the passes draw comes out in this colour.
constexpr int untouched = 0x030201;
constexpr int pass_red = 0x0000FF, pass_green = 0x00FF00, pass_blue = 0xFF0000, yellow = 0x00FFFF;
constexpr int grid_colour = 4210752;

int channel(int colour, int i) { return (colour >> (8 * i)) & 255; }
bool near_colour(int a, int b, int levels) {
    for (int i = 0; i < 3; i++)
        if (std::abs(channel(a, i) - channel(b, i)) > levels) return false;
    return true;
}
int distance(int a, int b) {
    int d = 0;
    for (int i = 0; i < 3; i++) d += std::abs(channel(a, i) - channel(b, i));
    return d;
}

struct Frame {
    Image image;
    int at(int x, int y) const {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return -1;
        const std::uint8_t* p = &image.pixels[std::size_t((y * image.width + x) * 4)];
        return p[0] | p[1] << 8 | p[2] << 16;
    }
    // The pixel a world point lands on under the last world camera.
    std::pair<int, int> pixel_of(const point3D& p) const {
        const point2D s = point3D_project(p, view_proj_matrix, image.width, image.height);
        return {int(std::floor(s[0])), int(std::floor(s[1]))};
    }
    int at(const point3D& p) const {
        auto [x, y] = pixel_of(p);
        return at(x, y);
    }
    // Whether a pixel within one of where the point lands has the colour (lines land within one).
    bool near_point_has(const point3D& p, int colour, int levels = 2) const {
        auto [x, y] = pixel_of(p);
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (near_colour(at(x + dx, y + dy), colour, levels)) return true;
        return false;
    }
    int count_not(int colour) const {
        int n = 0;
        for (int y = 0; y < image.height; y++)
            for (int x = 0; x < image.width; x++) n += at(x, y) != colour;
        return n;
    }
};

struct WorldPass : ModelTest {
    int surface = -1;
    // The palette is the program's: the colours set here go back as they were for later tests.
    std::array<int, 5> palette{};

    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        ModelTest::SetUp();
        vertex_format_startup();
        ASSERT_TRUE(shader_startup());
        camera_startup();
        background_ground_startup();
        background_sky_startup();
        palette = {c_axisred, c_axisgreen, c_axisblue, c_viewport_top, c_viewport_bottom};
        c_axisred = 0x2040E0;
        c_axisgreen = 0x30C040;
        c_axisblue = 0xE06020;
        c_viewport_top = 0xF0A060;
        c_viewport_bottom = 0x406080;
        app->program_mode = program_mode_modeling;
        current_step = 0;
    }
    void TearDown() override {
        while (surface_reset_target()) {
        }
        surface_free(surface);
        shader_clear();
        render_shader_obj = noone;
        int* const colours[] = {&c_axisred, &c_axisgreen, &c_axisblue, &c_viewport_top, &c_viewport_bottom};
        for (std::size_t i = 0; i < palette.size(); i++) *colours[i] = palette[i];
        ModelTest::TearDown();
    }

    static void look(const point3D& from, double xy, double z, double roll = 0) {
        WorkCamera& c = *view_cam();
        c.from = from;
        c.angle_look_xy = xy;
        c.angle_look_z = z;
        c.roll = roll;
    }
    static void look_at(const point3D& from, const point3D& target) {
        const vec3 d = point3D_sub(target, from);
        constexpr double degrees = 180 / 3.14159265358979323846;
        look(from, std::atan2(d[1], -d[0]) * degrees, std::atan2(d[2], std::hypot(d[0], d[1])) * degrees);
    }
    // One render of the size over the clear colour: the sky when asked, then the world pass in
    // the mode (none: -1).
    Frame render(int mode, int size, bool sky = false, int clear = untouched) {
        if (!surface_exists(surface)) surface = surface_create(size, size);
        surface_resize(surface, size, size);
        EXPECT_TRUE(surface_set_target(surface));
        draw_clear_alpha(clear, 1);
        render_start(surface, noone, size, size);
        render_world_start();
        if (sky) render_world_background();
        if (mode >= 0) render_world(mode);
        render_world_done();
        render_done();
        surface_reset_target();
        Frame f;
        EXPECT_TRUE(surface_read(surface, f.image));
        return f;
    }

    static std::string fixture(const std::string& name) {
        return test_source_dir() + "tests/render/fixtures/" + name;
    }
    // Opens the fixture model and builds every shape's buffer, as the Steps after opening do.
    static void open_world() {
        ASSERT_TRUE(model_load(fixture("world.ormodel")));
        with_all<ModelElement>([](ModelElement& el) {
            if (!el.is_part()) shape_update_vbuffer(el.id);
        });
    }
    // Opens the fixture model again, as it is in the file. Opening resets the camera.
    static void reopen_world() {
        app->model_changed = false;
        el_deselect_all();
        open_world();
    }
    static ModelElement& named(const std::string& name) {
        ModelElement* found = nullptr;
        with_all<ModelElement>([&](ModelElement& el) {
            if (el.name == name) found = &el;
        });
        static ModelElement none;
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : none;
    }
};

}  // namespace

TEST_F(WorldPass, GroundIsDrawnInTheModellingModeExceptForDepthShapesPickingAndSelection) {
    look_at(point3D(-30, -90, 70), point3D(0, 0, 0));
    const int modes[] = {render_mode_color,       render_mode_color_light, render_mode_sky,
                         render_mode_preview,     render_mode_depth,       render_mode_high_light_sun,
                         render_mode_high_ssao_depth_normal, render_mode_shape, render_mode_normals,
                         render_mode_click,       render_mode_select,      render_mode_alpha,
                         render_mode_alpha_aa};
    for (int program_mode : {program_mode_modeling, program_mode_preview}) {
        app->program_mode = program_mode;
        for (int mode : modes) {
            SCOPED_TRACE(testing::Message() << "program mode " << program_mode << ", render mode " << mode);
            gpu_set_texfilter(true);
            const Frame f = render(mode, 64);
            const bool ground = program_mode == program_mode_modeling && mode != render_mode_depth &&
                                mode != render_mode_shape && mode != render_mode_click && mode != render_mode_select;
            EXPECT_EQ(f.count_not(untouched) > 0, ground);
            // The pass leaves no program of its own and filtering off.
            EXPECT_EQ(gpu_program_get(), 0u);
            EXPECT_FALSE(gpu_get_texfilter());
            EXPECT_EQ(render_mode, mode);
        }
    }
}

TEST_F(WorldPass, GridAndAxesFromAboveOnlyTheAxesFromBelow) {
    const point3D on_grid(20, 16, 0), on_x_axis(20, 0, 0), on_y_axis(0, 20, 0), off_lines(20, 20, 0);
    look(point3D(0, 0, 150), 90, -89.9);
    Frame f = render(render_mode_color, 128);
    // Grey 64 on the grid proves the lines sample the white corner texel of the default image.
    EXPECT_TRUE(f.near_point_has(on_grid, grid_colour));
    EXPECT_TRUE(f.near_point_has(on_x_axis, c_axisred));
    EXPECT_TRUE(f.near_point_has(on_y_axis, c_axisblue));
    EXPECT_EQ(f.at(off_lines), untouched);

    look(point3D(0, 0, -150), 90, 89.9);
    f = render(render_mode_color, 128);
    EXPECT_FALSE(f.near_point_has(on_grid, grid_colour, 40));
    EXPECT_EQ(f.at(on_grid), untouched);
    EXPECT_TRUE(f.near_point_has(on_x_axis, c_axisred));
    EXPECT_TRUE(f.near_point_has(on_y_axis, c_axisblue));

    // Level with the ground counts as below it.
    look(point3D(-100, 16, 0), 180, 0);
    f = render(render_mode_color, 64);
    EXPECT_FALSE(f.near_point_has(point3D(0, 16, 0), grid_colour, 40));
}

TEST_F(WorldPass, SecondAxisIsGreenWithLetterYWhenZIsUpElseBlueWithLetterZ) {
    // Points of one letter only, placed as the ground places its letters.
    const mat4 letter = matrix_create(point3D(0, 152, 0), vec3(0, 0, -90), vec3(2));
    const point3D only_y = point3D_mul_matrix(point3D(-2, 0, 0), letter);
    const point3D only_z = point3D_mul_matrix(point3D(-4, 3, 0), letter);
    const point3D arrow_base = point3D_mul_matrix(point3D(-20, 10, 0), matrix_create(point3D(0, 160, 0), vec3(0, 0, -90), vec3(1)));
    look(point3D(0, 152, 60), 90, -89.9);
    for (bool z_is_up : {false, true}) {
        SCOPED_TRACE(z_is_up);
        app->setting_z_is_up = z_is_up;
        const int colour = z_is_up ? c_axisgreen : c_axisblue, other = z_is_up ? c_axisblue : c_axisgreen;
        const Frame f = render(render_mode_color, 128);
        EXPECT_EQ(f.near_point_has(only_y, colour), z_is_up);
        EXPECT_EQ(f.near_point_has(only_z, colour), !z_is_up);
        EXPECT_TRUE(f.near_point_has(arrow_base, colour));
        EXPECT_FALSE(f.near_point_has(arrow_base, other, 40));
    }
}

TEST_F(WorldPass, SkyCoversEveryPixelAndLeansToItsTwoColours) {
    // Culling stays on: the sphere is seen from inside.
    for (const auto& [xy, z, roll] : {std::tuple(90.0, 0.0, 0.0), std::tuple(10.0, 80.0, 0.0),
                                      std::tuple(200.0, -85.0, 0.0), std::tuple(300.0, 30.0, 40.0)}) {
        SCOPED_TRACE(testing::Message() << xy << " " << z << " " << roll);
        look(point3D(1000, -2000, 300), xy, z, roll);
        const Frame f = render(-1, 64, true);
        EXPECT_EQ(f.count_not(untouched), 64 * 64);
    }

    struct Case {
        int program_mode;
        int top, bottom;
    } cases[] = {{program_mode_modeling, c_viewport_top, c_viewport_bottom},
                 {program_mode_preview, 0x20E0F0, 0x402010}};
    app->setting_preview_background = true;
    app->setting_preview_background_top = 0x20E0F0;
    app->setting_preview_background_bottom = 0x402010;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program_mode);
        app->program_mode = c.program_mode;
        look(point3D(0, 0, 50), 45, 0);
        const Frame f = render(-1, 64, true);
        for (int x = 0; x < 64; x += 7) {
            EXPECT_LT(distance(f.at(x, 0), c.top), distance(f.at(x, 0), c.bottom)) << x;
            EXPECT_LT(distance(f.at(x, 63), c.bottom), distance(f.at(x, 63), c.top)) << x;
        }
    }

    // Without a background the sky is not drawn at all.
    app->setting_preview_background = false;
    const Frame none = render(-1, 64, true);
    EXPECT_EQ(none.count_not(untouched), 0);
}

namespace {

// Where each shape of the fixture shows from the front camera, and a point of the 3D plane that
// its image leaves transparent.
struct Probe {
    const char* shape;
    point3D at;
};
const Probe probes[] = {{"textured block", point3D(-24, -4, 8)}, {"flat plane", point3D(-12, 0, 8)},
                        {"inner block", point3D(0, -4, 8)},      {"3d plane", point3D(9, 0, 11)},
                        {"bent block", point3D(24, -3, 2)}};
const point3D plane_3d_hole(12, 0, 8);

}  // namespace

TEST_F(WorldPass, PickImageHoldsThePickIndexOfEveryShapeThatCanBePicked) {
    // Ids past 24 bits: the image holds indexes of the pass, which the table turns back into ids.
    instance_next_id_set(0x1000000 + 5);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::set<std::string> absent;
        bool hide_shapes = false;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, {}},
        {"hidden shape", [] { named("textured block").hidden = true; }, {"textured block"}},
        {"shape under a hidden part", [] { named("flat plane").tree_hidden = true; }, {"flat plane"}},
        {"hidden part and its tree",
         [] {
             named("inner").hidden = true;
             el_update_hidden_tree(false);
         },
         {"inner block", "3d plane", "bent block"}},
        {"part under a hidden part", [] { named("bent").tree_hidden = true; }, {"bent block"}},
        {"locked shape", [] { named("inner block").locked = true; }, {"inner block"}},
        {"shape under a locked part", [] { named("3d plane").tree_locked = true; }, {"3d plane"}},
        {"selected shape", [] { el_select(named("textured block")); }, {"textured block"}},
        {"unbuilt shape",
         [] {
             ModelElement& shape = named("bent block");
             vbuffer_destroy(shape.shape_vbuffer);
             shape.shape_vbuffer = noone;
         },
         {"bent block"}},
        {"texture record gone", [] { named("inner block").res = named("row").id; }, {}},
        {"parts picked whole", [] { app->setting_hide_shapes = true; }, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopen_world();
        look(point3D(0, -150, 8), 90, 0);
        app->setting_hide_shapes = false;
        c.change();
        const Frame f = render(render_mode_click, 128, false, 0);

        std::set<int> allowed{0};
        for (const Probe& p : probes) {
            const ModelElement& shape = named(p.shape);
            const int id = c.hide_shapes ? shape.parent : shape.id;
            ASSERT_GT(id, 0x1000000);
            if (c.absent.count(p.shape)) {
                EXPECT_EQ(f.at(p.at), 0) << p.shape;
                continue;
            }
            EXPECT_EQ(render_pick_element(f.at(p.at)), id) << p.shape;
            allowed.insert(f.at(p.at));
        }
        EXPECT_EQ(render_pick_element(0), noone);
        EXPECT_EQ(f.at(plane_3d_hole), 0);
        // Not one pixel blended or off by a channel.
        for (int y = 0; y < 128; y++)
            for (int x = 0; x < 128; x++)
                if (!allowed.count(f.at(x, y))) {
                    ADD_FAILURE() << "pixel " << x << ", " << y << " holds " << f.at(x, y);
                    x = y = 128;
                }
    }
}

TEST_F(WorldPass, SelectionMaskHoldsSelectedShapesAndThoseUnderASelectedPart) {
    struct Case {
        std::vector<const char*> select;
        std::set<std::string> shown;
    };
    const Case cases[] = {
        {{}, {}},
        {{"textured block"}, {"textured block"}},
        {{"inner"}, {"inner block", "3d plane", "bent block"}},
        {{"bent", "flat plane"}, {"bent block", "flat plane"}},
        {{"row"}, {"textured block", "flat plane", "inner block", "3d plane", "bent block"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select.empty() ? "nothing" : c.select[0]);
        reopen_world();
        look(point3D(0, -150, 8), 90, 0);
        // Picking parts whole does not change the mask's colours.
        app->setting_hide_shapes = true;
        for (const char* name : c.select) el_select(named(name));
        const Frame f = render(render_mode_select, 128, false, 0);
        for (const Probe& p : probes)
            EXPECT_EQ(f.at(p.at), c.shown.count(p.shape) ? named(p.shape).id % 0x1000000 : 0) << p.shape;
    }
}

TEST_F(WorldPass, BlockFaceShowsItsTextureRegionUprightAndUnmirrored) {
    open_world();
    // The +Y face of the textured block, seen from +y: its region is red and green over blue and
    // yellow.
    look(point3D(-24, 100, 8), 270, 0);
    const Frame f = render(render_mode_color, 128);
    const point3D a(-26, 4, 10), b(-22, 4, 10);
    const double left_x = f.pixel_of(a).first < f.pixel_of(b).first ? -26 : -22, right_x = -48 - left_x;
    EXPECT_EQ(f.at(point3D(left_x, 4, 10)), pass_red);
    EXPECT_EQ(f.at(point3D(right_x, 4, 10)), pass_green);
    EXPECT_EQ(f.at(point3D(left_x, 4, 6)), pass_blue);
    EXPECT_EQ(f.at(point3D(right_x, 4, 6)), yellow);
}

TEST_F(WorldPass, BentBlockSilhouetteFollowsTheBend) {
    open_world();
    ModelElement& shape = named("bent block");
    // From the side, in the pick image, where only this block carries its id.
    look(point3D(124, 0, 8), 0, 0);
    const point3D standing(27, 0, 2), unbent_top(27, 0, 15), bent_over(27, 5, 9.5);
    Frame f = render(render_mode_click, 64, false, 0);
    EXPECT_EQ(render_pick_element(f.at(standing)), shape.id);
    EXPECT_NE(render_pick_element(f.at(unbent_top)), shape.id);
    EXPECT_EQ(render_pick_element(f.at(bent_over)), shape.id);

    named("bent").value[BEND_ANGLE_X] = 0;
    el_update_part(app->id);
    shape_update_vbuffer(shape.id);
    f = render(render_mode_click, 64, false, 0);
    EXPECT_EQ(render_pick_element(f.at(standing)), shape.id);
    EXPECT_EQ(render_pick_element(f.at(unbent_top)), shape.id);
    EXPECT_NE(render_pick_element(f.at(bent_over)), shape.id);
}

TEST_F(WorldPass, TheGroundAndTheFixtureModelMatchTheirPictures) {
    open_world();
    // The whole ground with its axes, arrows and letters; then the model close up under the sky.
    const struct {
        const char* file;
        point3D from, target;
        std::vector<int> colours;
    } views[] = {{"world_pass", point3D(-260, -260, 170), point3D(70, 70, 0), {grid_colour, c_axisred, c_axisblue}},
                 {"world_pass_model", point3D(-45, -70, 28), point3D(-4, 0, 7), {pass_red, pass_green, pass_blue, yellow}}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.file);
        look_at(v.from, v.target);
        const Frame f = render(render_mode_color, 128, true);
        EXPECT_TRUE(matches_reference(f.image, v.file));
        EXPECT_EQ(f.count_not(untouched), 128 * 128);
        std::map<int, int> seen;
        for (int y = 0; y < 128; y++)
            for (int x = 0; x < 128; x++) seen[f.at(x, y)]++;
        for (int colour : v.colours) EXPECT_GT(seen[colour], 0) << colour;
    }
}

// Shapes drawn in batches and one by one give the same pixels, in every mode that batches:
// coloured, mixed, bright and half-transparent shapes, a hidden one, one with an image of its
// own, a bent block, planes and a 3D plane, with bouncing and face-camera shapes (drawn on their
// own) between batched ones.
// The element each pixel of the last indexed pass's image names.
static std::vector<int> shapes_of(const Frame& f) {
    std::vector<int> out;
    for (int y = 0; y < f.image.height; y++)
        for (int x = 0; x < f.image.width; x++) out.push_back(render_pick_element(f.at(x, y)));
    return out;
}

TEST_F(WorldPass, BatchedShapesDrawTheSamePixelsAsShapesDrawnOneByOne) {
    open_world();
    named("flat plane").value[OPACITY] = 0.5;
    named("flat plane").value[BLEND_COLOR] = 0x40C0FF;
    named("inner block").value[MIX_COLOR] = 0x2080F0;
    named("inner block").value[MIX_AMOUNT] = 0.35;
    named("inner block").value[BRIGHTNESS] = 0.6;
    named("3d plane").value[HOVER] = 1;
    named("bent block").value[OPACITY] = 0.75;
    Texture& own = *instance_new<Texture>();
    own.sprite = sprite_duplicate(data_sprite(image_default_shape));
    named("textured block").value[TEXTURE] = own.id;
    // More shapes in the first part: one hidden, one facing the camera, then still ones again.
    const int row = named("row").id;
    for (int i = 0; i < 6; ++i) {
        ModelElement& block = *element_get(new_element(el_type_block));
        el_set_parent(block, row);
        block.value[POS_X] = -24 + 8 * i;
        block.value[POS_Y] = 14;
        block.value[POS_Z] = 4;
        block.value[SIZE_X] = block.value[SIZE_Y] = block.value[SIZE_Z] = 5;
        block.value[BLEND_COLOR] = 0x102030 * (i + 1);
        block.value[OPACITY] = i % 2 ? 1 : 0.6;
        block.hidden = i == 1;
        block.value[FACE_CAMERA] = i == 3;
    }
    el_update_part(app->id);
    with_all<ModelElement>([](ModelElement& el) {
        if (!el.is_part()) shape_update_vbuffer(el.id);
    });
    current_step = 50;
    const int modes[] = {render_mode_color, render_mode_color_light, render_mode_depth, render_mode_high_light_sun,
                         render_mode_high_ssao_depth_normal, render_mode_shape, render_mode_normals,
                         render_mode_alpha, render_mode_alpha_aa, render_mode_preview, render_mode_click,
                         render_mode_select};
    // Picking leaves out the selected and locked shapes, batched or not; the selection mask holds
    // the selected ones alone.
    el_select(named("inner block"));
    el_select(named("textured block"));
    named("flat plane").locked = true;
    for (const auto& [from, target] : {std::pair(point3D(-45, -70, 28), point3D(-4, 0, 7)),
                                       std::pair(point3D(40, 60, -20), point3D(0, 8, 6))}) {
        look_at(from, target);
        for (int mode : modes) {
            SCOPED_TRACE(testing::Message() << "mode " << mode);
            shape_batches_enabled = false;
            const Frame alone = render(mode, 96);
            const std::vector<int> alone_shapes = shapes_of(alone);
            shape_batches_enabled = true;
            const Frame batched = render(mode, 96);
            EXPECT_GT(alone.count_not(untouched), 0);
            // The shape and pick passes number their shapes in the order they draw them.
            if (mode == render_mode_shape || mode == render_mode_click)
                EXPECT_EQ(alone_shapes, shapes_of(batched));
            else
                EXPECT_TRUE(alone.image.pixels == batched.image.pixels);
        }
    }
    EXPECT_GT(vertex_batch_count(), 0);
    int runs = 0;
    const Value row_part = named("row").id;
    for (const ShapeRun& run : shape_batch_runs({&row_part, 1}, data_sprite(image_default_shape)))
        runs += run.shape == noone;
    EXPECT_EQ(runs, 3);  // broken by the own image and by the face-camera block
}

// Many parts of a block each, a few of them turned: neighbouring parts share batches, so a pass
// takes a few draws, handed over in parts, and still gives the pixels of shapes drawn one by one.
// Passes taking turns send no slot values again, a changed colour sends its block, and a block
// added to one part builds only the batches near it again.
TEST_F(WorldPass, ManyPartsShareBatchesWithTheSamePixels) {
    constexpr int parts = 3000, side = 55;
    // What the batches of the tests before this one hold is theirs.
    const long long held_before = (long long)vertex_batch_work().bytes_held;
    std::vector<int> blocks;
    for (int i = 0; i < parts; ++i) {
        ModelElement& part = *element_get(new_element(el_type_part));
        el_set_parent(part, app->id);
        part.value[POS_X] = (i % side) * 2 - side;
        part.value[POS_Y] = (i / side) * 2 - side;
        if (i % 1000 == 500) part.value[ROT_Z] = 30;
        ModelElement& block = *element_get(new_element(el_type_block));
        el_set_parent(block, part.id);
        block.value[SIZE_X] = block.value[SIZE_Y] = block.value[SIZE_Z] = 1.5;
        block.value[BLEND_COLOR] = 0x102030 * (i % 7 + 1);
        blocks.push_back(block.id);
    }
    const auto settle = [] {
        el_update_part(app->id);
        with_all<ModelElement>([](ModelElement& el) {
            if (el.is_part() || !el.update_vbuffer) return;
            el.update_vbuffer = false;
            shape_update_vbuffer(el.id);
        });
    };
    const auto same_as_alone = [this] {
        shape_batches_enabled = false;
        const Frame alone = render(render_mode_color, 128);
        const std::vector<int> alone_shapes = shapes_of(render(render_mode_shape, 128));
        shape_batches_enabled = true;
        EXPECT_TRUE(alone.image.pixels == render(render_mode_color, 128).image.pixels);
        EXPECT_EQ(alone_shapes, shapes_of(render(render_mode_shape, 128)));
    };
    settle();
    look_at(point3D(0, -130, 100), point3D(0, 0, 0));
    same_as_alone();
    const unsigned long draws = gpu_draw_count(), flushes = gpu_flush_count();
    render(render_mode_color, 128);
    EXPECT_LT(gpu_draw_count() - draws, unsigned(parts / 20));
    // So large a pass is handed over in two parts, the renderer starting on the first early.
    EXPECT_EQ(gpu_flush_count() - flushes, 1u);
    EXPECT_GT(shape_batch_count(), 20);
    // Once on the GPU, the triangles (24 distinct vertices a block) are not kept a second time.
    EXPECT_LT((long long)vertex_batch_work().bytes_held - held_before, (long long)parts * 24 * vertex_stride / 2);

    VertexBatchWork before = vertex_batch_work();
    render(render_mode_color, 128);
    render(render_mode_shape, 128);
    render(render_mode_color, 128);
    EXPECT_EQ(vertex_batch_work().blocks_sent, before.blocks_sent);
    EXPECT_EQ(vertex_batch_work().builds, before.builds);

    element_get(blocks[1500])->value[BLEND_COLOR] = 0xFF00FF;
    settle();
    before = vertex_batch_work();
    render(render_mode_color, 128);
    EXPECT_EQ(vertex_batch_work().blocks_sent - before.blocks_sent, 1u);

    ModelElement& added = *element_get(new_element(el_type_block));
    el_set_parent(added, element_get(blocks[0])->parent);
    added.value[POS_Z] = 2;
    settle();
    before = vertex_batch_work();
    same_as_alone();
    EXPECT_LE(vertex_batch_work().builds - before.builds, 4u);
}

// A pass leaves out the batched runs wholly outside its view: close up to a large model it draws
// a few of them, and every pass draws the pixels the shapes drawn one by one give, wherever the
// view's edges cut through parts turned, scaled or tall.
TEST_F(WorldPass, RunsOutsideTheViewAreLeftOutWithTheSamePixels) {
    constexpr int parts = 3000, side = 55;
    for (int i = 0; i < parts; ++i) {
        ModelElement& part = *element_get(new_element(el_type_part));
        el_set_parent(part, app->id);
        part.value[POS_X] = (i % side) * 4 - 2 * side;
        part.value[POS_Y] = (i / side) * 4 - 2 * side;
        if (i % 7 == 3) part.value[ROT_Z] = 40;
        if (i % 11 == 5) part.value[ROT_X] = 70;
        if (i % 13 == 6) part.value[SCA_Z] = 6;
        ModelElement& block = *element_get(new_element(el_type_block));
        el_set_parent(block, part.id);
        block.value[SIZE_X] = block.value[SIZE_Y] = block.value[SIZE_Z] = 3;
        block.value[POS_Z] = i % 5;
        block.value[BLEND_COLOR] = 0x102030 * (i % 7 + 1);
    }
    el_update_part(app->id);
    with_all<ModelElement>([](ModelElement& el) {
        if (!el.is_part()) shape_update_vbuffer(el.id);
    });
    const auto draws_of = [this](int mode) {
        const unsigned long before = gpu_draw_count();
        render(mode, 96);
        return gpu_draw_count() - before;
    };
    look_at(point3D(0, -400, 300), point3D(0, 0, 0));
    const unsigned long whole = draws_of(render_mode_color);
    const std::pair<point3D, point3D> views[] = {
        {point3D(-60, -70, 30), point3D(-80, -90, 0)},  // a corner, edges across the rows
        {point3D(0, 0, 12), point3D(30, 10, 0)},        // low among the parts
        {point3D(10, -30, 60), point3D(10, -20, 0)},    // from above
    };
    for (const auto& [from, target] : views) {
        SCOPED_TRACE(testing::Message() << from[0] << ", " << from[1] << ", " << from[2]);
        look_at(from, target);
        EXPECT_LT(draws_of(render_mode_color) * 3, whole);
        const Frame batched = render(render_mode_color, 96);
        const std::vector<int> batched_shapes = shapes_of(render(render_mode_shape, 96));
        const Frame batched_depth = render(render_mode_high_ssao_depth_normal, 96);
        shape_batches_enabled = false;
        EXPECT_TRUE(render(render_mode_color, 96).image.pixels == batched.image.pixels);
        EXPECT_EQ(shapes_of(render(render_mode_shape, 96)), batched_shapes);
        EXPECT_TRUE(render(render_mode_high_ssao_depth_normal, 96).image.pixels == batched_depth.image.pixels);
        shape_batches_enabled = true;
    }

    // The wind moves vertices past their boxes: while it sways shapes, nothing is left out.
    const bool wind = app->setting_wind;
    const double speed = app->setting_wind_speed, strength = app->setting_wind_strength;
    app->setting_wind = true;
    app->setting_wind_speed = 1;
    app->setting_wind_strength = 30;
    current_step = 40;
    with_all<ModelElement>([](ModelElement& el) {
        if (!el.is_part()) el.value[WIND_AXIS] = wind_axis_all;
    });
    el_update_part(app->id);
    with_all<ModelElement>([](ModelElement& el) {
        if (!el.is_part()) shape_update_vbuffer(el.id);
    });
    look_at(views[0].first, views[0].second);
    const Frame swaying = render(render_mode_color, 96);
    shape_batches_enabled = false;
    EXPECT_TRUE(render(render_mode_color, 96).image.pixels == swaying.image.pixels);
    shape_batches_enabled = true;
    app->setting_wind = wind;
    app->setting_wind_speed = speed;
    app->setting_wind_strength = strength;
}

// Passes repeated over an unchanged model (or one whose selection alone changed) take the chunks
// of the last walk as they are: each kind of change still shows in the next pass, batched as
// drawn one by one, and picking still passes over what is selected.
TEST_F(WorldPass, PassesAfterAChangeDrawTheChangedModel) {
    open_world();
    look_at(point3D(-45, -70, 28), point3D(-4, 0, 7));
    const std::pair<const char*, void (*)()> changes[] = {
        {"hide", [] {
             named("inner block").hidden = true;
             el_update_hidden_tree(false);
         }},
        {"colour", [] {
             named("flat plane").value[BLEND_COLOR] = 0x40C0FF;
             el_update_part(app->id);
         }},
        {"move", [] {
             named("row").value[POS_Z] += 6;
             el_update_part(app->id);
         }},
        {"select", [] { el_select(named("bent block")); }},
        {"remove", [] { instance_destroy(named("textured block").id); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        render(render_mode_color, 96);
        render(render_mode_shape, 96);
        change();
        const Frame batched = render(render_mode_color, 96);
        const std::vector<int> batched_shapes = shapes_of(render(render_mode_shape, 96));
        const std::vector<int> batched_picks = shapes_of(render(render_mode_click, 96));
        shape_batches_enabled = false;
        EXPECT_TRUE(render(render_mode_color, 96).image.pixels == batched.image.pixels);
        EXPECT_EQ(shapes_of(render(render_mode_shape, 96)), batched_shapes);
        EXPECT_EQ(shapes_of(render(render_mode_click, 96)), batched_picks);
        shape_batches_enabled = true;
    }
}

// Shapes whose buffers uploaded batches hold go into the history and come back with the same
// buffers, through remove, undo, redo and undo again: the same pixels, and the vertices a build
// from nothing gives.
TEST_F(WorldPass, RemovedShapesOfUploadedBatchesComeBackWithTheirBuffers) {
    history_startup();
    open_world();
    // The Steps' buffer builds, for the shapes flagged.
    const auto steps = [] {
        with_all<ModelElement>([](ModelElement& el) {
            if (el.is_part() || !el.update_vbuffer) return;
            el.update_vbuffer = false;
            shape_update_vbuffer(el.id);
        });
    };
    el_update_part(app->id);
    steps();
    std::map<std::string, std::pair<int, std::vector<std::uint8_t>>> built;
    with_all<ModelElement>([&](ModelElement& el) {
        if (!el.is_part()) built[el.save_id] = {el.shape_vbuffer, vertex_get_bytes(el.shape_vbuffer)};
    });
    look_at(point3D(-45, -70, 28), point3D(-4, 0, 7));
    const Frame before = render(render_mode_color, 96);
    const std::size_t held = vertex_batch_work().buffers_held;
    EXPECT_GT(held, 4u);
    for (int id : ids(app->part_list)) el_select(*element_get(id));
    action_el_remove();
    const Frame empty = render(render_mode_color, 96);
    EXPECT_FALSE(empty.image.pixels == before.image.pixels);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        action_toolbar_undo();
        steps();
        EXPECT_TRUE(render(render_mode_color, 96).image.pixels == before.image.pixels);
        EXPECT_EQ(vertex_batch_work().buffers_held, held);
        if (round == 0) {
            action_toolbar_redo();
            EXPECT_TRUE(render(render_mode_color, 96).image.pixels == empty.image.pixels);
        }
    }
    std::size_t shapes = 0;
    with_all<ModelElement>([&](ModelElement& el) {
        if (el.is_part()) return;
        ++shapes;
        EXPECT_EQ(el.shape_vbuffer, built.at(el.save_id).first) << el.name;
        EXPECT_TRUE(vertex_get_bytes(el.shape_vbuffer) == built.at(el.save_id).second) << el.name;
    });
    EXPECT_EQ(shapes, built.size());
}
