#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/app_events.h"
#include "app/app_updates.h"
#include "bridge/notices.h"
#include "model/model_lifecycle_fixture.h"
#include "model/model_reset.h"
#include "runtime/idle_work.h"
#include "util/json_reader.h"

namespace fs = std::filesystem;

namespace {

// The model robot open in its folder, its backups beside it, and the clock in the test's hands.
struct ModelBackup : ModelLifecycle {
    double now = 1000;

    void SetUp() override {
        ModelLifecycle::SetUp();
        ASSERT_TRUE(image_save_png(solid(16, 16, 10), dir + "wood.png"));
        ASSERT_TRUE(model_open(write_model(dir, "robot", {"wood.png", "wood.png"})));
    }
    std::string backup(int n) const { return dir + "robot.kvbackup" + std::to_string(n); }
    // The backups that exist, by number, with the model name each holds.
    std::map<int, std::string> backups() const {
        std::map<int, std::string> out;
        for (int n = 1; n <= 12; ++n)
            if (file_exists(backup(n))) out[n] = model_name_in(backup(n));
        return out;
    }
    static std::string model_name_in(const std::string& file) {
        const Value map = json_load(file);
        std::string name = ds_map_valid(map) ? ds_map_find_value(map.id(), "name").str() : "?";
        if (ds_map_valid(map)) ds_map_destroy(map.id());
        return name;
    }
    // Lets the minutes pass a second at a time, the Step's backup check run each second; the
    // model is renamed after the minute that is past, so each backup shows when it was made.
    void run_minutes(double minutes) {
        for (double end = now + minutes * 60000; now < end;) {
            now += 1000;
            clock_set(now, 16666);
            app->model_name = std::to_string(int((now - 1000) / 60000)) + " min";
            app_update_backup();
            model_backup_wait();  // the write runs on its own thread
        }
    }
    // The robot opened again with 4,500 parts of a block each: more than a frame takes into a
    // backup's snapshot.
    void open_large() {
        std::string text = "{\"name\": \"robot\", \"parts\": [";
        for (int p = 0; p < 4500; ++p)
            text += std::string(p ? "," : "") + "{\"name\": \"p" + std::to_string(p) +
                    "\", \"position\": [0, 0, 0], \"shapes\": [{\"type\": \"block\", \"from\": [0, 0, 0], "
                    "\"to\": [1, 1, 1], \"uv\": [0, 0]}]}";
        ASSERT_TRUE(file_write_text(dir + "robot.ormodel", text + "]}"));
        ASSERT_TRUE(model_open(dir + "robot.ormodel"));
    }
    // The large robot with one backup made, so that the next takes its snapshot at once; its
    // first and last parts in ends.
    void open_large_backed_up(std::array<ModelElement*, 2>& ends) {
        open_large();
        ends = {element_get(int(ds_list_find_value(app->part_list, 0).num)),
                element_get(int(ds_list_find_value(app->part_list, 4499).num))};
        ASSERT_TRUE(ends[0] && ends[1]);
        ASSERT_TRUE(model_backup_start());  // the first makes the room for the snapshots
        model_backup_wait();
    }
    // Earlier backups by number, each holding the name "old n".
    void leave(std::initializer_list<int> numbers) {
        for (int n : numbers)
            ASSERT_TRUE(file_write_text(backup(n), "{\"name\": \"old " + std::to_string(n) + "\", \"parts\": []}"));
    }
};

}  // namespace

// The rotation keeps the set amount, newest first, closes a gap, leaves backups above a lowered
// amount alone and never counts past ten.
TEST_F(ModelBackup, RotationTable) {
    using Backups = std::map<int, std::string>;
    struct Case {
        const char* name;
        double amount, minutes;
        std::initializer_list<int> left;
        Backups expect;
    } cases[] = {
        {"amount 1", 1, 7, {}, {{1, "6 min"}}},
        {"defaults after 7 minutes", 3, 7, {}, {{1, "6 min"}, {2, "4 min"}, {3, "2 min"}}},
        {"a gap closes", 3, 2.5, {1, 3}, {{1, "2 min"}, {2, "old 1"}, {3, "old 3"}}},
        {"lowered from 5 to 3", 3, 2.5, {1, 2, 3, 4, 5},
         {{1, "2 min"}, {2, "old 1"}, {3, "old 2"}, {4, "old 4"}, {5, "old 5"}}},
        {"50 counts as 10", 50, 2.5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         {{1, "2 min"}, {2, "old 1"}, {3, "old 2"}, {4, "old 3"}, {5, "old 4"}, {6, "old 5"}, {7, "old 6"},
          {8, "old 7"}, {9, "old 8"}, {10, "old 9"}, {11, "old 11"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 1; n <= 12; ++n) fs::remove(backup(n));
        leave(c.left);
        app->setting_backup_amount = c.amount;
        app->model_changed = true;
        now = 1000;
        clock_set(now, 16666);
        model_reset_backup();
        run_minutes(c.minutes);
        EXPECT_EQ(backups(), c.expect);
        EXPECT_TRUE(app->model_changed);
        EXPECT_FALSE(fs::exists(dir + "robot.kvbackupnew"));
    }
    EXPECT_EQ(read_bytes(dir + "robot.ormodel").find("min"), std::string::npos);  // the model file is not touched
}

// The check waits for a free mouse, an open model, the setting and a due time.
TEST_F(ModelBackup, BackupWaitsForItsMoment) {
    model_reset_backup();
    clock_set(now + 121000, 16666);
    struct Guard {
        const char* name;
        void (*set)(App&);
    } guards[] = {
        {"busy window", [](App& a) { a.window_busy = "rendercontrol"; }},
        {"no model", [](App& a) { a.model_folder.clear(); }},
        {"backups off", [](App& a) { a.setting_backup = false; }},
        {"none scheduled", [](App& a) { a.backup_next = 0; }},
    };
    for (const Guard& g : guards) {
        SCOPED_TRACE(g.name);
        const std::string folder = app->model_folder;
        const double next = app->backup_next;
        g.set(*app);
        app_update_backup();
        EXPECT_FALSE(file_exists(backup(1)));
        app->window_busy.clear();
        app->model_folder = folder;
        app->setting_backup = true;
        app->backup_next = next;
    }
    app_update_backup();  // nothing holds it back now
    model_backup_wait();
    EXPECT_TRUE(file_exists(backup(1)));
    EXPECT_DOUBLE_EQ(app->backup_next, now + 121000 + 120000);
}

// A backup that cannot be written gives up no older one, shows no box and says so in the log.
TEST_F(ModelBackup, FailedBackupKeepsTheOldOnes) {
    leave({1, 2});
    file_write_fail_at(1);  // the disk is full
    app->model_changed = true;
    std::string boxes = shown(model_backup);
    EXPECT_EQ(boxes, "");
    EXPECT_EQ(backups(), (std::map<int, std::string>{{1, "old 1"}, {2, "old 2"}}));
    EXPECT_NE(log_text().find("Backup failed"), std::string::npos);
    EXPECT_EQ(log_text().find("Backup saved"), std::string::npos);
    EXPECT_TRUE(app->model_changed);
    EXPECT_EQ(app->model_file, dir + "robot.ormodel");

    // A folder where the second would move: the rotation stops there, and the first is not
    // written over.
    fs::create_directory(backup(3));
    shown(model_backup);
    EXPECT_EQ(backups(), (std::map<int, std::string>{{1, "old 1"}, {2, "old 2"}}));
    EXPECT_EQ(log_text().find("Backup saved"), std::string::npos);
}

// A backup failing at every interval tells the user once, and again only after one has worked.
TEST_F(ModelBackup, AFailingBackupIsToldOnce) {
    app->model_changed = true;
    const auto failures = [] {
        std::size_t n = 0;
        for (const Notice& notice : notices_take()) n += !notice.withdrawn;
        return n;
    };
    // The disk is full for two backups in a row.
    for (int i = 0; i < 2; i++) {
        file_write_fail_at(1);
        shown(model_backup);
    }
    EXPECT_EQ(failures(), 1u);
    shown(model_backup);
    EXPECT_EQ(failures(), 0u);
    file_write_fail_at(1);
    shown(model_backup);
    EXPECT_EQ(failures(), 1u);
}

// A temporary model left behind by a crash is offered at the next start and comes back as a
// temporary model with its textures; the offer closes with the next reset, only it.
TEST_F(ModelBackup, CrashRecovery) {
    app->model_changed = false;
    model_startup();
    EXPECT_EQ(snackbars("startupmodeldetected"), 0);

    model_create();
    app_event_step();  // the first save into the temporary folder
    ASSERT_TRUE(app->model_temporary);
    app->model_name = "unsaved";
    model_backup();
    ASSERT_TRUE(file_exists(model_temp_folder() + "/temp.kvbackup1"));

    // The next run.
    model_reset();
    model_startup();
    EXPECT_EQ(snackbars("startupmodeldetected"), 1);
    model_startup();  // a second offer, to see that a reset closes only one
    ASSERT_EQ(snackbars("startupmodeldetected"), 2);
    int offer = noone;
    with_all<Snackbar>([&](Snackbar& s) { offer = s.id; });
    EXPECT_EQ(rec<Snackbar>(offer)->snackbar_action1_name, "startuprecovermodel");
    EXPECT_EQ(rec<Snackbar>(offer)->snackbar_action1, int(script_model_recover));

    script_execute(script_model_recover);
    EXPECT_TRUE(app->model_temporary);
    EXPECT_EQ(app->model_name, "unsaved");
    EXPECT_EQ(app->model_file, model_temp_file());
    const Texture* tex = rec<Texture>(app->res);
    ASSERT_NE(tex, nullptr);
    EXPECT_FALSE(tex->placeholder);
    EXPECT_EQ(tex->filepath, model_temp_folder() + "/Default texture.png");
    EXPECT_EQ(snackbars("startupmodeldetected"), 1);

    // The recovered work is in no saved file: a new model or an open asks about it first, and a
    // dismissed question keeps it and its backup.
    EXPECT_TRUE(app->model_changed);
    for (void (*replace)() : {model_create, +[] { model_load(""); }}) {
        answer({"cancel"});
        const std::string boxes = shown(replace);
        EXPECT_NE(boxes.find("[question]"), std::string::npos) << boxes;
        EXPECT_EQ(app->model_name, "unsaved");
        EXPECT_TRUE(file_exists(model_temp_folder() + "/temp.kvbackup1"));
    }
}

// A recovery backup that cannot be read makes nothing temporary; a missing one does nothing.
TEST_F(ModelBackup, UnreadableRecoveryChangesNothing) {
    fs::create_directories(model_temp_folder());
    ASSERT_TRUE(file_write_text(model_temp_folder() + "/temp.kvbackup1", "{ broken"));
    model_recover();
    EXPECT_FALSE(app->model_temporary);
    EXPECT_EQ(app->model_file, dir + "robot.ormodel");
    fs::remove_all(model_temp_folder());
    EXPECT_EQ(shown(model_recover), "");
    EXPECT_EQ(app->model_file, dir + "robot.ormodel");
}

// The timed backup is written on a thread of its own, one at a time: its files are what the
// writer writes on the main thread, a failing write keeps the older backups, and quitting waits
// for a write under way.
TEST_F(ModelBackup, BackgroundWrite) {
    app->model_changed = false;
    ASSERT_TRUE(model_save(dir + "robot.kvbackupcopy"));
    const std::string written = read_bytes(dir + "robot.kvbackupcopy");
    fs::remove(dir + "wood.png");  // the image is written with the backup, as with every save
    ASSERT_TRUE(model_backup_start());
    EXPECT_FALSE(model_backup_start());
    model_backup_wait();
    EXPECT_FALSE(model_backup_running());
    EXPECT_EQ(read_bytes(backup(1)), written);
    EXPECT_TRUE(file_exists(dir + "wood.png"));
    EXPECT_NE(log_text().find("Backup saved"), std::string::npos);

    file_write_fail_at(2);  // the disk fills at the image
    ASSERT_TRUE(model_backup_start());
    model_backup_wait();
    EXPECT_NE(log_text().find("Backup failed"), std::string::npos);
    EXPECT_EQ(read_bytes(backup(1)), written);
    EXPECT_FALSE(file_exists(backup(2)));

    fs::remove(backup(1));
    ASSERT_TRUE(model_backup_start());
    app_event_game_end();
    EXPECT_FALSE(model_backup_running());
    EXPECT_EQ(read_bytes(backup(1)), written);
    EXPECT_FALSE(app->model_changed);
}

// The timed backup of a model with parts in parts, shapes of every kind, textures, bends, wind and
// names with quotes, backslashes and UTF-8 holds the very bytes a save writes.
TEST_F(ModelBackup, TimedBackupHoldsTheSaveText) {
    const std::string from = fixtures("written") + "/";
    for (const char* name : {"rich.ormodel", "skin.png", "wood.png", "leaf.png"})
        fs::copy_file(from + name, dir + name, fs::copy_options::overwrite_existing);
    ASSERT_TRUE(model_open(dir + "rich.ormodel"));
    const std::string text = model_save_text();
    ASSERT_TRUE(model_backup_start());
    model_backup_wait();
    EXPECT_EQ(read_bytes(dir + "rich.kvbackup1"), text);
    EXPECT_EQ(read_bytes(dir + "rich.kvbackup1"), read_bytes(from + "rich.ormodel"));
}

// What changes while a backup is being written stays out of it: the backup is the model as it
// was in the frame that took the snapshot, and the change reaches the next one.
TEST_F(ModelBackup, AnEditDuringTheWriteStaysOutOfTheBackup) {
    for (int p = 0; p < 2000; ++p) {  // a text that takes a while to make
        ModelElement& el = part(app->id);
        el.name = "part " + std::to_string(p);
        make(p % 2 ? el_type_block : el_type_plane, el.id);
    }
    el_update_part(app->id);
    ASSERT_TRUE(model_backup_start());  // the first makes the room for the snapshots
    model_backup_wait();
    const std::string before = model_save_text();
    ASSERT_TRUE(model_backup_start());  // the snapshot is taken now
    with_all<ModelElement>([](ModelElement& el) {
        el.name = "edited \"now\"";
        el.value[POS_X] = 7;
        el.value[SIZE_X] = 3;
    });
    for (int p = 0; p < 2000; ++p) block(part(app->id).id);
    el_update_part(app->id);
    const std::string after = model_save_text();
    model_backup_wait();
    EXPECT_TRUE(read_bytes(backup(1)) == before);
    ASSERT_FALSE(after == before);
    ASSERT_TRUE(model_backup_start());
    model_backup_wait();
    EXPECT_TRUE(read_bytes(backup(1)) == after);
}

// A large model's snapshot is taken a slice a frame where frames leave no sleep. An edit between
// two slices begins it again, so the backup holds the model after the edit and never half of it;
// a model edited in every frame still gets its backup once a few frames ran with edits.
TEST_F(ModelBackup, TheSnapshotBeginsAgainWhenTheModelChangesBetweenSlices) {
    std::array<ModelElement*, 2> ends{};
    ASSERT_NO_FATAL_FAILURE(open_large_backed_up(ends));
    for (const bool every_frame : {false, true}) {
        SCOPED_TRACE(every_frame);
        ASSERT_TRUE(model_backup_start());
        std::string expected;
        for (int frame = 1; frame <= (every_frame ? 6 : 1); ++frame) {
            // Both ends of the model move, as one drag moves every part it holds.
            for (ModelElement* el : ends) el->value[POS_X] = frame * 10 + every_frame;
            if (frame <= 4) expected = model_save_text();
            model_backup_update();
        }
        if (!every_frame) {
            EXPECT_TRUE(model_backup_running());  // the rest is yet to be taken
        }
        model_backup_wait();
        EXPECT_TRUE(read_bytes(backup(1)) == expected);
    }
}

// The snapshot is taken while the main thread sleeps between frames. An edit made after the
// sleep that took it, before the frame looks at the backup, begins it again, so the backup holds
// the model after the edit; closing the model between sleeps drops the backup, and the sleeps
// that follow touch nothing of it.
TEST_F(ModelBackup, TheSleepsBetweenFramesTakeTheSnapshot) {
    std::array<ModelElement*, 2> ends{};
    ASSERT_NO_FATAL_FAILURE(open_large_backed_up(ends));
    ASSERT_TRUE(model_backup_start());
    EXPECT_TRUE(idle_work_pending());
    for (int sleeps = 0; idle_work_pending() && sleeps < 1000; ++sleeps) idle_sleep(0.01);
    EXPECT_FALSE(idle_work_pending());  // the sleeps alone took the snapshot whole
    for (ModelElement* el : ends) el->value[POS_X] = 40;
    const std::string expected = model_save_text();
    for (int frames = 0; model_backup_running() && frames < 1000; ++frames) {
        model_backup_update();
        idle_sleep(0.01);
    }
    EXPECT_TRUE(read_bytes(backup(1)) == expected);
    EXPECT_FALSE(idle_work_pending());

    fs::remove(backup(1));
    ASSERT_TRUE(model_backup_start());
    ASSERT_TRUE(model_open(write_model(dir, "robot", {"wood.png", "wood.png"})));
    EXPECT_FALSE(idle_work_pending());
    for (int frames = 0; frames < 3; ++frames) {
        idle_sleep(0.01);
        model_backup_update();
    }
    EXPECT_FALSE(model_backup_running());
    EXPECT_FALSE(file_exists(backup(1)));
}

namespace {

double thread_processor_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

}  // namespace

// With KELVORA_BACKUP_TIMING set, a timed backup that frames carry through logs, once it ends,
// what its calls took, how many there were and the processor time in them; without it, nothing.
TEST_F(ModelBackup, ATimedBackupLogsItsCallsWhenAsked) {
    open_large();
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked);
        if (asked) setenv("KELVORA_BACKUP_TIMING", "1", 1);
        file_delete(game_save_id + "log.txt");
        const double thread_before = thread_processor_ms();
        ASSERT_TRUE(model_backup_start());
        int calls = 1;
        for (; model_backup_running(); ++calls) model_backup_update();
        model_backup_update();  // a frame after the end is no call of the backup's
        const double thread_spent = thread_processor_ms() - thread_before;
        unsetenv("KELVORA_BACKUP_TIMING");
        const std::string log = log_text();
        const std::size_t at = log.find("Backup timing: ");
        ASSERT_EQ(at != std::string::npos, asked) << log;
        if (!asked) continue;
        double sum = -1, longest = -1, processor = -1;
        int logged = 0;
        ASSERT_EQ(std::sscanf(log.c_str() + at, "Backup timing: %lf, %lf, %d, %lf", &sum, &longest, &logged, &processor),
                  4)
            << log;
        EXPECT_EQ(logged, calls);
        EXPECT_GT(longest, 0);
        EXPECT_GE(sum, longest);
        EXPECT_GT(processor, 0);
        EXPECT_LE(processor, thread_spent);  // the calling thread's alone, not the writer's too
        EXPECT_GT(calls, 2);  // the snapshot took more than one frame
    }
}

// Closing the model while its snapshot is being taken drops the backup; the next model's backs up
// as usual.
TEST_F(ModelBackup, ClosingDuringTheSlicesDropsTheBackup) {
    open_large();
    ASSERT_TRUE(model_backup_start());
    model_backup_wait();
    fs::remove(backup(1));
    ASSERT_TRUE(model_backup_start());
    ASSERT_TRUE(model_open(write_model(dir, "robot", {"wood.png", "wood.png"})));
    EXPECT_FALSE(model_backup_running());
    EXPECT_FALSE(file_exists(backup(1)));
    const std::string text = model_save_text();
    ASSERT_TRUE(model_backup_start());
    model_backup_wait();
    EXPECT_EQ(read_bytes(backup(1)), text);
}

// Another model opened while a backup of the last one is under way: a backup being written holds
// the last model, in its own folder; one still waiting for its room takes no snapshot at all.
// Either way the folder and the records of the model opened learn nothing from it.
TEST_F(ModelBackup, AnotherModelOpenedDuringTheBackup) {
    const std::string text = model_save_text();
    const std::string other = test_temp_folder();
    ASSERT_TRUE(image_save_png(solid(16, 16, 90), other + "wood.png"));
    const std::string other_model = write_model(other, "robot", {"wood.png", "wood.png"});
    for (const bool writing : {true, false}) {
        SCOPED_TRACE(writing);
        ASSERT_TRUE(model_open(dir + "robot.ormodel"));
        if (writing) {  // a first backup makes the room, so the next takes its snapshot at once
            ASSERT_TRUE(model_backup_start());
            model_backup_wait();
        }
        fs::remove(backup(1));
        fs::remove(dir + "wood.png");  // the backup writes it again
        ASSERT_TRUE(model_backup_start());
        ASSERT_TRUE(model_open(other_model));
        const Texture* wood = texture("wood.png");
        ASSERT_NE(wood, nullptr);
        const std::string path = wood->filepath;
        const std::int64_t time = wood->file_time;
        model_backup_wait();
        EXPECT_EQ(file_exists(backup(1)) ? read_bytes(backup(1)) : "", writing ? text : "");
        EXPECT_EQ(file_exists(dir + "wood.png"), writing);
        EXPECT_EQ(files(other), (std::vector<std::string>{"robot.ormodel", "wood.png"}));
        EXPECT_EQ(wood->filepath, path);
        EXPECT_EQ(wood->file_time, time);
        EXPECT_EQ(app->model_file, other_model);
    }
}

namespace {

// The name the next temporary of this process takes beside the file: links planted there must
// be passed over.
std::string next_temporary(const std::string& file, int ahead) {
    StagedFile probe;
    EXPECT_TRUE(file_stage(file, "x", 1, probe));
    const std::string temp = probe.temp;
    file_stage_discard(probe);
    const std::size_t at = temp.rfind(".kvtmp"), under = temp.rfind('_');
    return file + temp.substr(at, under + 1 - at) + std::to_string(std::stoi(temp.substr(under + 1)) + 1 + ahead);
}

}  // namespace

// Links planted under the names of the backups, of their rotation and of their temporaries, to a
// file outside the folder or to none, lead no write out: after three timed backups the backups
// are files of the folder and what the links named is as it was.
TEST_F(ModelBackup, PlantedLinksLeadNoBackupOutOfTheFolder) {
    const std::string outside = test_temp_folder();
    ASSERT_TRUE(file_write_text(outside + "bashrc", "the user's own"));
    for (const std::string& target : {outside + "bashrc", outside + "autostart.desktop"}) {
        SCOPED_TRACE(target);
        for (int n = 1; n <= 12; ++n) fs::remove(backup(n));
        for (int n = 1; n <= 3; ++n) fs::create_symlink(target, backup(n));
        std::vector<std::string> temporaries;
        for (int ahead = 0; ahead < 3; ++ahead) temporaries.push_back(next_temporary(backup(1), ahead));
        for (const std::string& name : temporaries) fs::create_symlink(target, name);
        now = 1000;
        clock_set(now, 16666);
        model_reset_backup();
        run_minutes(7);
        EXPECT_EQ(backups(), (std::map<int, std::string>{{1, "6 min"}, {2, "4 min"}, {3, "2 min"}}));
        for (int n = 1; n <= 3; ++n) EXPECT_FALSE(fs::is_symlink(backup(n))) << n;
        for (const std::string& name : temporaries) EXPECT_EQ(fs::read_symlink(name), target);
        EXPECT_EQ(read_bytes(outside + "bashrc"), "the user's own");
        EXPECT_EQ(files(outside), std::vector<std::string>{"bashrc"});
        for (const std::string& name : temporaries) fs::remove(name);
    }
}

// The same for the files of a new model in the temporary folder: its first save and its backups
// replace links planted there and leave what they named alone.
TEST_F(ModelBackup, PlantedLinksLeadNoRecoveryFileOut) {
    const std::string outside = test_temp_folder();
    ASSERT_TRUE(file_write_text(outside + "bashrc", "the user's own"));
    model_create();
    fs::create_directories(model_temp_folder());
    const std::vector<std::string> names = {"temp.ormodel", "temp.kvbackup1", "temp.kvbackup2", "temp.kvbackup3"};
    for (std::size_t i = 0; i < names.size(); ++i)
        fs::create_symlink(i % 2 ? outside + "bashrc" : outside + "none", model_temp_folder() + "/" + names[i]);
    app_event_step();  // the first save into the temporary folder
    ASSERT_TRUE(app->model_temporary);
    for (int n = 0; n < 3; ++n) EXPECT_NE(model_backup(), "");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fs::is_symlink(model_temp_folder() + "/" + name));
        EXPECT_NE(read_bytes(model_temp_folder() + "/" + name).find("\"parts\""), std::string::npos);
    }
    EXPECT_EQ(read_bytes(outside + "bashrc"), "the user's own");
    EXPECT_EQ(files(outside), std::vector<std::string>{"bashrc"});
}

// When the model's folder takes no backup, the backup goes into the temporary folder with its
// images; the next start offers it and it comes back as a temporary model with its textures.
TEST_F(ModelBackup, ABackupTheFolderCannotTakeGoesToTheSaveFolder) {
    app->model_name = "unsaved work";
    app->model_changed = true;
    ASSERT_TRUE(file_write_text(dir + "blocker", "not a folder"));
    app->model_folder = dir + "blocker";
    app->model_file = dir + "blocker/robot.ormodel";
    EXPECT_EQ(model_backup(), "");
    const std::string kept = model_backup_recovery();
    EXPECT_EQ(kept, model_temp_folder() + "/temp.kvbackup1");
    EXPECT_EQ(files(model_temp_folder()), (std::vector<std::string>{"temp.kvbackup1", "wood.png"}));
    EXPECT_EQ(app->model_file, dir + "blocker/robot.ormodel");  // the open model stays where it is
    EXPECT_EQ(texture("wood.png")->filepath, dir + "wood.png");

    // The next run.
    model_reset();
    model_startup();
    EXPECT_EQ(snackbars("startupmodeldetected"), 1);
    model_recover();
    EXPECT_TRUE(app->model_temporary);
    EXPECT_EQ(app->model_name, "unsaved work");
    ASSERT_NE(texture("wood.png"), nullptr);
    EXPECT_FALSE(texture("wood.png")->placeholder);

    // Nowhere to write it: no path is claimed.
    ASSERT_TRUE(model_open(dir + "robot.ormodel"));
    fs::remove_all(model_temp_folder());
    ASSERT_TRUE(file_write_text(model_temp_folder(), "not a folder"));
    app->model_folder = dir + "blocker";
    EXPECT_EQ(model_backup_recovery(), "");
    fs::remove(model_temp_folder());
}
