#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "model/default_texture.h"
#include "model/model_fixture.h"
#include "model/texture_record.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/images.h"
#include "runtime/sprites.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// A model folder and a folder of images elsewhere; the answers of the questions queued.
struct TextureRecords : ModelTest {
    std::string model, elsewhere, answers;

    void SetUp() override {
        ModelTest::SetUp();
        model = test_temp_folder() + "model";
        fs::create_directory(model);
        elsewhere = test_temp_folder();
        answers = test_temp_folder() + "answers";
        app->model_folder = model;
        answer({});
    }
    void TearDown() override {
        unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
        ModelTest::TearDown();
    }
    void answer(std::initializer_list<const char*> lines) {
        std::string text;
        for (const char* line : lines) text += std::string(line) + "\n";
        file_write_text(answers, text);
        setenv("KELVORA_DIALOG_ANSWERS", answers.c_str(), 1);
        dialog_answers_reload();
    }
    Texture& tex(int id) { return *rec<Texture>(id); }
    std::vector<std::string> model_files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(model)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    int log_lines(const std::string& text) { return test_log_count(text); }
};

Image image_of(int width, int height, std::uint8_t red) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(std::size_t(width) * std::size_t(height) * 4, 255);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i] = red;
    return image;
}

const std::uint8_t* pixel(const Image& image, int x, int y) {
    return image.pixels.data() + (std::size_t(y) * image.width + x) * 4;
}

}  // namespace

// A name new to the model asks nothing and copies nothing: the image loads from where it lies.
TEST_F(TextureRecords, NewNameLoadsFromItsOwnFolder) {
    ASSERT_TRUE(image_save_png(image_of(8, 8, 10), elsewhere + "wood.png"));
    answer({"yes"});
    Texture& t = tex(new_tex(elsewhere + "wood.png"));
    EXPECT_EQ(t.filename, "wood.png");
    EXPECT_FALSE(t.copied);
    EXPECT_FALSE(t.replaced);
    EXPECT_EQ(t.sprite, noone);  // loading is the caller's
    EXPECT_EQ(load_folder + "/", elsewhere);
    EXPECT_TRUE(model_files().empty());
    EXPECT_TRUE(show_question("untouched"));  // the queued answer is still there

    tex_load(t);
    EXPECT_EQ(t.filepath, load_folder + "/wood.png");
    EXPECT_EQ(t.size, point2D(8, 8));
    EXPECT_FALSE(t.placeholder);
    EXPECT_EQ(pixel(*sprite_get_image(t.sprite), 3, 3)[0], 10);
}

// A name some record holds asks once. Yes reuses that record; no copies the new file under a name
// that neither a file in the model folder nor a record holds.
TEST_F(TextureRecords, TakenNameAsksToReplaceOrCopies) {
    ASSERT_TRUE(image_save_png(image_of(4, 4, 50), elsewhere + "wood.png"));
    struct Case {
        const char* answer;
        std::vector<std::string> records;  // file names the model's records hold before
        std::vector<std::string> files;    // files in the model folder before
        const char* expect;                // the new record's name; "" when the first is reused
    } cases[] = {
        {"yes", {"wood.png"}, {"wood.png"}, ""},
        {"no", {"wood.png"}, {"wood.png"}, "wood 2.png"},
        {"no", {"wood.png"}, {}, "wood 2.png"},  // only the record holds the name
        {"no", {"wood.png", "wood 2.png"}, {"wood 3.png"}, "wood 4.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " " + c.expect);
        model_reset();
        app->model_folder = model;  // the reset leaves the root without a model folder
        fs::remove_all(model);
        fs::create_directory(model);
        for (const std::string& f : c.files) ASSERT_TRUE(file_write_text(model + "/" + f, "old " + f));
        int first = noone;
        for (const std::string& r : c.records) {
            Texture& made = *instance_new<Texture>();
            made.filename = r;
            if (first == noone) first = made.id;
        }
        answer({c.answer, "yes"});
        Texture& t = tex(new_tex(elsewhere + "wood.png"));
        if (std::string(c.expect).empty()) {
            EXPECT_EQ(t.id, first);
            EXPECT_TRUE(t.replaced);
            EXPECT_FALSE(t.copied);
            EXPECT_EQ(load_folder + "/", elsewhere);
            EXPECT_EQ(model_files(), c.files);
        } else {
            EXPECT_NE(t.id, first);
            EXPECT_EQ(t.filename, c.expect);
            EXPECT_TRUE(t.copied);
            EXPECT_FALSE(t.replaced);
            EXPECT_EQ(load_folder, model);
            std::vector<std::uint8_t> copied, original;
            ASSERT_TRUE(file_read_all(model + "/" + c.expect, copied));
            ASSERT_TRUE(file_read_all(elsewhere + "wood.png", original));
            EXPECT_EQ(copied, original);
            for (const std::string& f : c.files) {  // nothing already there is written over
                std::string text;
                file_read_text(model + "/" + f, text);
                EXPECT_EQ(text, "old " + f);
            }
        }
        EXPECT_TRUE(show_question("only one question"));
    }
}

// A wide image loads square, its pixels exact, half-transparent ones included; a refresh shows
// the file's new image, and its size when that changed (the model then no longer matches its
// file); a refresh whose file is gone or broken keeps the image.
TEST_F(TextureRecords, LoadSquareAndRefresh) {
    Image wide = image_of(32, 16, 90);
    std::uint8_t* half = wide.pixels.data() + (5 * 32 + 7) * 4;
    half[0] = 200, half[1] = 100, half[2] = 50, half[3] = 128;
    const std::string file = elsewhere + "wide.png";
    ASSERT_TRUE(image_save_png(wide, file));
    Texture& t = *instance_new<Texture>();
    tex_load(t, file);
    EXPECT_EQ(t.size, point2D(32, 32));
    const Image& square = *sprite_get_image(t.sprite);
    ASSERT_EQ(square.height, 32);
    EXPECT_EQ(std::vector<int>(pixel(square, 7, 5), pixel(square, 7, 5) + 4), (std::vector<int>{200, 100, 50, 128}));
    EXPECT_EQ(pixel(square, 0, 16)[3], 0);

    ASSERT_TRUE(image_save_png(image_of(64, 64, 1), file));
    app->model_changed = false;
    EXPECT_EQ(tex_refresh(t.id), TextureReload::resized);
    EXPECT_EQ(sprite_get_width(t.sprite), 64);
    EXPECT_EQ(t.size, point2D(64, 64));
    EXPECT_TRUE(app->model_changed);
    app->model_changed = false;
    EXPECT_EQ(tex_refresh(t.id), TextureReload::reloaded);
    EXPECT_FALSE(app->model_changed);

    const int shown = t.sprite;
    ASSERT_TRUE(file_write_text(file, "\x89PNG broken"));
    EXPECT_EQ(tex_refresh(t.id), TextureReload::unreadable);
    EXPECT_EQ(t.sprite, shown);
    fs::remove(file);
    EXPECT_EQ(tex_refresh(t.id), TextureReload::kept);
    EXPECT_EQ(t.sprite, shown);
    EXPECT_EQ(t.size, point2D(64, 64));
    EXPECT_FALSE(t.placeholder);

    // A missing file loads the missing image, marked, with the path it was asked for.
    tex_load(t, elsewhere + "gone.png");
    EXPECT_TRUE(t.placeholder);
    EXPECT_EQ(t.filepath, elsewhere + "gone.png");
    EXPECT_EQ(t.size, point2D(16, 16));
    EXPECT_FALSE(sprite_exists(shown));

    // Copies carry the file data, never the image or the flags.
    Texture& target = *instance_new<Texture>();
    t.scale = 2;
    t.copied = true;
    tex_copy(t, target);
    EXPECT_EQ(target.filepath, t.filepath);
    EXPECT_EQ(target.size, t.size);
    EXPECT_EQ(target.scale, 2);
    EXPECT_EQ(target.sprite, noone);
    EXPECT_FALSE(target.copied);
    EXPECT_NE(target.save_id.str(), t.save_id.str());
}

// Names read from a model file: one record per name, extensions in any letter case, a missing or
// broken image standing in as a copy of the default image, names leading into sub-folders read
// from there, and names that would leave the model folder refused.
TEST_F(TextureRecords, ModelFileNames) {
    load_folder = model;
    ASSERT_TRUE(image_save_png(image_of(16, 8, 70), model + "/skin.PNG"));
    ASSERT_TRUE(image_save_png(image_of(4, 4, 70), model + "/plain"));
    int skin = model_load_texture("skin.PNG");
    ASSERT_NE(skin, noone);
    EXPECT_EQ(tex(skin).filepath, model + "/skin.PNG");
    EXPECT_EQ(tex(skin).size, point2D(16, 16));
    EXPECT_FALSE(tex(skin).placeholder);
    EXPECT_EQ(model_load_texture("skin.PNG"), skin);
    EXPECT_NE(model_load_texture("plain"), noone);
    EXPECT_EQ(model_load_texture("notes.txt"), noone);

    ASSERT_TRUE(file_write_text(model + "/broken.png", "not an image"));
    for (const char* name : {"gone.jpg", "broken.png"}) {
        int id = model_load_texture(name);
        ASSERT_NE(id, noone) << name;
        EXPECT_EQ(tex(id).filename, name);
        EXPECT_EQ(tex(id).filepath, "");
        EXPECT_TRUE(tex(id).placeholder);
        EXPECT_NE(tex(id).sprite, default_texture());
        EXPECT_EQ(sprite_get_image(tex(id).sprite)->pixels, default_texture_image().pixels);
    }
    // A name may lead into a sub-folder, "\\" read as "/"; the record keeps the name as read.
    ASSERT_TRUE(directory_create(model + "/sub"));
    ASSERT_TRUE(image_save_png(image_of(4, 4, 70), model + "/sub/in.png"));
    for (const char* name : {"sub/in.png", "sub\\in.png"}) {
        const Texture* in = rec<Texture>(model_load_texture(name));
        ASSERT_NE(in, nullptr) << name;
        EXPECT_EQ(in->filename, name);
        EXPECT_EQ(in->filepath, model + "/sub/in.png");
        EXPECT_FALSE(in->placeholder) << name;
    }
    const int records = instance_number(obj_texture);
    for (const char* name :
         {"", ".", "..", "../../x.png", "/abs.png", "a//b.png", "./a.png", "sub/", "sub/../in.png", "C:\\x.png"}) {
        const int before = log_lines("Texture name refused");
        EXPECT_EQ(model_load_texture(name), noone) << name;
        EXPECT_EQ(log_lines("Texture name refused"), before + 1) << name;
    }
    EXPECT_EQ(instance_number(obj_texture), records);

    // Records free their images, and never touch the files.
    const int image = tex(skin).sprite;
    model_reset();
    EXPECT_FALSE(sprite_exists(image));
    EXPECT_TRUE(sprite_exists(default_texture()));
    EXPECT_TRUE(file_exists(model + "/skin.PNG"));
    EXPECT_TRUE(file_exists(model + "/broken.png"));
}

TEST_F(TextureRecords, CreateGivesDefaultsAndReloadFlagsClear) {
    Texture& a = *instance_new<Texture>();
    Texture& b = *instance_new<Texture>();
    EXPECT_EQ(a.sprite, noone);
    EXPECT_EQ(a.scale, 1);
    EXPECT_EQ(a.save_id.str().size(), 16u);
    EXPECT_NE(a.save_id.str(), b.save_id.str());
    a.loaded = b.loaded = true;
    model_reset_loaded();
    EXPECT_FALSE(a.loaded);
    EXPECT_FALSE(b.loaded);
}

TEST_F(TextureRecords, BrowseGivesOnlyAFileThatExists) {
    ASSERT_TRUE(image_save_png(image_of(2, 2, 0), elsewhere + "pick.png"));
    const std::string there = elsewhere + "pick.png", gone = elsewhere + "gone.png";
    answer({there.c_str(), gone.c_str(), "cancel"});
    EXPECT_EQ(tex_load_browse(), there);
    EXPECT_EQ(tex_load_browse(), "");
    EXPECT_EQ(tex_load_browse(), "");
}
