/*
 * Starts the shader registry against a real GL context and checks the log, the shader records and
 * the values the programs end up holding. Startup compiles the programs and makes one record for
 * each, with maps from sampler and uniform names to handles. A test picks the current record,
 * calls a setter, and reads the uniform back from the program or looks at drawn pixels. Setters
 * take their settings from the global app, which points at the fixture's own record, so tests
 * change that record directly. Startup has to come first in each test, because the maps are empty
 * without it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/app_events.h"
#include "app/record_types.h"
#include "render/render.h"
#include "render/shader_registry.h"
#include "render/shader_setters.h"
#include "runtime/dialogs.h"
#include "runtime/draw.h"
#include "runtime/draw_primitives.h"
#include "runtime/files.h"
#include "runtime/frame_loop.h"
#include "runtime/gpu_state.h"
#include "runtime/images.h"
#include "runtime/maths.h"
#include "runtime/shader_programs.h"
#include "runtime/shader_uniforms.h"
#include "runtime/sprites.h"
#include "runtime/surfaces.h"
#include "runtime/vertex_buffers.h"
#include "runtime/window.h"
#include "support/test_support.h"

namespace {

// Leaves shader_startup to the tests, because one of them must spoil a source file before the
// programs are compiled.
struct ShaderRegistry : ::testing::Test {
    App record;

    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        test_environment_setup();
        // The global points into the fixture itself, so TearDown clears it before the record goes
        // away.
        app = &record;
        record_types_register();
        // A failure's message box must not wait for a person.
        const std::string answers = test_temp_folder() + "answers";
        // The file is written and the variable set before the reload, which is what picks them up.
        file_write_text(answers, "");
        setenv("KELVORA_DIALOG_ANSWERS", answers.c_str(), 1);
        dialog_answers_reload();
    }
    void TearDown() override {
        shader_clear();
        unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
        instance_destroy_all();
        // It may still name one of the records destroyed on the line above.
        render_shader_obj = noone;
        app = nullptr;
    }

    // The read result is ignored, so a log that cannot be read shows up as a failed search or
    // count in the caller. The exact counts need a log that covers a single startup.
    static std::string log_text() {
        std::string text;
        file_read_text(game_save_id + "log.txt", text);
        return text;
    }
    // Makes the program's record the current one.
    static ShaderRecord& use(int shader) {
        // Changes only which record the uniform helpers look names up in. Running the program is
        // the separate job of shader_use.
        render_shader_obj = shader_map_record(shader);
        ShaderRecord* r = rec<ShaderRecord>(render_shader_obj);
        EXPECT_NE(r, nullptr) << shader;
        // Gives the caller something valid to refer to when the record is missing. The failure is
        // already noted, and the empty maps make later lookups fail as well.
        static ShaderRecord none;
        return r ? *r : none;
    }
    // What the current record's program holds for the uniform.
    static std::vector<double> value(const char* name) {
        // Reads from the GL program and not from a copy in the record, so it proves that the value
        // was sent. The record must have been picked with use first.
        const ShaderRecord* r = rec<ShaderRecord>(render_shader_obj);
        std::vector<double> out;
        if (!r || !r->uniform_map.count(name)) {
            ADD_FAILURE() << name << " not registered";
            // The empty list then fails the size check in expect_near, so no element is read from
            // it.
            return out;
        }
        shader_uniform_read(r->uniform_map.at(name), out);
        return out;
    }
};

int count(const std::string& text, const std::string& part) {
    int n = 0;
    // Moves on by one character after a hit, so overlapping hits count too: "aa" is found twice in
    // "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

void expect_near(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
    // Stops the helper before the loop could index past a shorter list. It does not stop the
    // calling test.
    ASSERT_EQ(got.size(), want.size()) << what;
    // The programs store floats, so a value such as 64 / 255 does not come back as exactly the
    // same double.
    for (std::size_t i = 0; i < want.size(); i++) EXPECT_NEAR(got[i], want[i], 1e-6) << what << " [" << i << "]";
}

}  // namespace

TEST_F(ShaderRegistry, StartupLogsEveryProgramCompiledInCreationOrder) {
    ASSERT_TRUE(shader_startup());
    const std::string log = log_text();
    EXPECT_EQ(count(log, " compiled: yes"), 17) << log;
    // Searches start from this point and then move forward, so a name logged out of order is not
    // found.
    std::size_t at = log.find(" Shader init");
    EXPECT_NE(log.find(" shaders_are_supported: yes", at), std::string::npos);
    int previous = -1;
    for (const char* name : {"shader_draw_texture", "shader_color", "shader_color_light", "shader_sky",
                             "shader_preview", "shader_depth", "shader_high_light_sun", "shader_high_ssao", "shader_high_ssao_blur",
                             "shader_high_ssao_depth_normal", "shader_shape", "shader_shape_outline", "shader_normals",
                             "shader_high_aa", "shader_border", "shader_alpha_fix", "shader_alpha_test"}) {
        // The leading space and the full ending keep one name from matching a longer one:
        // shader_high_ssao does not match the line of shader_high_ssao_blur.
        std::size_t next = log.find(std::string(" ") + name + " compiled: yes", at);
        ASSERT_NE(next, std::string::npos) << name;
        at = next;
        // Records are made in the same order, each under its asset index, with its setter when it has one.
        const int shader = shader_find(name);
        const ShaderRecord* r = rec<ShaderRecord>(shader_map_record(shader));
        ASSERT_NE(r, nullptr) << name;
        EXPECT_EQ(r->name, name);
        EXPECT_EQ(r->shader, shader);
        // Growing ids prove the creation order. The first one is compared with -1.
        EXPECT_GT(r->id, previous);
        previous = r->id;
    }
    // A script of -1 marks a record without a setter of its own.
    EXPECT_EQ(use(shader_index_color).script, -1);
    EXPECT_GE(use(shader_index_color_light).script, 1);
    EXPECT_GE(use(shader_index_border).script, 1);
    EXPECT_EQ(instance_number(obj_shader), 17);
}

TEST_F(ShaderRegistry, ASpoiledSourceStopsTheStartupAtItsProgram) {
    // Programs kept from an earlier test would hide the spoiled file, so they are dropped and
    // startup has to compile from source.
    shader_programs_unload();
    // The data folder outlives the test: the sky's own source goes back whatever happens here.
    const std::string sky = working_directory + "Data/Shaders/shader_sky.glsl";
    std::string source;
    ASSERT_TRUE(file_read_text(sky, source));
    // The destructor also runs when an ASSERT below leaves the test early. It is set up before the
    // file is overwritten, so there is no way out of the test that skips it.
    struct Restore {
        std::string path, text;
        ~Restore() { file_write_text(path, text); }
    } restore{sky, source};
    ASSERT_TRUE(file_write_text(sky, "void main() { not GLSL }\n"));
    // The message box text goes to stderr when the answers come from a file. Only an EXPECT stands
    // between here and the end of the capture, so the capture is closed even when startup gives
    // the wrong result.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(shader_startup());
    const std::string shown = testing::internal::GetCapturedStderr();
    // Drops the programs compiled in this failed run, so that a later startup compiles afresh from
    // the restored source.
    shader_programs_unload();
    const std::string log = log_text();
    // The three programs created before the sky: shader_draw_texture, shader_color and
    // shader_color_light.
    EXPECT_EQ(count(log, " compiled: yes"), 3) << log;
    EXPECT_NE(log.find(" shader_sky compiled: no"), std::string::npos) << log;
    // Three successes and one failure. The message about failed compilation does not add to the
    // count, since "compilation" does not contain "compiled".
    EXPECT_EQ(count(log, " compiled"), 4) << log;  // nothing tested after it
    const std::size_t failed = log.find(" Shader compilation failed, try updating your graphics drivers.");
    EXPECT_NE(failed, std::string::npos);
    EXPECT_GT(failed, log.find(" shader_sky compiled: no"));
    EXPECT_EQ(count(shown, "[message]"), 1) << shown;
    EXPECT_NE(shown.find("Some shaders failed to compile.\nCheck that your graphics drivers are up-to-date and restart "
                         "Kelvora."),
              std::string::npos)
        << shown;
    EXPECT_TRUE(game_end_requested());
}

TEST_F(ShaderRegistry, EveryCatalogueNameResolvesInItsProgram) {
    ASSERT_TRUE(shader_startup());
    // The number is the program's asset index, the same one that use takes. A row names what must
    // be present, so a further uniform in a program does not fail it.
    struct Row {
        int shader;
        std::vector<const char*> samplers, uniforms;
    } rows[] = {
        {0, {"uDepthBuffer"}, {"uBrightness", "uIsGround", "uSunAt", "uIsSky", "uLightMatrix", "uLightPosition",
                               "uLightNear", "uLightFar", "uLightColor", "uLightAmount", "uBlurQuality", "uBlurSize"}},
        {1, {"uDepthBuffer", "uNormalBuffer", "uBrightnessBuffer", "uNoiseBuffer"},
         {"uNear", "uFar", "uProjMatrix", "uProjMatrixInv", "uScreenSize", "uKernel", "uRadius", "uPower", "uColor"}},
        {2, {"uDepthBuffer", "uNormalBuffer"}, {"uScreenSize", "uPixelCheck"}},
        {3, {}, {"uSSAOEnable", "uBrightness", "uNear", "uFar"}},
        {4, {"uOcclusionBuffer"}, {"uScreenSize", "uPower", "uOcclusion"}},
        {5, {}, {"uNear", "uFar"}},
        {8, {}, {"uTexSize", "uColor", "uSize"}},
        {9, {"uTexture"}, {"uMixColor", "uTexScale", "uBlendColor", "uTime", "uWindSpeed", "uWindStrength"}},
        {10, {"uTexture"}, {"uMixColor", "uBrightness", "uLightColor", "uAmbientColor"}},
        {11, {"uTexture"}, {"uShape", "uTexScale"}},
        {13, {"uShapeBuffer", "uNormalBuffer"}, {"uTexSize", "uStrength"}},
        {14, {}, {"uColorTop", "uColorBottom", "uHorizonPow", "uContrast", "uCameraPosition"}},
        {15, {"uTexture"}, {"uIsGround"}},
        {16, {"uTexture"}, {"uTexScale"}},
    };
    for (const Row& row : rows) {
        const ShaderRecord& r = use(row.shader);
        for (const char* name : row.samplers) EXPECT_TRUE(r.sampler_map.count(name)) << r.name << " " << name;
        for (const char* name : row.uniforms) EXPECT_TRUE(r.uniform_map.count(name)) << r.name << " " << name;
    }
    // The full-screen passes whose setters take arguments read none of the common values.
    for (int shader : {1, 2, 8, 13}) {
        // If one of these names were registered here, shader_use could send a common value into a
        // pass that has no use for it.
        const ShaderRecord& r = use(shader);
        EXPECT_FALSE(r.sampler_map.count("uTexture")) << r.name;
        for (const char* name : {"uTexScale", "uBlendColor", "uTime", "uCameraPosition"})
            EXPECT_FALSE(r.uniform_map.count(name)) << r.name << " " << name;
    }
}

TEST_F(ShaderRegistry, ColoursSplitByChannelWithTheAlphaAsGiven) {
    ASSERT_TRUE(shader_startup());
    use(shader_index_shape);
    // The colour has red in its low byte: 0x123456 sends 0x56, 0x34, 0x12 as red, green, blue.
    // 4210752 is 0x404040, so each channel is 64 / 255. Alpha is passed on unscaled.
    struct Case {
        double colour, alpha;
        std::vector<double> sent;
    } cases[] = {
        {16777215, 1, {1, 1, 1, 1}},
        {255, 1, {1, 0, 0, 1}},
        {4210752, 0.5, {64 / 255., 64 / 255., 64 / 255., 0.5}},
        {0x123456, 1, {0x56 / 255., 0x34 / 255., 0x12 / 255., 1}},
    };
    for (const Case& c : cases) {
        render_set_uniform_color("uShape", c.colour, c.alpha);
        expect_near(value("uShape"), c.sent, "uShape");
    }
    // A name the record lacks is skipped; switching records switches handles.
    render_set_uniform_color("uMixColor", 255, 1);
    use(shader_index_color);
    // The same name now reaches a program that has it, through the handle of the newly picked
    // record.
    render_set_uniform_color("uMixColor", 4210752, 0.25);
    expect_near(value("uMixColor"), {64 / 255., 64 / 255., 64 / 255., 0.25}, "uMixColor");
}

TEST_F(ShaderRegistry, SettersSendTheirTables) {
    ASSERT_TRUE(shader_startup());
    use(shader_index_high_light_sun);
    // A size of 0 or a quality of 1 switches the blur off, and then quality 1 and size 0 are sent
    // whatever the other setting says: (64, 0) and (1, 0.5) both become (1, 0). Otherwise both
    // settings go through unchanged.
    struct Blur {
        double quality, size;
        double sent_quality, sent_size;
    } blurs[] = {{64, 0.1, 64, 0.1}, {64, 0, 1, 0}, {1, 0.5, 1, 0}, {5, 2, 5, 2}};
    for (const Blur& b : blurs) {
        record.setting_render_shadows_blur_quality = b.quality;
        record.setting_render_shadows_blur_size = b.size;
        shader_high_light_sun_set();
        expect_near(value("uBlurQuality"), {b.sent_quality}, "uBlurQuality");
        expect_near(value("uBlurSize"), {b.sent_size}, "uBlurSize");
    }

    use(shader_index_shape_outline);
    for (double opacity : {0.15, 1.0}) {
        record.setting_outline_opacity = opacity;
        shader_shape_outline_set(-1, -1);
        // The strength is what the opacity leaves over: 0.15 sends 0.85 and 1.0 sends 0.
        expect_near(value("uStrength"), {1 - opacity}, "uStrength");
    }

    // Run by shader_use: the fixed modelling light.
    use(shader_index_color_light);
    // Runs the record's setter as well as switching to the program, so the light is read back
    // without a direct call to the setter.
    shader_use();
    expect_near(value("uLightColor"), {1, 1, 1, 1}, "uLightColor");
    expect_near(value("uAmbientColor"), {64 / 255., 64 / 255., 64 / 255., 1}, "uAmbientColor");
    shader_clear();

    // The inverse sent with the projection multiplies with it to the identity.
    use(shader_index_high_ssao);
    // The projection and the kernel are globals that the setter reads, so both must be in place
    // before it is called.
    proj_matrix = matrix_build_projection_perspective_fov(-45, -4 / 3., 1, 5000);
    render_ssao_kernel = render_generate_sample_kernel(42);
    shader_high_ssao_set(-1, -1, -1);
    const std::vector<double> m = value("uProjMatrix"), inverse = value("uProjMatrixInv");
    // The products below index up to element 15, so a short result has to stop the test here.
    ASSERT_EQ(m.size(), 16u);
    ASSERT_EQ(inverse.size(), 16u);
    for (int row = 0; row < 4; row++)
        for (int column = 0; column < 4; column++) {
            double sum = 0;
            // One element of inverse times projection. If the pair were sent transposed, the
            // product would still be the identity, so this does not depend on the storage order.
            for (int k = 0; k < 4; k++) sum += inverse[std::size_t(row * 4 + k)] * m[std::size_t(k * 4 + column)];
            // Looser than the other comparisons because rounding in single precision adds up over
            // four products.
            EXPECT_NEAR(sum, row == column ? 1 : 0, 1e-4) << row << "," << column;
        }
    expect_near(value("uKernel"), render_ssao_kernel, "uKernel");
}

TEST_F(ShaderRegistry, TimeAndWindOnlyForProgramsWithTime) {
    ASSERT_TRUE(shader_startup());
    record.setting_wind_speed = 0.45;
    record.setting_wind_strength = 0.5;
    current_step = 120;
    // The reference is kept because the record's uniform map is changed further down.
    ShaderRecord& r = use(shader_index_color);
    for (bool wind : {false, true}) {
        record.setting_wind = wind;
        shader_use();
        // Switching the wind off sends a speed of 0. The strength is sent as set in both passes,
        // so the speed alone stops the movement.
        expect_near(value("uWindSpeed"), {wind ? 0.45 : 0}, "uWindSpeed");
        expect_near(value("uWindStrength"), {0.5}, "uWindStrength");
        expect_near(value("uTime"), {120}, "uTime");
        expect_near(value("uWindTerrain"), {1}, "uWindTerrain");
        expect_near(value("uBlendColor"), {1, 1, 1, 1}, "uBlendColor");
        shader_clear();
    }
    // Without "uTime" none of the five is sent, even where the program has the others.
    r.uniform_map.erase("uTime");
    // Both values change before the next use, so anything sent by mistake would read back as 240
    // or 0.9.
    current_step = 240;
    record.setting_wind_speed = 0.9;
    shader_use();
    // Still the value from the last pass with wind on.
    expect_near(value("uWindSpeed"), {0.45}, "uWindSpeed");
    shader_clear();
    std::vector<double> time;
    // The name is gone from the record's map, so the handle is fetched straight from the program.
    // The helper above would report it as not registered.
    shader_uniform_read(shader_get_uniform(shader_index_color, "uTime"), time);
    EXPECT_EQ(time, std::vector<double>{120});
    // The step counter is global and would otherwise carry over into later tests.
    current_step = 0;
}

TEST_F(ShaderRegistry, TextureScaleIsTheImagesShareOfItsPowerOfTwoTexture) {
    ASSERT_TRUE(shader_startup());
    use(shader_index_draw_texture);
    const int stage = render_sampler_stage("uTexture");
    // Stage 0 would be the base texture that ordinary drawing binds, so the sampler must have a
    // stage of its own.
    ASSERT_GE(stage, 1);
    // Sizes are padded up to the next power of two: 17 x 40 becomes 32 x 64, which gives 17 / 32 =
    // 0.53125 and 40 / 64 = 0.625. A size that is already a power of two keeps a scale of 1.
    struct Case {
        int width, height;
        std::vector<double> scale;
    } cases[] = {{16, 16, {1, 1}}, {17, 40, {0.53125, 0.625}}, {1, 1, {1, 1}}};
    for (const Case& c : cases) {
        Image image{c.width, c.height, std::vector<std::uint8_t>(std::size_t(c.width * c.height * 4), 255)};
        const int sprite = sprite_create_from_image(image);
        render_set_texture(sprite);
        expect_near(value("uTexScale"), c.scale, "uTexScale");
        EXPECT_EQ(texture_get_stage(stage), sprite_get_texture(sprite));
        EXPECT_TRUE(gpu_get_texrepeat_ext(stage));
        EXPECT_FALSE(gpu_get_texfilter_ext(stage));
        sprite_delete(sprite);
    }
    // The last case already left a scale of 1, so another value is set first. Otherwise the check
    // after the missing texture would pass even if nothing were sent.
    render_set_uniform_vec2("uTexScale", 0.5, 0.5);
    render_set_texture(-1);  // missing
    expect_near(value("uTexScale"), {1, 1}, "uTexScale");
    // Zero means that no texture is bound to the stage.
    EXPECT_EQ(texture_get_stage(stage), 0u);

    // A program without the sampler is left alone.
    use(shader_index_high_ssao);
    // Repeat is switched off as a marker, since setting a texture turned it on in the cases above.
    // If it is still off afterwards, the stage was not touched.
    gpu_set_texrepeat(false);
    render_set_texture(-1);
    EXPECT_FALSE(gpu_get_texrepeat_ext(stage));
    gpu_set_texrepeat(true);
}

TEST_F(ShaderRegistry, AnIdentityColourReachesTheTargetExactly) {
    ASSERT_TRUE(shader_startup());
    const int surface = surface_create(4, 4);
    ASSERT_TRUE(surface_set_target(surface));
    draw_clear_alpha(0, 0);
    // A single white texel multiplies to no change, so the target must show the exact colour that
    // was sent.
    Image white{1, 1, {255, 255, 255, 255}};
    const int sprite = sprite_create_from_image(white);
    gpu_set_blendenable(true);
    // With the test on, the fully transparent second shape is dropped and the first one stays
    // visible beneath it.
    gpu_set_alphatestenable(true);
    use(shader_index_shape);
    // Picks the program and sends the common values first, after which the texture and colour of
    // this draw are set.
    shader_use();
    render_set_texture(sprite);
    render_set_uniform_color("uShape", 0x123456, 1);
    draw_primitive_begin(pr_trianglestrip);
    draw_vertex_texture_colour(0, 0, 0, 0, 255, 0.5);  // neither vertex colour nor alpha reaches it
    draw_vertex_texture_colour(4, 0, 1, 0, 255, 0.5);
    draw_vertex_texture_colour(0, 4, 0, 1, 255, 0.5);
    draw_vertex_texture_colour(4, 4, 1, 1, 255, 0.5);
    draw_primitive_end();
    // Without an image the stage samples nothing: transparent, so the shape is not there.
    render_set_texture(-1);
    render_set_uniform_color("uShape", 0xABCDEF, 1);
    draw_primitive_begin(pr_trianglestrip);
    // Covers the lower right quarter, from 2 to 4 on both axes.
    draw_vertex_texture(2, 2, 0, 0);
    draw_vertex_texture(4, 2, 1, 0);
    draw_vertex_texture(2, 4, 0, 1);
    draw_vertex_texture(4, 4, 1, 1);
    draw_primitive_end();
    shader_clear();
    surface_reset_target();
    gpu_set_alphatestenable(false);
    EXPECT_EQ(surface_getpixel(surface, 0, 0), 0x123456);
    // Lies inside both shapes, so it would show any trace of the second one. Pixel (0, 0) is
    // covered by the first alone.
    EXPECT_EQ(surface_getpixel(surface, 3, 3), 0x123456);
    sprite_delete(sprite);
    surface_free(surface);
}

// The wind moves flagged vertices whenever it has speed (the enable switch stays 0) and leaves
// them in place without it.
TEST_F(ShaderRegistry, WindMovesFlaggedVerticesOnlyWithSpeed) {
    ASSERT_TRUE(shader_startup());
    // The vertex calls further down have to follow the same order as the format: position, normal,
    // colour, texture coordinate, then the four floats.
    vertex_format_begin();
    vertex_format_add_position_3d();
    vertex_format_add_normal();
    vertex_format_add_colour();
    vertex_format_add_texcoord();
    vertex_format_add_custom(vertex_type_float4, vertex_usage_texcoord);
    const int format = vertex_format_end();
    const int buffer = vertex_create_buffer();
    vertex_begin(buffer, format);
    // Two triangles that make a rectangle from x = 4 to 12 over the full height of the target.
    const double corners[][2] = {{4, 0}, {12, 0}, {4, 16}, {12, 0}, {12, 16}, {4, 16}};
    for (const auto& p : corners) {
        vertex_position_3d(buffer, p[0], p[1], 0);
        vertex_normal(buffer, 0, 0, 1);
        vertex_colour(buffer, 16777215, 1);
        vertex_texcoord(buffer, 0, 0);
        vertex_float4(buffer, 0, 1, 0, 0);  // wind flag B
    }
    vertex_end(buffer);
    vertex_freeze(buffer);
    const int image = sprite_create_from_image(Image{1, 1, {255, 255, 255, 255}});
    // The two triangles are drawn whichever way they wind, so culling cannot be the cause of a
    // missing pixel.
    gpu_set_cullmode(cull_noculling);
    record.setting_wind_strength = 4;
    current_step = 31.4;  // a quarter turn at speed 1
    std::vector<std::vector<int>> rows;
    for (double speed : {0.0, 1.0}) {
        record.setting_wind = speed > 0;
        record.setting_wind_speed = speed;
        const int surface = surface_create(16, 16);
        ASSERT_TRUE(surface_set_target(surface));
        draw_clear_alpha(0, 0);
        use(shader_index_color);
        shader_use();
        render_set_texture(image);
        // A mix amount of 0 leaves the white of the vertices and the image as it is, which the
        // comparison with 16777215 relies on.
        render_set_uniform_color("uMixColor", 0, 0);
        vertex_submit(buffer, pr_trianglelist, -1);
        shader_clear();
        surface_reset_target();
        std::vector<int> row;
        // Samples one row at mid height and notes 1 for a white pixel.
        for (int x = 0; x < 16; x++) row.push_back(surface_getpixel(surface, x, 8) == 16777215);
        rows.push_back(row);
        surface_free(surface);
    }
    // Without speed the rectangle stays put and fills columns 4 to 11.
    EXPECT_EQ(rows[0], (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}));
    // Asks only that the row changes. Neither the direction nor the distance of the movement is
    // fixed here.
    EXPECT_NE(rows[1], rows[0]);
    current_step = 0;
    vertex_delete_buffer(buffer);
    sprite_delete(image);
}
