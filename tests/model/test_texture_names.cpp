#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/model_lifecycle_fixture.h"

namespace fs = std::filesystem;

namespace {

struct TextureNames : ModelLifecycle {
    // A model whose root names the texture; the name goes into the JSON text escaped.
    static std::string write_named(const std::string& folder, const std::string& name) {
        std::string escaped;
        for (char c : name) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        const std::string path = folder + "robot.ormodel";
        EXPECT_TRUE(file_write_text(path, "{\"name\": \"robot\", \"texture\": \"" + escaped +
                                              "\", \"parts\": [{\"name\": \"p\", \"position\": [0, 0, 0]}]}"));
        return path;
    }
    // The root's texture name as a file holds it.
    static std::string texture_in(const std::string& path) {
        Value map = json_load(path);
        const Value name = ds_map_find_value(map.id(), "texture");
        ds_map_destroy(map.id());
        return name.is_text() ? name.text : "(none)";
    }
};

}  // namespace

// Names of plain segments open from inside the model folder and are written back as they were
// read; the others are refused with the partly-read box, and no image outside the folder is read.
TEST_F(TextureNames, NamesTable) {
    struct Case {
        std::string name;
        const char* image;  // where an image lies, from the folder holding the model folder
        bool accepted;
    } cases[] = {
        {"skin.png", "model/skin.png", true},
        {"textures/skin.png", "model/textures/skin.png", true},
        {"textures\\skin.png", "model/textures/skin.png", true},
        {"a b/c d/skin.png", "model/a b/c d/skin.png", true},
        {"../skin.png", "skin.png", false},
        {"textures/../../skin.png", "skin.png", false},
        {"/etc/x.png", nullptr, false},
        {"a//b.png", "model/a/b.png", false},
        {"./a.png", "model/a.png", false},
        {"textures/", "model/textures/x.png", false},
        {"C:\\skin.png", "model/C:/skin.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model_reset();
        const std::string base = test_temp_folder(), folder = base + "model/";
        fs::create_directories(folder);
        if (c.image) {
            fs::create_directories(fs::path(base + c.image).parent_path());
            ASSERT_TRUE(image_save_png(solid(16, 16, 120), base + c.image));
        }
        const std::string file = write_named(folder, c.name);
        bool opened = false;
        const std::string boxes = shown([&] { opened = model_open(file); });
        EXPECT_TRUE(opened);
        EXPECT_EQ(parts(), 1);
        if (c.accepted) {
            EXPECT_EQ(boxes, "");
            const Texture* t = texture(c.name);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(app->res, t->id);
            EXPECT_FALSE(t->placeholder);
            EXPECT_EQ(fs::path(t->filepath).lexically_normal(), fs::path(base + c.image).lexically_normal());
            ASSERT_TRUE(model_save());
            EXPECT_EQ(texture_in(file), c.name);
        } else {
            EXPECT_EQ(count(boxes, "[message]"), 1);
            EXPECT_NE(boxes.find("Texture name refused: " + c.name), std::string::npos);
            EXPECT_EQ(instance_number(obj_texture), 0);
            EXPECT_EQ(app->res, noone);
        }
    }
}

// A model whose textures lie in a sub-folder opens with them and saves back byte for byte; saved
// elsewhere, its images go into the same sub-folder there, which is made for them.
TEST_F(TextureNames, SubFolderTexturesOpenAndSaveBackByteForByte) {
    const std::string fixture = fixtures("texture_folder");
    fs::copy(fixture, dir, fs::copy_options::recursive);
    const std::string original = read_bytes(fixture + "/robot.ormodel");
    Image skin;
    ASSERT_TRUE(image_load(fixture + "/textures/skin.png", skin));

    ASSERT_EQ(shown([&] { EXPECT_TRUE(model_open(dir + "robot.ormodel")); }), "");
    for (const char* name : {"textures/skin.png", "textures\\skin.png"}) {
        const Texture* t = texture(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_FALSE(t->placeholder) << name;
        EXPECT_EQ(sprite_get_image(t->sprite)->pixels, skin.pixels) << name;
    }
    ASSERT_TRUE(model_save());
    EXPECT_EQ(read_bytes(dir + "robot.ormodel"), original);

    const std::string elsewhere = test_temp_folder() + "copy.ormodel";
    answer({elsewhere});
    model_save_as();
    EXPECT_EQ(app->model_file, elsewhere);
    EXPECT_EQ(read_bytes(elsewhere), original);
    Image saved;
    ASSERT_TRUE(image_load(filename_path(elsewhere) + "textures/skin.png", saved));
    EXPECT_EQ(saved.pixels, skin.pixels);
}
