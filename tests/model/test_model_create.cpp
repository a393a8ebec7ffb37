#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/app_events.h"
#include "model/model_lifecycle_fixture.h"
#include "model/selection.h"
#include "runtime/containers.h"
#include "settings/recent_models.h"

namespace fs = std::filesystem;

namespace {

struct ModelCreate : ModelLifecycle {
    const std::string temp = model_temp_folder() + "/";

    void SetUp() override {
        ModelLifecycle::SetUp();
        ASSERT_TRUE(image_save_png(solid(16, 16, 10), dir + "wood.png"));
        // What an earlier run left in the temporary folder.
        fs::create_directories(temp);
        ASSERT_TRUE(file_write_text(temp + "temp.kvbackup1", "earlier"));
    }
    // A saved model "first" of one part, open with unsaved changes.
    void open_changed() {
        ASSERT_TRUE(model_open(write_model(dir, "first", {"wood.png", "wood.png"})));
        app->model_changed = true;
    }
};

}  // namespace

// Without changes nothing is asked; the new model waits for the next Step, which writes it and
// its default image into the emptied temporary folder and makes it temporary.
TEST_F(ModelCreate, NewModelIsSavedIntoTheTemporaryFolderInTheNextStep) {
    const std::string boxes = shown(model_create);
    EXPECT_EQ(boxes, "");
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(app->model_create_wait);
    EXPECT_FALSE(app->model_temporary);
    EXPECT_EQ(app->model_file, model_temp_file());
    EXPECT_EQ(app->window_state, "");
    const Texture* tex = rec<Texture>(app->res);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(res_edit, app->res);
    EXPECT_EQ(tex->filename, "Default texture.png");
    EXPECT_EQ(tex->size, point2D(16, 16));
    EXPECT_EQ(instance_number(obj_texture), 1);

    app_event_step();
    EXPECT_EQ(files(temp), (std::vector<std::string>{"Default texture.png", "temp.ormodel"}));
    EXPECT_TRUE(app->model_temporary);
    EXPECT_FALSE(app->model_create_wait);
    EXPECT_FALSE(app->model_changed);
    EXPECT_FALSE(app->recent_add_wait);
    EXPECT_EQ(snackbars("snackbarsavemodel"), 0);
    EXPECT_EQ(rec<Texture>(app->res)->filepath, "");  // still where it came from: nowhere
}

// Unsaved changes are asked about; yes saves first and a cancelled save stops, no discards them.
TEST_F(ModelCreate, UnsavedChangesAreAskedAbout) {
    struct Case {
        const char* name;
        bool temporary;
        std::vector<std::string> answers;
        const char* key;
        bool created;
    } cases[] = {
        {"temporary, yes, save cancelled", true, {"yes", "cancel"}, "questionconfirmsavenew", false},
        {"temporary, no", true, {"no"}, "questionconfirmsavenew", true},
        {"saved, yes", false, {"yes"}, "questionconfirmnew", true},
        {"saved, dismissed", false, {"cancel"}, "questionconfirmnew", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_changed();
        app->model_temporary = c.temporary;
        app->model_create_wait = false;
        answer(c.answers);
        const std::string boxes = shown(model_create);
        EXPECT_NE(boxes.find("[question] Kelvora: " + text_get(c.key, "first")), std::string::npos);
        EXPECT_EQ(app->model_create_wait, c.created);
        EXPECT_EQ(app->model_changed, !c.created);
        EXPECT_EQ(parts(), c.created ? 0 : 1);
    }
}

// The model saved before a new one or a template takes its place is listed in the recent models;
// the temporary model that follows never is, not even in the Step that would have listed the save.
TEST_F(ModelCreate, TheModelSavedFirstIsListedAndTheNewOneIsNot) {
    const std::string picked = write_model(dir, "robot", {"wood.png"});
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        void (*create)();
    } cases[] = {
        {"new", {"yes"}, model_create},
        {"template", {"yes", picked}, model_create_template},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (ds_list_exists(app->recent_list)) ds_list_destroy(app->recent_list);
        app->recent_list = ds_list_create();
        open_changed();
        app->recent_add_wait = false;  // the open's own listing is not the one looked at
        answer(c.answers);
        shown(c.create);
        app_event_step();
        EXPECT_TRUE(app->model_temporary);
        std::vector<std::string> listed;
        for (const Value& v : *ds_list_values(app->recent_list)) listed.push_back(rec<Recent>(v.id())->filename);
        EXPECT_EQ(listed, std::vector<std::string>{dir + "first.ormodel"});
    }
}

// A question never names a model by empty quotes: without a name it takes the file's name, and a
// model never saved is called what the start screen calls it.
TEST_F(ModelCreate, TheQuestionNamesAModelWithoutAName) {
    struct Case {
        const char* name;
        bool temporary;
        std::string model_name, shown;
    } cases[] = {
        {"named", false, "robot", "robot"},
        {"saved without a name", false, "", "first.ormodel"},
        {"never saved, without a name", true, "", text_get("startupnewmodel")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_changed();
        app->model_temporary = c.temporary;
        app->model_name = c.model_name;
        app->model_create_wait = false;
        answer({"cancel"});
        const std::string key = c.temporary ? "questionconfirmsavenew" : "questionconfirmnew";
        EXPECT_NE(shown(model_create).find(text_get(key, c.shown)), std::string::npos);
    }
}

// Only a "No" lets unsaved changes go: a dismissed question, or one that no box could ask (SDL's
// box failing and no zenity), leaves the model open as it was, and the log says why.
TEST_F(ModelCreate, ADismissedOrUnaskedQuestionKeepsTheModel) {
    const std::string other = write_model(dir, "other", {"wood.png"});
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    struct Case {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"new", [] { model_create(); }},
        {"template", [] { model_create_template(); }},
        {"open", [&] { EXPECT_FALSE(model_load(other)); }},
    };
    for (bool no_box : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (no_box ? ", no box" : ", dismissed"));
            open_changed();
            app->model_create_wait = false;
            answer({"cancel", other});
            if (no_box) {
                unsetenv("KELVORA_DIALOG_ANSWERS");
                dialog_answers_reload();
                setenv("KELVORA_NO_SDL_BOX", "1", 1);
                setenv("PATH", test_temp_folder().c_str(), 1);
            }
            file_delete(game_save_id + "log.txt");
            const std::string boxes = shown(c.act);
            setenv("PATH", old_path.c_str(), 1);
            unsetenv("KELVORA_NO_SDL_BOX");
            EXPECT_EQ(boxes.find("dialog]"), std::string::npos) << boxes;
            EXPECT_FALSE(app->model_create_wait);
            EXPECT_TRUE(app->model_changed);
            EXPECT_EQ(app->model_file, dir + "first.ormodel");
            EXPECT_EQ(parts(), 1);
            EXPECT_EQ(log_text().find("Unsaved changes kept") != std::string::npos, no_box) << log_text();
        }
    }
}

// A template becomes a new temporary model; the picked file stays as it was and is not listed.
TEST_F(ModelCreate, TemplateBecomesANewTemporaryModel) {
    const std::string picked = write_model(dir, "robot", {"wood.png", "wood.png", "wood.png"});
    const std::string before = read_bytes(picked);
    answer({picked});
    const std::string boxes = shown(model_create_template);
    EXPECT_EQ(count(boxes, "\n"), 1);
    EXPECT_NE(boxes.find("[open dialog] " + text_get("filedialogopenmodelcaption") + ": " +
                         text_get("filedialogopenmodeltemplate") + " (*.kvtemplate)"),
              std::string::npos);
    EXPECT_EQ(parts(), 2);
    EXPECT_EQ(app->model_file, model_temp_file());
    EXPECT_EQ(app->model_folder, model_temp_folder());
    EXPECT_EQ(load_folder, model_temp_folder());
    EXPECT_TRUE(app->model_create_wait);
    EXPECT_FALSE(app->recent_add_wait);
    EXPECT_FALSE(fs::exists(temp));

    app_event_step();
    EXPECT_TRUE(app->model_temporary);
    EXPECT_EQ(files(temp), (std::vector<std::string>{"temp.ormodel", "wood.png"}));
    EXPECT_EQ(read_bytes(picked), before);
}

// A template that cannot be read leaves everything as it was: the model, its file and folder,
// its changes and the temporary folder with the recovery backup.
TEST_F(ModelCreate, UnreadableTemplateChangesNothing) {
    open_changed();
    const std::string first = app->model_file;
    answer({"no", fixtures("hostile") + "/truncated.ormodel"});
    const std::string boxes = shown(model_create_template);
    EXPECT_EQ(count(boxes, "[message]"), 1);
    EXPECT_EQ(app->model_file, first);
    EXPECT_EQ(parts(), 1);
    EXPECT_TRUE(app->model_changed);
    EXPECT_FALSE(app->model_create_wait);
    EXPECT_TRUE(file_exists(temp + "temp.kvbackup1"));

    answer({"no", "cancel"});  // a cancelled dialog too
    shown(model_create_template);
    EXPECT_EQ(app->model_file, first);
    EXPECT_TRUE(app->model_changed);
}
