#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/app_events.h"
#include "app/app_updates.h"
#include "app/frame_changes.h"
#include "app/record_types.h"
#include "bridge/file_lib.h"
#include "bridge/frame_clock.h"
#include "bridge/texts.h"
#include "model/model_files.h"
#include "model/model_revision.h"
#include "model/selection.h"
#include "runtime/async.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/window.h"
#include "settings/recent_models.h"
#include "support/test_support.h"
#include "ui/panels/snackbar.h"
#include "ui/widgets/micro_animation.h"
#include "view/icons.h"

namespace {

struct AppEvents : ::testing::Test {
    App record;
    std::string answers;

    void SetUp() override {
        // The frame tests make micro animations: their record type must exist when they run alone.
        record_types_register();
        app = &record;
        if (language_english_map < 0) {
            language_english_map = ds_map_create();
            ds_map_add(language_english_map, "questionconfirmexit", "Do you want to save the changes to %1?");
            ds_map_add(language_english_map, "questionconfirmsaveexit", "%1 has not been saved yet. Save it?");
        }
        answers = test_temp_folder() + "answers";
        file_write_text(answers, "");
        setenv("KELVORA_DIALOG_ANSWERS", answers.c_str(), 1);
        dialog_answers_reload();
        std::filesystem::remove_all(game_save_id);
        directory_create(game_save_id);
        file_write_text(game_save_id + "log.txt", "this run\n");
        file_write_text(game_save_id + "log_previous.txt", "an older run\n");
    }
    void TearDown() override {
        last_pass_drawn = true;
        unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
        app = nullptr;
    }
    void answer(const std::string& lines) {
        file_write_text(answers, lines);
        dialog_answers_reload();
    }
    std::string read(const std::string& name) {
        std::string text;
        file_read_text(game_save_id + name, text);
        return text;
    }
};

}  // namespace

TEST_F(AppEvents, GameEndAsksAboutUnsavedWorkAndHandsTheLogOver) {
    struct Case {
        const char* name;
        bool temporary, changed, startup_error;
        const char* answers;
        const char* asked;  // the question's text, or "" when nothing may be asked
        bool ends, folder_kept;
    } cases[] = {
        {"start screen", false, false, false, "", "", true, true},
        {"temporary, no", true, false, false, "no\n", "has not been saved yet", true, false},
        // Only a "No" lets the work go. A dismissed box stays open; a cancelled save dialog ends
        // the run with the new model kept in its temporary folder, in a backup.
        {"temporary, yes but not saved", true, false, false, "yes\ncancel\n", "has not been saved yet", true, true},
        {"temporary, dismissed", true, true, false, "cancel\n", "has not been saved yet", false, true},
        {"saved and changed", false, true, false, "no\n", "save the changes", true, true},
        {"saved and changed, dismissed", false, true, false, "cancel\n", "save the changes", false, true},
        {"failed start-up", true, true, true, "yes\n", "", true, true},
    };
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const std::string ended = std::to_string(child);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        record.model_temporary = c.temporary;
        record.model_changed = c.changed;
        record.startup_error = c.startup_error;
        record.model_name = "robot";
        record.model_folder = c.temporary ? model_temp_folder() : "";
        record.model_file = c.temporary ? model_temp_file() : "";
        directory_create(game_save_id + "modeltemp/");
        // The copies files go through, and temporaries of a run that was killed.
        const std::vector<std::string> copies = {"tmp.file", "conv.tmp", "tmp.file.kvtmp" + ended + "_0",
                                                 "conv.tmp.kvtmp" + ended + "_1"};
        for (const std::string& name : copies) file_write_text(game_save_id + name, "x");
        answer(c.answers);
        testing::internal::CaptureStderr();
        EXPECT_EQ(app_event_game_end(), c.ends);
        std::string shown = testing::internal::GetCapturedStderr();
        if (*c.asked) {
            EXPECT_NE(shown.find("[question]"), std::string::npos);
            EXPECT_NE(shown.find(c.asked), std::string::npos);
            EXPECT_NE(shown.find("robot"), std::string::npos);
        } else {
            EXPECT_EQ(shown.find("[question]"), std::string::npos);
        }
        EXPECT_EQ(directory_exists(game_save_id + "modeltemp/"), c.folder_kept);
        const bool cancelled = std::string(c.answers) == "yes\ncancel\n";
        EXPECT_EQ(file_exists(model_temp_folder() + "/temp.kvbackup1"), cancelled);
        if (cancelled) {
            EXPECT_NE(read("log_previous.txt").find("Unsaved changes kept: the save was cancelled"), std::string::npos);
        }
        if (c.startup_error || !c.ends) {
            EXPECT_EQ(read("log.txt").rfind("this run\n", 0), 0u);
            EXPECT_EQ(read("log_previous.txt"), "an older run\n");
        } else {
            for (const std::string& name : copies) EXPECT_FALSE(file_exists(game_save_id + name)) << name;
            EXPECT_FALSE(file_exists(game_save_id + "log.txt"));
            std::string previous = read("log_previous.txt");
            EXPECT_EQ(previous.rfind("this run\n", 0), 0u);
            EXPECT_NE(previous.find(" Closing...\n"), std::string::npos);
        }
    }
}

// SDL's box fails and there is no zenity: the work is kept in a backup (for a new model in its
// temporary folder, which the next start offers to recover) and the run ends, the log saying
// where the backup is. A folder that takes no backup sends it to the temporary folder; with
// nowhere to write it the program stays open and the log claims no backup.
TEST_F(AppEvents, WhenNoBoxCanAskClosingKeepsTheWork) {
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", test_temp_folder().c_str(), 1);
    setenv("KELVORA_NO_SDL_BOX", "1", 1);
    unsetenv("KELVORA_DIALOG_ANSWERS");
    dialog_answers_reload();
    const std::string folder = test_temp_folder();
    file_write_text(folder + "blocker", "not a folder");
    const std::string recovery = model_temp_folder() + "/temp.kvbackup1";
    struct Case {
        const char* name;
        bool temporary;
        std::string folder, file;
        bool temp_folder_blocked;
        std::string backup;  // "": none may be claimed, the program stays open
    } cases[] = {
        {"new model", true, model_temp_folder(), model_temp_file(), false, recovery},
        {"saved model", false, folder.substr(0, folder.size() - 1), folder + "robot.ormodel", false,
         folder + "robot.kvbackup1"},
        {"saved model, its folder takes none", false, folder + "blocker", folder + "blocker/robot.ormodel", false,
         recovery},
        {"new model, nowhere", true, model_temp_folder(), model_temp_file(), true, ""},
        {"saved model, nowhere", false, folder + "blocker", folder + "blocker/robot.ormodel", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(model_temp_folder());
        file_write_text(game_save_id + "log.txt", "this run\n");
        if (c.temp_folder_blocked) file_write_text(model_temp_folder(), "not a folder");
        else directory_create(model_temp_folder() + "/");
        record.model_temporary = c.temporary;
        record.model_changed = true;
        record.model_name = "robot";
        record.model_folder = c.folder;
        record.model_file = c.file;
        testing::internal::CaptureStderr();
        EXPECT_EQ(app_event_game_end(), !c.backup.empty());
        std::string shown = testing::internal::GetCapturedStderr();
        const std::string log = c.backup.empty() ? read("log.txt") : read("log_previous.txt");
        if (c.backup.empty()) {
            EXPECT_EQ(log.find("Unsaved changes kept"), std::string::npos);
            EXPECT_NE(log.find("Unsaved changes not kept"), std::string::npos);
            EXPECT_NE(log.find("Closing cancelled"), std::string::npos);
        } else {
            EXPECT_TRUE(file_exists(c.backup)) << shown;
            EXPECT_NE(log.find("Unsaved changes kept: no box could ask about them; they are in the backup " + c.backup),
                      std::string::npos)
                << log;
        }
    }
    std::filesystem::remove_all(model_temp_folder());
    setenv("PATH", old_path.c_str(), 1);
    unsetenv("KELVORA_NO_SDL_BOX");
}

TEST_F(AppEvents, OneFrameRunsStepThenRepliesThenDraw) {
    static std::vector<std::string> order;
    order.clear();
    AppHandlers recording{
        nullptr,
        [] { order.push_back("step:" + app->textbox_input); app_event_step(); },
        [] {
            AsyncReply r;
            while (async_pop(r)) order.push_back("reply:" + r.result);
        },
        [] { order.push_back("draw"); app_event_draw(); },
        nullptr,
    };
    room_speed = 30;
    clock_set(1000, 1000000.0 / 30.0);
    current_step = 0;
    keyboard_string = "ab";
    async_push(AsyncReply{1, 0, 200, "", "news"});
    frame_run_once(recording);
    EXPECT_EQ(order, (std::vector<std::string>{"step:", "reply:news", "draw"}));
    EXPECT_EQ(record.textbox_input, "ab");
    EXPECT_EQ(keyboard_string, "");
    EXPECT_DOUBLE_EQ(current_step, 2);
    EXPECT_NEAR(delta, 2, 1e-9);
    room_speed = 60;
}

namespace {

// Runs frames of a program that only counts its draws; the number drawn.
int frames_drawn(int frames) {
    static int draws;
    const auto nothing = [] {};
    const AppHandlers counting{nothing, nothing, nothing, [] { ++draws; }, nullptr, app_frame_changed};
    const int before = draws;
    for (int i = 0; i < frames; ++i) frame_run_once(counting);
    return draws - before;
}

// A fixed wall clock, so the time texts' minute turns only when a test turns it.
constexpr double wall_start = 1.8e9;

}  // namespace

// A frame that would show what the last one showed draws nothing; each change below draws the
// next frame, and a picture stands undrawn as long as nothing changes.
TEST_F(AppEvents, AFrameIsDrawnOnlyWhenWhatItShowsChanged) {
    const auto drawn = frames_drawn;
    clock_set_wall(wall_start);
    drawn(2);
    ASSERT_EQ(drawn(10), 0);

    MicroAnimation* animation = new_animation("frame test");
    ASSERT_NE(animation, nullptr);
    const int edit_amount = el_edit_amount;
    // A listed model opened half a minute past a minute of the clock: its time text turns then.
    Recent* recent = instance_new<Recent>();
    ASSERT_NE(recent, nullptr);
    clock_set_wall(wall_start + 90);
    recent->last_opened = date_current_datetime();
    clock_set_wall(wall_start);
    record.recent_list_display = ds_list_create();
    ds_list_add(record.recent_list_display, recent->id);
    drawn(1);
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"model", [] { model_revision_bump(); }},
        {"setting", [this] { record.setting_outline_opacity += 0.1; }},
        {"history", [this] { record.history_pos++; }},
        {"selection", [] { el_edit_amount++; }},
        {"window size", [this] { record.window_width += 10; }},
        {"program mode", [this] { record.program_mode = 1 - record.program_mode; }},
        {"easing", [animation] { animation->hover_ani = 0.5; }},
        {"reply", [] { app_replies_delivered++; }},
        {"minute of the time texts", [] { clock_set_wall(wall_start + 60); }},
        {"minute of a listed model's time text", [] { clock_set_wall(wall_start + 95); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        EXPECT_EQ(drawn(1), 1);
        EXPECT_TRUE(last_pass_drawn);
        EXPECT_EQ(drawn(3), 0);
        EXPECT_FALSE(last_pass_drawn);
    }
    // A drag is drawn every frame while it lasts, and so is a held key, which a text box repeats.
    record.window_busy = "drag";
    EXPECT_EQ(drawn(3), 3);
    record.window_busy.clear();
    drawn(1);
    input_key('A', true);
    EXPECT_EQ(drawn(3), 3);
    input_key('A', false);
    drawn(1);
    EXPECT_EQ(drawn(3 * room_speed), 0);
    el_edit_amount = edit_amount;
    instance_destroy(animation->id);
    instance_destroy(recent->id);
    ds_list_destroy(record.recent_list_display);
    record.recent_list_display = -1;
    clock_set_wall(0);
}

// A text box with the keyboard and no input is drawn when its caret lights up or goes out, every
// half second, and in no frame between.
TEST_F(AppEvents, AFocusedTextBoxIsDrawnOnlyWhenItsCaretBlinks) {
    clock_set_wall(wall_start);
    clock_set(0, 10000);
    frames_drawn(2);
    record.window_focus = "textbox";
    record.textbox_lastfocus = 1;
    record.textbox_marker = 0;
    EXPECT_EQ(frames_drawn(1), 1);
    std::vector<int> drawn_at;
    for (int t = 10; t <= 2400; t += 10) {
        clock_set(t, 10000);
        if (frames_drawn(1)) drawn_at.push_back(t);
    }
    EXPECT_EQ(drawn_at, (std::vector<int>{500, 1000, 1500, 2000}));
    record.window_focus.clear();
    EXPECT_EQ(frames_drawn(1), 1);
    clock_set_wall(0);
}

// A notification that waits for the user (the offer to recover a model) is drawn while it slides
// into place and then stands undrawn; one that times out shows its remaining time every frame.
TEST_F(AppEvents, AWaitingNotificationIsDrawnOnlyWhileItSlides) {
    clock_set_wall(wall_start);
    record.window_height = 600;
    record.snackbar_list = ds_list_create();
    double now = 0;
    // One 60 Hz frame: the notification update of the Step, then the frame.
    const auto frames = [&](int n) {
        int drawn = 0;
        for (int i = 0; i < n; ++i) {
            now += 1000.0 / 60;
            clock_set(now, 1e6 / 60);
            delta = 1;
            app_update_snackbar();
            drawn += frames_drawn(1);
        }
        return drawn;
    };
    frames(2);
    const int offer = new_snackbar(icon_info, "startupmodeldetected", "startupmodeldetecteddesc");
    ASSERT_NE(offer, noone);
    EXPECT_GT(frames(120), 10);
    EXPECT_EQ(frames(300), 0);
    const Snackbar* shown = rec<Snackbar>(offer);
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(shown->snackbar_y, shown->snackbar_goal_y, 0.01);

    const int saved = new_snackbar(icon_success, "snackbarsavemodel", "", snackbar_variant_success, 2);
    EXPECT_EQ(frames(60), 60);
    // Both closed (the time-out is noticed where it is drawn): the frame without them is drawn,
    // then nothing.
    snackbar_close(offer);
    snackbar_close(saved);
    EXPECT_EQ(frames(1), 1);
    EXPECT_EQ(ds_list_size(record.snackbar_list), 0);
    EXPECT_EQ(frames(10), 0);
    ds_list_destroy(record.snackbar_list);
    record.snackbar_list = -1;
    clock_set_wall(0);
}

TEST_F(AppEvents, ANewModelIsSavedIntoTheTemporaryFolderAtTheEndOfTheNextStep) {
    record.model_create_wait = true;
    app_event_step();
    EXPECT_TRUE(directory_exists(game_save_id + "modeltemp/"));
    EXPECT_TRUE(record.model_temporary);
    EXPECT_FALSE(record.model_create_wait);
}

TEST_F(AppEvents, ASaveThatFailsAtExitKeepsTheProgramOpen) {
    const std::string folder = test_temp_folder();
    record.model_folder = folder.substr(0, folder.size() - 1);
    record.model_file = folder + "robot.ormodel";
    directory_create(record.model_file);  // a folder where the file goes: the save cannot succeed
    record.model_name = "robot";
    record.model_changed = true;
    answer("yes\nok\nno\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app_event_game_end());
    EXPECT_TRUE(record.model_changed);
    EXPECT_TRUE(file_exists(game_save_id + "log.txt"));
    // Asked again, the user lets the changes go.
    EXPECT_TRUE(app_event_game_end());
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("[question]"), std::string::npos);
    EXPECT_FALSE(file_exists(game_save_id + "log.txt")) << shown;
}

// A new model saved through the question at the close is in the recent list of the next start,
// though no Step follows the save to list it.
TEST_F(AppEvents, AModelSavedAtTheCloseIsListedAmongTheRecentModels) {
    record.recent_list = ds_list_create();
    record.recent_list_display = ds_list_create();
    directory_create(game_save_id + "modeltemp/");
    record.model_temporary = true;
    record.model_file = game_save_id + "modeltemp/temp.ormodel";
    record.model_name = "robot";
    const std::string file = test_temp_folder() + "robot.ormodel";
    answer("yes\n" + file + "\n");
    testing::internal::CaptureStderr();
    const bool ended = app_event_game_end();
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ended) << shown;
    EXPECT_TRUE(file_exists(file));
    ASSERT_GT(ds_list_size(record.recent_list), 0);
    const Recent* first = rec<Recent>(ds_list_find_value(record.recent_list, 0).id());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->filename, file);
    EXPECT_FALSE(record.recent_add_wait);
    instance_destroy(first->id);
    ds_list_destroy(record.recent_list);
    ds_list_destroy(record.recent_list_display);
    record.recent_list = record.recent_list_display = -1;
    file_delete(working_directory + "Data/recent.kvdata");  // the list the save wrote
}

// A message that neither SDL's box nor zenity can show stays on screen as a notification.
TEST_F(AppEvents, AMessageNoBoxCanShowBecomesANotification) {
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", test_temp_folder().c_str(), 1);
    setenv("KELVORA_NO_SDL_BOX", "1", 1);
    unsetenv("KELVORA_DIALOG_ANSWERS");
    dialog_answers_reload();
    app_hooks_install();
    record.snackbar_list = ds_list_create();
    window_set_caption("Error opening file");
    testing::internal::CaptureStderr();
    show_message("The file is not a model.");
    testing::internal::GetCapturedStderr();
    window_set_caption("");
    setenv("PATH", old_path.c_str(), 1);
    unsetenv("KELVORA_NO_SDL_BOX");
    app_hooks_install();  // the program's hooks back
    ASSERT_EQ(ds_list_size(record.snackbar_list), 1);
    const Snackbar* s = rec<Snackbar>(ds_list_find_value(record.snackbar_list, 0));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->literal);
    EXPECT_EQ(s->label, "Error opening file");
    EXPECT_EQ(s->description, "The file is not a model.");
    EXPECT_EQ(s->dismiss_time, snackbar_dismiss_never);
    for (int id : instance_ids(obj_snackbar)) instance_destroy(id);
    ds_list_destroy(record.snackbar_list);
    record.snackbar_list = -1;
}
