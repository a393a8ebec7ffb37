#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_events.h"
#include "bridge/notices.h"
#include "model/model_lifecycle_fixture.h"
#include "model/model_reset.h"
#include "runtime/image_samples.h"

namespace fs = std::filesystem;

namespace {

struct ModelSave : ModelLifecycle {
    // The model in the folder with one image beside it, opened and then edited.
    void open_changed(const std::string& folder) {
        ASSERT_TRUE(image_save_png(solid(16, 16, 200), folder + "wood.png"));
        ASSERT_TRUE(model_open(write_model(folder, "robot", {"wood.png"})));
        app->model_changed = true;
    }
};

}  // namespace

// Who asks for a file, what is written, and what the model's state becomes, for each kind of save.
TEST_F(ModelSave, SaveTable) {
    struct Case {
        const char* name;
        bool temporary, backup;
        std::string answer;  // the save dialog's answer; "" when it must not appear
        bool result, changed_after, temporary_after, listed;
    };
    const std::string chosen_dir = test_temp_folder();
    const Case cases[] = {
        {"temporary, dialog cancelled", true, false, "cancel", false, true, true, false},
        {"temporary, file chosen", true, false, chosen_dir + "mine.ormodel", true, false, false, true},
        {"backup of a temporary model", true, true, "", true, true, true, false},
        {"saved model", false, false, "", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = test_temp_folder();
        open_changed(folder);
        fs::remove(folder + "robot.ormodel");
        fs::remove(folder + "wood.png");
        app->model_temporary = c.temporary;
        app->model_temporary_backup = c.backup;
        app->recent_add_wait = false;
        answer({c.answer});
        const std::string target = c.backup ? folder + "robot.kvbackup1" : "";
        bool result = false;
        const std::string boxes = shown([&] { result = model_save(target); });
        app->model_temporary_backup = false;

        EXPECT_EQ(result, c.result);
        EXPECT_EQ(boxes.find("[save dialog]") != std::string::npos, !c.answer.empty());
        EXPECT_EQ(app->model_changed, c.changed_after);
        EXPECT_EQ(app->model_temporary, c.temporary_after);
        EXPECT_EQ(app->recent_add_wait, c.listed);
        EXPECT_EQ(snackbars("snackbarsavemodel"), c.listed ? 1 : 0);
        if (!c.result) {
            EXPECT_TRUE(files(folder).empty());
            EXPECT_EQ(app->model_file, folder + "robot.ormodel");
        } else if (c.answer.empty()) {
            EXPECT_TRUE(file_exists(target.empty() ? folder + "robot.ormodel" : target));
            EXPECT_TRUE(file_exists(folder + "wood.png"));
        } else {
            EXPECT_EQ(app->model_file, c.answer);
            EXPECT_EQ(app->model_folder + "/", chosen_dir);
            EXPECT_EQ(files(chosen_dir), (std::vector<std::string>{"mine.ormodel", "wood.png"}));
            EXPECT_NE(log_text().find("Updated model save location"), std::string::npos);
        }
        with_all<Snackbar>([](Snackbar& s) { instance_destroy(s.id); });
    }
}

// Opening a model (through its reset) and saving it flag the texture views of the interface:
// the reset also puts the preview back, a save only renames rows whose images now have files.
TEST_F(ModelSave, OpenAndSaveFlagTheTextureViews) {
    static std::vector<bool> calls;
    calls.clear();
    model_textures_changed_hook = [](bool reset_preview) { calls.push_back(reset_preview); };
    open_changed(dir);
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_TRUE(model_save());
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    app_hooks_install();  // the program's hooks back
}

// A target that cannot be written (a regular file where its folder should be) is reported: the
// model stays changed and where it was, and the file in the way is left as it was. So is a name
// the user gave with a backup's extension.
TEST_F(ModelSave, UnwritableTargetIsReportedAndChangesNothing) {
    open_changed(dir);
    app->recent_add_wait = false;
    ASSERT_TRUE(file_write_text(dir + "blocker", "not a folder"));
    for (const std::string name : {"robot.ormodel", "robot.kvbackup5"}) {
        SCOPED_TRACE(name);
        app->model_file = dir + "blocker/" + name;
        app->model_folder = dir + "blocker";
        bool result = true;
        const std::string boxes = shown([&] { result = model_save(); });
        EXPECT_FALSE(result);
        EXPECT_NE(boxes.find("[message]"), std::string::npos);
        EXPECT_NE(boxes.find(text_get("errorfilesave")), std::string::npos);
        EXPECT_TRUE(app->model_changed);
        EXPECT_FALSE(app->recent_add_wait);
        EXPECT_EQ(app->model_file, dir + "blocker/" + name);
        EXPECT_EQ(read_bytes(dir + "blocker"), "not a folder");
        EXPECT_EQ(log_text().find("Model saved"), std::string::npos);
    }

    // An image that cannot be written fails the save the same way.
    app->model_file = dir + "robot.ormodel";
    app->model_folder = dir.substr(0, dir.size() - 1);
    fs::remove(dir + "wood.png");
    fs::create_directory(dir + "wood.png");
    EXPECT_FALSE(model_save());
    EXPECT_TRUE(app->model_changed);
}

// A model nested deeper than a read takes is not saved, so no save reports success for a file
// that cannot be opened again; one level less saves and opens.
TEST_F(ModelSave, AModelNestedBeyondWhatAReadTakesIsNotSaved) {
    open_changed(dir);
    const std::string file = dir + "robot.ormodel";
    const std::string old = read_bytes(file);
    int parent = root();
    int levels = 0;
    for (; levels < 260; ++levels) {
        parent = part(parent).id;
        block(parent);
        if (levels < 240) continue;  // a read takes about 250 levels
        el_update_part(root());
        if (json_text_depth(model_save_text()) > json_depth_max) break;
    }
    ASSERT_LT(levels, 260);
    bool result = true;
    const std::string boxes = shown([&] { result = model_save(); });
    EXPECT_FALSE(result);
    EXPECT_NE(boxes.find(text_get("errorfilesave")), std::string::npos);
    EXPECT_TRUE(app->model_changed);
    EXPECT_EQ(read_bytes(file), old);

    // The deepest part goes: the model saves and opens whole.
    instance_destroy(parent);
    el_update_part(root());
    EXPECT_TRUE(model_save());
    ASSERT_TRUE(model_open(file));
    EXPECT_EQ(instance_number(obj_model_element), 2 * levels);
}

// A file the user made read-only is never replaced: a model file so marked fails the save as
// any unwritable target does; an image so marked stays as it is and the model saves without it.
TEST_F(ModelSave, ReadOnlyFilesAreLeftAlone) {
    open_changed(dir);
    app->model_name = "edited";
    const std::string model = read_bytes(dir + "robot.ormodel");
    chmod((dir + "robot.ormodel").c_str(), 0444);
    EXPECT_FALSE(model_save());
    EXPECT_TRUE(app->model_changed);
    EXPECT_EQ(read_bytes(dir + "robot.ormodel"), model);

    chmod((dir + "robot.ormodel").c_str(), 0644);
    chmod((dir + "wood.png").c_str(), 0444);
    const auto inode = [](const std::string& file) {
        struct stat st {};
        stat(file.c_str(), &st);
        return st.st_ino;
    };
    const auto image = inode(dir + "wood.png");
    EXPECT_TRUE(model_save());
    EXPECT_FALSE(app->model_changed);
    EXPECT_NE(read_bytes(dir + "robot.ormodel").find("edited"), std::string::npos);
    EXPECT_EQ(inode(dir + "wood.png"), image);  // the same file, not one put in its place
    EXPECT_EQ(count(log_text(), "Texture not saved over a read-only file"), 1);
}

// A notice that the backups in the model's folder fail is withdrawn once the model is saved in
// another folder; a save where it is leaves it.
TEST_F(ModelSave, SavedElsewhereABackupFailureOfTheOldFolderIsWithdrawn) {
    open_changed(dir);
    notices_reset();
    notice_write_result(backup_failed_notice, app->model_folder, false);
    notices_take();
    ASSERT_TRUE(model_save());
    EXPECT_TRUE(notices_take().empty());
    const std::string elsewhere = test_temp_folder();
    answer({elsewhere + "moved.ormodel"});
    model_save_as();
    ASSERT_EQ(app->model_file, elsewhere + "moved.ormodel");
    const std::vector<Notice> queued = notices_take();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].key, backup_failed_notice);
    EXPECT_TRUE(queued[0].withdrawn);
}

// Images are written from memory: square, as PNG data also under a .jpg name, which reads back.
TEST_F(ModelSave, ImagesAreWrittenSquareAndReadBack) {
    ASSERT_TRUE(image_save_png(solid(64, 32, 200), dir + "wide.png"));
    const std::vector<std::uint8_t> jpeg = two_colour_jpeg();
    ASSERT_TRUE(file_write_all(dir + "photo.jpg", jpeg.data(), jpeg.size()));
    ASSERT_TRUE(model_open(write_model(dir, "robot", {"wide.png", "photo.jpg"})));

    const std::string other = test_temp_folder() + "copy.ormodel";
    answer({other});
    app->model_temporary = true;
    ASSERT_TRUE(model_save());
    Image wide;
    ASSERT_TRUE(image_load(filename_path(other) + "wide.png", wide));
    EXPECT_EQ(wide.width, 64);
    EXPECT_EQ(wide.height, 64);
    EXPECT_EQ(wide.pixels[(std::size_t(40) * 64 + 10) * 4 + 3], 0);  // the padding is transparent

    ASSERT_TRUE(model_open(other));
    const Texture* photo = texture("photo.jpg");
    ASSERT_NE(photo, nullptr);
    EXPECT_FALSE(photo->placeholder);
    const Image& shownimage = *sprite_get_image(photo->sprite);
    EXPECT_EQ(shownimage.width, 16);
    EXPECT_GT(shownimage.pixels[(std::size_t(2) * 16 + 2) * 4], 200);  // red on the left
    EXPECT_GT(shownimage.pixels[(std::size_t(2) * 16 + 13) * 4 + 2], 200);  // blue on the right
}

// A stand-in image is never written, so a user's file that is back, or was never gone, stays; an
// image edited by another program after it was loaded is kept, while the others are still written.
TEST_F(ModelSave, UsersFilesAreNeverReplacedByWhatTheyDidNotSee) {
    ASSERT_TRUE(image_save_png(solid(16, 16, 10), dir + "wood.png"));
    ASSERT_TRUE(image_save_png(solid(16, 16, 20), dir + "leaf.png"));
    ASSERT_TRUE(model_open(write_model(dir, "robot", {"wood.png", "leaf.png", "gone.png"})));
    ASSERT_TRUE(texture("gone.png")->placeholder);

    ASSERT_TRUE(image_save_png(solid(16, 16, 30), dir + "gone.png"));  // back again
    ASSERT_TRUE(image_save_png(solid(8, 8, 40), dir + "wood.png"));    // edited elsewhere
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        fs::remove(dir + "leaf.png");  // written again by each save
        ASSERT_TRUE(model_save());
        Image image;
        ASSERT_TRUE(image_load(dir + "wood.png", image));
        EXPECT_EQ(image.width, 8);
        EXPECT_EQ(image.pixels[0], 40);
        ASSERT_TRUE(image_load(dir + "gone.png", image));
        EXPECT_EQ(image.pixels[0], 30);
        ASSERT_TRUE(image_load(dir + "leaf.png", image));
        EXPECT_EQ(image.pixels[0], 20);
    }
    EXPECT_EQ(count(log_text(), "Texture changed on disk, kept"), 2);
}

// A file of an image's name in the folder saved into that is not the texture's own, such as
// another model's image, is replaced only when the user says so, asked once; a backup leaves it.
// A file that already holds the image asks nothing.
TEST_F(ModelSave, AnotherFileOfAnImagesNameIsReplacedOnlyByTheUsersChoice) {
    ASSERT_TRUE(image_save_png(solid(16, 16, 10), dir + "wood.png"));
    ASSERT_TRUE(model_open(write_model(dir, "robot", {"wood.png"})));
    const std::string shared = dir + "shared/";
    fs::create_directory(shared);
    ASSERT_TRUE(image_save_png(solid(16, 16, 99), shared + "wood.png"));  // another model's
    const std::string theirs = read_bytes(shared + "wood.png");

    answer({shared + "robot.ormodel", "no"});
    const std::string asked = shown(model_save_as);
    EXPECT_NE(asked.find(text_get("questionreplaceimage", "wood.png")), std::string::npos) << asked;
    EXPECT_EQ(read_bytes(shared + "wood.png"), theirs);
    EXPECT_TRUE(file_exists(shared + "robot.ormodel")) << "the model is still saved";
    EXPECT_FALSE(app->model_changed);
    EXPECT_NE(model_backup(), "");
    EXPECT_EQ(read_bytes(shared + "wood.png"), theirs) << "a backup never replaces it";
    answer({});
    EXPECT_EQ(shown([] { model_save(); }), "") << "kept once, kept without asking again";
    EXPECT_EQ(read_bytes(shared + "wood.png"), theirs);

    // Asked again where the choice was not made.
    texture("wood.png")->others_kept.clear();
    answer({"yes"});
    EXPECT_EQ(count(shown([] { model_save(); }), "[question]"), 1);
    Image image;
    ASSERT_TRUE(image_load(shared + "wood.png", image));
    EXPECT_EQ(image.pixels[0], 10);
    answer({});
    EXPECT_EQ(shown([] { model_save(); }), "") << "the file is the texture's own now";

    // The image already there, as a copy of the model would leave it: nothing to ask.
    const std::string copy = dir + "copy/";
    fs::create_directory(copy);
    fs::copy_file(shared + "wood.png", copy + "wood.png");
    answer({copy + "robot.ormodel"});
    EXPECT_EQ(count(shown(model_save_as), "[question]"), 0);
}

// Save as writes only the new file, which the model takes as its own: the old file keeps its
// bytes. A cancelled dialog or a failed write changes nothing; a new model is asked for a file
// once, and leaves nothing behind to recover.
TEST_F(ModelSave, SaveAsWritesOnlyTheNewFileAndMovesOn) {
    ASSERT_TRUE(image_save_png(solid(16, 16, 10), dir + "wood.png"));
    ASSERT_TRUE(model_open(write_model(dir, "robot", {"wood.png"})));
    const std::string original = read_bytes(dir + "robot.ormodel");
    app->model_name = "changed";
    app->model_changed = true;
    const std::string other = test_temp_folder() + "new.ormodel";
    answer({other});
    EXPECT_EQ(count(shown(model_save_as), "[save dialog]"), 1);
    EXPECT_EQ(read_bytes(dir + "robot.ormodel"), original);
    EXPECT_EQ(files(dir), (std::vector<std::string>{"robot.ormodel", "wood.png"}));
    EXPECT_EQ(app->model_file, other);
    EXPECT_EQ(app->model_folder + "/", filename_path(other));
    EXPECT_FALSE(app->model_changed);
    EXPECT_TRUE(app->recent_add_wait);
    EXPECT_EQ(files(filename_path(other)), (std::vector<std::string>{"new.ormodel", "wood.png"}));
    EXPECT_NE(read_bytes(other).find("\"changed\""), std::string::npos);
    EXPECT_EQ(texture("wood.png")->filepath, filename_path(other) + "wood.png");

    answer({"cancel"});
    app->model_changed = true;
    model_save_as();
    EXPECT_EQ(app->model_file, other);
    ASSERT_TRUE(file_write_text(dir + "blocker", "not a folder"));
    answer({dir + "blocker/robot.ormodel"});
    EXPECT_NE(shown(model_save_as).find(text_get("errorfilesave")), std::string::npos);
    EXPECT_EQ(app->model_file, other);
    EXPECT_EQ(app->model_folder + "/", filename_path(other));
    EXPECT_TRUE(app->model_changed);

    model_create();
    app_event_step();  // the first save into the temporary folder
    ASSERT_TRUE(app->model_temporary);
    ASSERT_NE(model_backup(), "");
    const std::string mine = test_temp_folder() + "mine.ormodel";
    answer({mine});
    EXPECT_EQ(count(shown(model_save_as), "[save dialog]"), 1);
    EXPECT_FALSE(app->model_temporary);
    EXPECT_EQ(app->model_file, mine);
    EXPECT_TRUE(file_exists(mine));
    for (const std::string& name : files(model_temp_folder())) EXPECT_EQ(name.find("kvbackup"), std::string::npos);
}

// The temporary folder is emptied when a new model starts: a file the user picks there, or
// through a link to it, is refused with a word, for a new model's first save and for Save as,
// and the model stays as it was.
TEST_F(ModelSave, NoModelIsSavedIntoTheTemporaryFolder) {
    const std::string links = test_temp_folder();
    model_create();
    app_event_step();  // the first save into the temporary folder
    ASSERT_TRUE(app->model_temporary);
    fs::create_symlink(model_temp_folder(), links + "temp");
    for (const std::string& picked : {model_temp_folder() + "/mine.ormodel", links + "temp/mine.ormodel"}) {
        SCOPED_TRACE(picked);
        for (void (*save)() : {+[] { model_save(); }, +[] { model_save_as(); }}) {
            answer({picked});
            const std::string boxes = shown(save);
            EXPECT_NE(boxes.find(text_get("errorfilesavetemporary")), std::string::npos);
            EXPECT_FALSE(file_exists(model_temp_folder() + "/mine.ormodel"));
            EXPECT_TRUE(app->model_temporary);
            EXPECT_EQ(app->model_file, model_temp_file());
        }
    }
    const std::string mine = links + "mine.ormodel";
    answer({mine});
    EXPECT_TRUE(model_save());
    EXPECT_EQ(app->model_file, mine);
}

// No image is written outside the model's real folder, whether a linked sub-folder or a linked
// image file leads there: the model is still saved and the user is told which images were not.
// A link that stays inside is written through and stays a link.
TEST_F(ModelSave, ImagesNeverLeaveTheModelsRealFolder) {
    const std::string outside = test_temp_folder();
    ASSERT_TRUE(image_save_png(solid(4, 4, 50), outside + "holiday.png"));
    const std::string holiday = read_bytes(outside + "holiday.png");
    fs::create_symlink(outside.substr(0, outside.size() - 1), dir + "linked");
    fs::create_symlink(outside + "holiday.png", dir + "sunny.png");
    ASSERT_TRUE(image_save_png(solid(16, 16, 60), dir + "real.png"));
    fs::create_symlink("real.png", dir + "alias.png");
    ASSERT_TRUE(model_open(write_model(dir, "robot", {"linked/holiday.png", "sunny.png", "alias.png"})));
    app->model_changed = true;
    // The folder to make is behind the link as well.
    ASSERT_NE(texture("linked/holiday.png"), nullptr);
    texture("linked/holiday.png")->filename = "linked/new/holiday.png";

    bool result = false;
    const std::string boxes = shown([&] { result = model_save(); });
    EXPECT_TRUE(result);
    EXPECT_FALSE(app->model_changed);
    EXPECT_NE(boxes.find(text_get("errortexturesoutside", "sunny.png, linked/new/holiday.png")), std::string::npos)
        << boxes;
    EXPECT_EQ(read_bytes(outside + "holiday.png"), holiday);
    EXPECT_EQ(files(outside), std::vector<std::string>{"holiday.png"});
    EXPECT_NE(read_bytes(dir + "robot.ormodel").find("linked/new/holiday.png"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(dir + "alias.png"));
    Image image;
    ASSERT_TRUE(image_load(dir + "real.png", image));
    EXPECT_EQ(image.pixels[0], 60);
    EXPECT_EQ(files(dir), (std::vector<std::string>{"alias.png", "linked", "real.png", "robot.ormodel", "sunny.png"}));
}

// A save or a backup that fails at any write leaves every old file byte for byte and no
// temporary; the model stays changed and the user is told.
TEST_F(ModelSave, FailureAtAnyWriteLeavesEveryOldFile) {
    ASSERT_TRUE(image_save_png(solid(16, 16, 10), dir + "wood.png"));
    ASSERT_TRUE(image_save_png(solid(16, 16, 20), dir + "leaf.png"));
    ASSERT_TRUE(model_open(write_model(dir, "robot", {"wood.png", "leaf.png"})));
    ASSERT_TRUE(model_save());
    model_backup();
    const std::vector<std::string> names = files(dir);
    ASSERT_EQ(names, (std::vector<std::string>{"leaf.png", "robot.kvbackup1", "robot.ormodel", "wood.png"}));
    std::vector<std::string> before;
    for (const std::string& name : names) before.push_back(read_bytes(dir + name));

    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // Images read back from memory are written anew by each save.
        app->model_name = "changed " + std::to_string(n);
        app->model_changed = true;
        file_write_fail_at(n);
        bool result = true;
        const std::string boxes = shown([&] { result = model_save(); });
        EXPECT_FALSE(result);
        EXPECT_TRUE(app->model_changed);
        EXPECT_NE(boxes.find(text_get("errorfilesave")), std::string::npos);
        file_write_fail_at(n);
        model_backup();
        file_write_fail_at(0);
        EXPECT_EQ(files(dir), names);
        for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(read_bytes(dir + names[i]), before[i]) << names[i];
    }
    EXPECT_TRUE(model_save());
    EXPECT_NE(read_bytes(dir + "robot.ormodel"), before[2]);
}

// A model or image that only its owner may read stays so, and a model opened through a link is
// saved into the file the link names, the link staying.
TEST_F(ModelSave, ModesAndLinksAreKept) {
    const std::string real = test_temp_folder();
    ASSERT_TRUE(image_save_png(solid(16, 16, 10), dir + "wood.png"));
    write_model(real, "robot", {"wood.png"});
    fs::create_symlink(real + "robot.ormodel", dir + "robot.ormodel");
    chmod((real + "robot.ormodel").c_str(), 0600);
    chmod((dir + "wood.png").c_str(), 0600);
    ASSERT_TRUE(model_open(dir + "robot.ormodel"));
    app->model_name = "through the link";
    ASSERT_TRUE(model_save());
    EXPECT_TRUE(fs::is_symlink(dir + "robot.ormodel"));
    EXPECT_NE(read_bytes(real + "robot.ormodel").find("through the link"), std::string::npos);
    EXPECT_EQ(files(real), std::vector<std::string>{"robot.ormodel"});
    for (const std::string& file : {real + "robot.ormodel", dir + "wood.png"})
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write) << file;
}

// Opening or saving into a folder removes what unfinished writes of ended processes left there,
// by their exact names only; a new model saved under a name leaves no backup to recover.
TEST_F(ModelSave, LeftoversGoByTheirNamesOnly) {
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    const std::vector<std::string> gone = {"robot.ormodel.kvtmp" + dead + "_0", "wood.png.kvtmp" + dead + "_4",
                                           "wood.png.tmp123456789", "robot.kvbackup2.tmp42", "robot.kvbackupnew"};
    const std::vector<std::string> kept = {"notes.kvtmp.txt", "notes.txt.tmp12", "wood.png.tmpx", "leaf.png.kvtmp1_0"};
    ASSERT_TRUE(image_save_png(solid(16, 16, 10), dir + "wood.png"));
    const std::string model = write_model(dir, "robot", {"wood.png"});
    for (const char* action : {"open", "save"}) {
        SCOPED_TRACE(action);
        for (const auto* list : {&gone, &kept})
            for (const std::string& name : *list) ASSERT_TRUE(file_write_text(dir + name, "x"));
        if (std::string(action) == "open") ASSERT_TRUE(model_open(model));
        else ASSERT_TRUE(model_save());
        std::vector<std::string> expected = kept;
        expected.insert(expected.end(), {"robot.ormodel", "wood.png"});
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(files(dir), expected);
    }

    fs::create_directories(model_temp_folder());
    for (const char* name : {"temp.kvbackup1", "temp.kvbackup2", "temp.kvbackupnew", "temp.ormodel"})
        ASSERT_TRUE(file_write_text(model_temp_folder() + "/" + name, "x"));
    app->model_temporary = true;
    answer({test_temp_folder() + "mine.ormodel"});
    ASSERT_TRUE(model_save());
    EXPECT_EQ(files(model_temp_folder()), std::vector<std::string>{"temp.ormodel"});
}
