/*
 * Checks the runtime's shader programs against a live GL context: lookup by index and name,
 * compile failures, uniform handles, sampler stages and stored uniform values. The fixture opens a
 * window, sets up the test environment and unloads the programs, so each test builds them afresh
 * on first use. Uniform values are looked at from two sides: through the runtime's own read call,
 * and straight from GL for the program that is current. The two can differ until a program is set,
 * so the order of set, read and reset calls matters.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "runtime/assets.h"
#include "runtime/files.h"
#include "runtime/gpu_program.h"
#include "runtime/scripts.h"
#include "runtime/shader_programs.h"
#include "runtime/shader_uniforms.h"
#include "runtime/window.h"
#include "support/test_support.h"

namespace {

// Program indices, which have to match the runtime's numbering. Zero is a real program, so "no
// program" is -1 and not 0.
constexpr int shader_high_ssao = 1, shader_high_light_sun = 0, shader_color = 9, shader_draw_texture = 16;

struct ShaderPrograms : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(window_startup("test"));
        test_environment_setup();
        // Drops programs built by an earlier test. Compilation then waits for the first query,
        // which lets a test change the source files after SetUp and still have the change seen.
        shader_programs_unload();
    }
    void TearDown() override { shader_programs_unload(); }

    // What GL holds for the uniform of the program now.
    static std::vector<float> on_gpu(int shader, const char* name, int count) {
        // Starts at -1 so that a failed query shows: GL writes nothing when the location is
        // invalid. The count must cover the whole uniform, since GL is not told the buffer's size.
        std::vector<float> out(std::size_t(count), -1.f);
        // Setting the program is what brings its GPU copy up to date. It also stays current after
        // the return, and the persistence test relies on that.
        shader_set(shader);
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetUniformfv(GLuint(program), glGetUniformLocation(GLuint(program), name), out.data());
        return out;
    }
};

std::vector<double> read(int uniform) {
    std::vector<double> out;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns one.
    EXPECT_TRUE(shader_uniform_read(uniform, out));
    return out;
}

}  // namespace

TEST_F(ShaderPrograms, EveryProgramCompilesFromTheDataFolderUnderItsIndexAndName) {
    EXPECT_TRUE(shaders_are_supported());
    std::set<std::string> names;
    for (int i = 0; i < shader_count; i++) {
        const std::string name = shader_get_name(i);
        EXPECT_TRUE(shader_is_compiled(i)) << name;
        // Index to name and name to index must be inverses of each other.
        EXPECT_EQ(asset_get_index(name), i);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), std::size_t(shader_count));
    EXPECT_EQ(shader_get_name(16), "shader_draw_texture");
    EXPECT_EQ(shader_get_name(6), "shader_alpha_fix");
    // The nearest invalid index on each side of the range 0 to shader_count - 1.
    for (int bad : {-1, shader_count}) {
        EXPECT_FALSE(shader_is_compiled(bad));
        EXPECT_EQ(shader_get_uniform(bad, "uTexScale"), -1);
    }
    // Setters are found by name among the scripts; unknown names are -1.
    const int script = script_add("shader_test_setter", [](const ScriptArgs&) { return Value(); });
    EXPECT_EQ(asset_get_index("shader_test_setter"), script);
    EXPECT_EQ(asset_get_index("shader_nothing"), -1);

    shader_set(shader_color);
    EXPECT_EQ(shader_current(), shader_color);
    EXPECT_NE(gpu_program_get(), 0u);
    shader_reset();
    EXPECT_EQ(shader_current(), -1);
    EXPECT_EQ(gpu_program_get(), 0u);
}

TEST_F(ShaderPrograms, AMissingOrSpoiledSourceFailsAloneAndLeavesTheDefaultProgram) {
    const std::string folder = working_directory + "Data/Shaders/";
    ASSERT_TRUE(file_write_text(folder + "shader_color.glsl", "void main() { this is not GLSL }\n"));
    std::filesystem::remove(folder + "shader_sky.glsl");
    // Capturing has to begin before the first query, because the compile errors are printed while
    // that query builds the programs.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(shader_is_compiled(shader_color));
    EXPECT_FALSE(shader_is_compiled(14));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("shader_color"), std::string::npos) << said;
    EXPECT_TRUE(shader_is_compiled(shader_draw_texture));
    EXPECT_EQ(shader_get_uniform(shader_color, "uMixColor"), -1);
    // A good program is made current first, so the failed set below must actively clear it.
    // Without this step, -1 could just mean that nothing had been set yet.
    shader_set(shader_draw_texture);
    shader_set(shader_color);
    EXPECT_EQ(shader_current(), -1);
    EXPECT_EQ(gpu_program_get(), 0u);
}

TEST_F(ShaderPrograms, HandlesAndSamplerStagesResolveOnlyForActiveNames) {
    EXPECT_GE(shader_get_uniform(shader_color, "uMixColor"), 0);
    EXPECT_NE(shader_get_uniform(shader_color, "uMixColor"), shader_get_uniform(shader_draw_texture, "uTexScale"));
    // Declared but unread, never declared, a sampler, and the runtime's own uniforms.
    for (const char* name : {"uWindEnable", "uNothing", "uTexture", "kv_world_view_projection", "kv_alpha_cut"})
        EXPECT_EQ(shader_get_uniform(shader_color, name), -1) << name;
    // A value uniform is not a sampler, just as the sampler uTexture above has no value handle.
    EXPECT_EQ(shader_get_sampler_index(shader_color, "uMixColor"), -1);
    // The base image on stage 0, named samplers from stage 1, each on its own stage.
    EXPECT_EQ(shader_get_sampler_index(2, "kv_texture"), 0);
    std::set<int> stages;
    for (const char* name : {"uDepthBuffer", "uNormalBuffer", "uBrightnessBuffer", "uNoiseBuffer"}) {
        int stage = shader_get_sampler_index(shader_high_ssao, name);
        EXPECT_GE(stage, 1) << name;
        EXPECT_LT(stage, 8) << name;
        stages.insert(stage);
    }
    // Four names giving four different stages proves that no two samplers of the program share
    // one.
    EXPECT_EQ(stages.size(), 4u);
    EXPECT_EQ(shader_get_sampler_index(shader_high_ssao, "uTexture"), -1);  // a full-screen pass reads no common value
    EXPECT_GE(shader_get_sampler_index(shader_color, "uTexture"), 1);
}

TEST_F(ShaderPrograms, ValuesAreStoredByTheDeclaredTypeAndPersistPerProgram) {
    const int mix = shader_get_uniform(shader_color, "uMixColor");
    const int scale_color = shader_get_uniform(shader_color, "uTexScale");
    const int scale_texture = shader_get_uniform(shader_draw_texture, "uTexScale");
    const int matrix = shader_get_uniform(shader_high_ssao, "uProjMatrix");
    const int kernel = shader_get_uniform(shader_high_ssao, "uKernel");
    const int ground = shader_get_uniform(shader_high_light_sun, "uIsGround");
    // Stops here on a missing handle, since the checks below would otherwise all fail for the same
    // reason. Handle 0 counts as valid.
    for (int h : {mix, scale_color, scale_texture, matrix, kernel, ground}) ASSERT_GE(h, 0);

    shader_set_uniform_f(mix, 0.25, 0.5);  // the first components only
    EXPECT_EQ(read(mix), (std::vector<double>{0.25, 0.5, 0, 0}));
    shader_set_uniform_f(mix, 1, 2, 3, 4);
    shader_set_uniform_f(scale_color, 0.5, 0.25);
    shader_set_uniform_f(scale_texture, 0.125, 1);
    EXPECT_EQ(read(scale_color), (std::vector<double>{0.5, 0.25}));  // each program keeps its own
    EXPECT_EQ(read(scale_texture), (std::vector<double>{0.125, 1}));

    std::vector<double> m(16), k(126);
    for (int i = 0; i < 16; i++) m[std::size_t(i)] = i + 1;
    // Halves and small whole numbers are exact in float as well as double, so the comparisons can
    // be for equality even after a trip through the GPU.
    for (int i = 0; i < 126; i++) k[std::size_t(i)] = i * 0.5;
    shader_set_uniform_f_array(matrix, m);
    shader_set_uniform_f_array(kernel, k);
    EXPECT_EQ(read(matrix), m);
    EXPECT_EQ(read(kernel), k);

    // An int uniform takes whole numbers, whichever setter is used.
    shader_set_uniform_f(ground, 2.75);
    EXPECT_EQ(read(ground), std::vector<double>{2});
    shader_set_uniform_i(ground, -1e300);
    EXPECT_EQ(read(ground), std::vector<double>{double(INT_MIN)});
    // The integer setter truncates for a float uniform too: 7.9 gives 7 and NaN gives 0. Only two
    // components are passed, so the last two keep the 3 and 4 set earlier.
    shader_set_uniform_i(mix, 7.9, std::nan(""));
    EXPECT_EQ(read(mix), (std::vector<double>{7, 0, 3, 4}));

    // Set while other programs were current, the values reach each program's GPU copy when it is
    // set, and a program that is current takes a change at once.
    EXPECT_EQ(on_gpu(shader_color, "uMixColor", 4), (std::vector<float>{7, 0, 3, 4}));
    // shader_color is still current from the on_gpu call above. The value is then queried without
    // setting the program again, which would hide a missing immediate upload.
    shader_set_uniform_f(mix, 0.5, 0.5, 0.5, 1);
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    std::vector<float> now(4);
    glGetUniformfv(GLuint(program), glGetUniformLocation(GLuint(program), "uMixColor"), now.data());
    EXPECT_EQ(now, (std::vector<float>{0.5, 0.5, 0.5, 1}));
    // Element 4 is m[4] = 5, so the matrix arrives in the order given. A transposed upload would
    // put m[1] = 2 here.
    EXPECT_EQ(on_gpu(shader_high_ssao, "uProjMatrix", 16)[4], 5.f);
    // The kernel holds 126 / 3 = 42 vectors. Number 41 is the last and starts at value 123, hence
    // 123 * 0.5 = 61.5.
    EXPECT_EQ(on_gpu(shader_high_ssao, "uKernel[41]", 3), (std::vector<float>{61.5, 62, 62.5}));

    // A new GL context builds the programs again with the same handles and values.
    shader_reset();
    window_shutdown();
    ASSERT_TRUE(window_startup("test"));
    // Callers may keep a handle across a context change, so it must be the same number as before.
    EXPECT_EQ(shader_get_uniform(shader_color, "uMixColor"), mix);
    EXPECT_EQ(on_gpu(shader_color, "uMixColor", 4), (std::vector<float>{0.5, 0.5, 0.5, 1}));
    EXPECT_EQ(on_gpu(shader_draw_texture, "uTexScale", 2), (std::vector<float>{0.125, 1}));
    shader_reset();

    // Unknown handles are ignored.
    shader_set_uniform_f(-1, 1);
    // 9 * 256 + 255 = 2559: an unknown handle need not be negative, and the array setter has to
    // ignore it as well.
    shader_set_uniform_f_array(shader_color * 256 + 255, m);
    std::vector<double> none;
    EXPECT_FALSE(shader_uniform_read(-1, none));
    EXPECT_TRUE(none.empty());
}
