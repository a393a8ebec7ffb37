#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "app/app.h"
#include "app/app_events.h"
#include "app/record_types.h"
#include "app/startup_lists.h"
#include "bridge/file_lib.h"
#include "bridge/texts.h"
#include "model/model_files.h"
#include "render/shader_registry.h"
#include "runtime/containers.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/frame_loop.h"
#include "runtime/scripts.h"
#include "runtime/shader_programs.h"
#include "runtime/window.h"
#include "support/test_support.h"
#include "startup_fixture.h"

namespace fs = std::filesystem;

namespace {

struct StartupChain : StartupTest {
    // Runs the chain and gives what the user was shown.
    std::string run(bool expect) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(app_startup(), expect);
        return testing::internal::GetCapturedStderr();
    }
};

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST_F(StartupChain, AGoodRunBuildsTheListsAndLeavesTheErrorFlagOff) {
    std::string shown = run(true);
    EXPECT_EQ(count(shown, "[message]") + count(shown, "[question]"), 0) << shown;
    EXPECT_FALSE(record.startup_error);
    ASSERT_EQ(ds_list_size(el_type_name_list), 4);
    EXPECT_EQ(ds_list_find_value(el_type_name_list, 3).str(), "plane (3D)");
    EXPECT_EQ(ds_list_size(beta_testers_list), 15);
    EXPECT_NE(language_map, language_english_map);
    EXPECT_EQ(ds_map_size(language_map), ds_map_size(language_english_map));
    EXPECT_GT(ds_map_size(language_english_map), 0);
    // The interface finds the actions by name.
    EXPECT_GT(script_get_index("action_model_import"), 0);
    // The steps log in chain order.
    std::string log;
    file_read_text(game_save_id + "log.txt", log);
    std::size_t at = 0;
    for (const char* line : {" kelvora_version: ", " External library init", " file_delete_lib OK", " Create vertex format",
                             " Shader init", " Loading language file: "}) {
        std::size_t next = log.find(line, at);
        EXPECT_NE(next, std::string::npos) << line;
        if (next != std::string::npos) at = next;
    }
}

// What writes of ended runs left unfinished in the program's data folder and in its save folder
// goes at the start; the temporaries of a process still running stay.
TEST_F(StartupChain, LeftoversOfEndedRunsGoAtTheStart) {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const std::string ended = std::to_string(child), self = std::to_string(getpid());
    const std::vector<std::string> folders = {home + "Data/", game_save_id};
    for (const std::string& folder : folders)
        for (const std::string& name : {"recent.kvdata.kvtmp" + ended + "_3", "tmp.file.kvtmp" + self + "_9"})
            ASSERT_TRUE(file_write_text(folder + name, "x"));
    run(true);
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        EXPECT_FALSE(file_exists(folder + "recent.kvdata.kvtmp" + ended + "_3"));
        EXPECT_TRUE(file_exists(folder + "tmp.file.kvtmp" + self + "_9"));
    }
}

// The first frame does not wait for the 17 programs: the frames after it check one each, in
// creation order, and a pass that needs a program before then has them all checked at once.
TEST_F(StartupChain, ProgramsAreCheckedAfterTheFirstFrame) {
    run(true);
    auto compiled = [&] {
        std::string log;
        file_read_text(game_save_id + "log.txt", log);
        return count(log, " compiled: yes");
    };
    EXPECT_EQ(compiled(), 0);
    app_event_step();
    app_event_draw();
    EXPECT_EQ(compiled(), 0);
    for (int frame = 1; frame <= 3; ++frame) {
        app_event_step();
        app_event_draw();
        EXPECT_EQ(compiled(), frame);
    }
    EXPECT_FALSE(shader_startup_done());
    const ShaderRecord* color = rec<ShaderRecord>(shader_map_record(shader_index_color));
    EXPECT_TRUE(shader_startup_done());
    EXPECT_EQ(compiled(), 17);
    ASSERT_NE(color, nullptr);
    EXPECT_TRUE(color->uniform_map.contains("uMixColor"));  // the extra names are in
    std::string log;
    file_read_text(game_save_id + "log.txt", log);
    EXPECT_LT(log.find(" shader_draw_texture compiled: yes"), log.find(" shader_alpha_test compiled: yes"));
    app_event_step();
    EXPECT_EQ(compiled(), 17);
    EXPECT_FALSE(record.startup_error);
}

// A program that does not compile ends the run as at start-up, once a frame has shown.
TEST_F(StartupChain, AProgramThatDoesNotCompileEndsTheRun) {
    file_write_text(home + "Data/Shaders/shader_sky.glsl", "not GLSL");
    std::string shown = run(true);
    EXPECT_EQ(count(shown, "[message]"), 0) << shown;
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 6; ++frame) {
        app_event_step();
        app_event_draw();
    }
    shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(shown, "[message]"), 1) << shown;
    EXPECT_NE(shown.find("Some shaders failed to compile."), std::string::npos) << shown;
    EXPECT_TRUE(record.startup_error);
    EXPECT_TRUE(game_end_requested());
    std::string log;
    file_read_text(game_save_id + "log.txt", log);
    EXPECT_EQ(count(log, " compiled: yes"), 3) << log;
    EXPECT_NE(log.find(" shader_sky compiled: no"), std::string::npos) << log;
    EXPECT_NE(log.find(" Shader compilation failed"), std::string::npos) << log;
}

TEST_F(StartupChain, AMissingEnglishFileStopsWithOneMessageNamingIt) {
    const std::string english = home + "Data/Languages/english.kvlanguage";
    fs::remove(english);
    std::string shown = run(false);
    EXPECT_EQ(count(shown, "[message]"), 1) << shown;
    EXPECT_NE(shown.find("The file " + english + " could not be found."), std::string::npos);
    EXPECT_EQ(el_type_name_list, -1);  // nothing after the stop ran
    EXPECT_TRUE(record.startup_error);
    app_event_game_end();
    EXPECT_TRUE(file_exists(game_save_id + "log.txt"));
    EXPECT_FALSE(file_exists(game_save_id + "log_previous.txt"));
}

TEST_F(StartupChain, EachTestedStepStopsTheChain) {
    struct Case {
        const char* name;
        void (*breakit)(const std::string& home);
        const char* message;
    } cases[] = {
        {"library", [](const std::string& h) { fs::remove(h + "Data/window.so"); }, "The file Data/window.so could not be found."},
        {"self-test", [](const std::string& h) { fs::create_directory(h + "Data/tmp.png"); }, "There was an error with the Kelvora startup."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.breakit(home);
        std::string shown = run(false);
        EXPECT_EQ(count(shown, "[message]"), 1) << shown;
        EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
        EXPECT_EQ(el_type_name_list, -1);
        EXPECT_TRUE(record.startup_error);
    }
}

// Record ids are never reused, so a frame that made records would use them up in a long
// session: with a model open, the frames make none.
TEST_F(StartupChain, FramesMakeNoRecords) {
    run(true);
    model_create();
    for (int i = 0; i < 3; ++i) {  // the first save and the shapes' buffers
        app_event_step();
        app_event_draw();
    }
    const std::int64_t left = instance_ids_left();
    for (int i = 0; i < 30; ++i) {
        app_event_step();
        app_event_draw();
    }
    EXPECT_EQ(instance_ids_left(), left);
}
