#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>

#include "actions/actions_fixture.h"
#include "actions/texture_actions.h"
#include "bridge/file_lib.h"
#include "bridge/texts.h"
#include "model/history_state.h"
#include "model/model_edits.h"
#include "model/model_writer.h"
#include "model/texture_record.h"
#include "model/textures.h"
#include "runtime/images.h"
#include "runtime/scripts.h"
#include "runtime/sprites.h"
#include "ui/panels/snackbar.h"

namespace fs = std::filesystem;

namespace {

struct TextureActions : ActionsTest {
    std::string user, model;  // the user's image folder and the model folder, with "/"
    void SetUp() override {
        ActionsTest::SetUp();
        lib_reset();
        user = test_temp_folder();
        model = test_temp_folder();
        app->model_folder = model.substr(0, model.size() - 1);
    }
    // A square image of one grey in the folder, 4 x 4 unless told.
    static std::string png(const std::string& folder, const std::string& name, int grey = 200, int side = 4) {
        Image image;
        image.width = image.height = side;
        image.pixels.assign(std::size_t(side) * std::size_t(side) * 4, std::uint8_t(grey));
        fs::create_directories(folder);
        EXPECT_TRUE(image_save_png(image, folder + name));
        return folder + name;
    }
    static std::string bytes(const std::string& path) {
        std::string text;
        file_read_text(path, text);
        return text;
    }
    static Texture* named(const std::string& filename) { return rec<Texture>(texture_named(filename)); }
    static int textures() { return instance_number(obj_texture); }
    // Makes the texture the one the context menu acts on.
    static void menu_on(const Texture& tex) { app->context_menu_value = tex.id; }
};

}  // namespace

TEST_F(TextureActions, AddingKeepsANewNameWhereItIsAndCopiesASecondOneOnNo) {
    const std::string first = png(user + "a/", "wood.png", 10);
    const std::string second = png(user + "b/", "wood.png", 20);
    const std::string third = png(user + "c/", "wood.png", 30);
    const std::string originals = bytes(first) + bytes(second) + bytes(third);
    const int selected = res_edit, main_texture = app->res;

    action_texture_add(first);
    Texture* tex = named("wood.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->filepath, first);
    EXPECT_FALSE(fs::exists(model + "wood.png"));
    EXPECT_TRUE(list_updated());
    EXPECT_EQ(res_edit, selected);
    EXPECT_EQ(app->res, main_texture);

    answer({"no", "no"});
    action_texture_add(second);
    action_texture_add(third);
    ASSERT_TRUE(named("wood 2.png") && named("wood 3.png"));
    EXPECT_TRUE(named("wood 3.png")->copied);
    EXPECT_EQ(named("wood 3.png")->filepath, model + "wood 3.png");
    const std::string id = named("wood 3.png")->save_id;

    undo();
    EXPECT_FALSE(named("wood 3.png"));
    EXPECT_FALSE(fs::exists(model + "wood 3.png"));
    EXPECT_TRUE(fs::exists(model + "wood 2.png"));
    answer({"no"});
    redo();
    ASSERT_TRUE(named("wood 3.png"));
    EXPECT_EQ(std::string(named("wood 3.png")->save_id), id);
    EXPECT_TRUE(fs::exists(model + "wood 3.png"));
    EXPECT_EQ(logged("Undo: action_texture_add"), 1);
    EXPECT_EQ(bytes(first) + bytes(second) + bytes(third), originals);
}

TEST_F(TextureActions, UndoKeepsACopyThatWasWrittenSinceAndEveryOtherFile) {
    png(user, "wood.png");
    action_texture_add(user + "wood.png");
    answer({"no"});
    action_texture_add(png(user + "b/", "wood.png"));
    ASSERT_TRUE(named("wood 2.png"));
    // A save beside the model writes the image again (a new file in its place).
    ASSERT_TRUE(image_save_png(*sprite_get_image(named("wood 2.png")->sprite), model + "wood 2.png"));
    undo();
    EXPECT_FALSE(named("wood 2.png"));
    EXPECT_TRUE(fs::exists(model + "wood 2.png"));
    EXPECT_EQ(logged("Texture copy kept"), 1);
    undo();  // the first add copied nothing: its file stays where the user keeps it
    EXPECT_TRUE(fs::exists(user + "wood.png"));
    EXPECT_EQ(textures(), 0);
}

TEST_F(TextureActions, AnAddThatReusedATextureLeavesTheTexturesAsTheyAre) {
    action_texture_add(png(user, "wood.png", 10));
    const int tex = named("wood.png")->id;
    ModelElement& user_of = shape();
    user_of.value[TEXTURE] = tex;
    settle();
    user_of.update_vbuffer = false;
    answer({"yes"});
    action_texture_add(png(user + "b/", "wood.png", 20));
    EXPECT_TRUE(user_of.update_vbuffer);  // its image is new, perhaps of another size
    EXPECT_EQ(textures(), 1);
    EXPECT_EQ(named("wood.png")->id, tex);
    EXPECT_TRUE(newest().filename.empty());
    EXPECT_TRUE(newest().tex_save_id.empty());
    undo();
    EXPECT_TRUE(instance_exists(tex));
    redo();
    EXPECT_EQ(textures(), 1);
    EXPECT_EQ(entries(), 2);
}

TEST_F(TextureActions, RemovingMakesItsUsersInheritAndUndoGivesItBackBySaveId) {
    action_texture_add(png(user, "main.png"));
    action_texture_add(png(user, "wood.png"));
    Texture& main_tex = *named("main.png");
    Texture& wood = *named("wood.png");
    app->res = main_tex.id;
    ModelElement& a = shape();
    ModelElement& b = shape();
    a.value[TEXTURE] = b.value[TEXTURE] = wood.id;
    settle();
    with_all<ModelElement>([](ModelElement& el) { el.update_vbuffer = false; });
    const std::string id = wood.save_id;

    menu_on(main_tex);
    action_texture_remove();  // the main texture is refused
    EXPECT_EQ(textures(), 2);

    res_edit = wood.id;
    menu_on(wood);
    script_execute(script_action_texture_remove);
    EXPECT_EQ(textures(), 1);
    EXPECT_EQ(a.value[TEXTURE], noone);
    EXPECT_EQ(a.res, main_tex.id);
    EXPECT_TRUE(a.update_vbuffer && b.update_vbuffer);
    EXPECT_EQ(res_edit, noone);

    undo();
    const Texture* back = rec<Texture>(save_id_find(id));
    ASSERT_TRUE(back);
    EXPECT_EQ(a.value[TEXTURE], back->id);
    EXPECT_EQ(b.res, back->id);
    EXPECT_EQ(res_edit, noone);
    redo();
    EXPECT_EQ(textures(), 1);
    EXPECT_EQ(b.value[TEXTURE], noone);
    EXPECT_EQ(res_edit, noone);
}

TEST_F(TextureActions, SelectionsMergeAndUndoToTheOneBeforeTheLastClick) {
    Texture* t[3];
    for (auto*& tex : t) tex = instance_new<Texture>();
    listitem_value = Value(instance_ids(obj_texture).back());  // t[0]
    script_execute(script_action_texture_select, {t[2]->id});  // the row's value is read from listitem_value
    EXPECT_EQ(res_edit, t[0]->id);
    listitem_value = Value();
    action_texture_select(t[1]->id);
    action_texture_select(t[2]->id);
    EXPECT_EQ(entries(), 1);
    undo();
    EXPECT_EQ(res_edit, t[1]->id);
    redo();
    EXPECT_EQ(res_edit, t[2]->id);
    action_texture_select(t[2]->id);  // the selected row again clears
    EXPECT_EQ(res_edit, noone);
    undo();
    EXPECT_EQ(res_edit, t[2]->id);
}

TEST_F(TextureActions, SettingTheMainTextureTwiceUndoesToTheFirstAndRebuildsItsShapes) {
    Texture& a = *instance_new<Texture>();
    Texture& b = *instance_new<Texture>();
    ModelElement& inherits = shape();
    ModelElement& own = shape();
    own.value[TEXTURE] = a.id;
    settle();
    action_texture_set_main(a.id);
    menu_on(b);
    action_texture_set_main();
    EXPECT_TRUE(list_updated());
    EXPECT_EQ(app->res, b.id);
    EXPECT_EQ(inherits.res, b.id);
    EXPECT_EQ(entries(), 1);
    with_all<ModelElement>([](ModelElement& el) { el.update_vbuffer = false; });
    undo();
    EXPECT_TRUE(list_updated());
    EXPECT_EQ(app->res, noone);
    EXPECT_TRUE(inherits.update_vbuffer);
    EXPECT_FALSE(own.update_vbuffer);
    redo();
    EXPECT_EQ(inherits.res, b.id);
    EXPECT_TRUE(list_updated());
}

TEST_F(TextureActions, RefreshAndReplaceRecordNothingAndResetTheSelectedPreview) {
    const std::string file = png(user, "wood.png", 50);
    action_texture_add(file);
    action_texture_add(png(user, "stone.png", 60));
    Texture& wood = *named("wood.png");
    Texture& stone = *named("stone.png");
    const int history = entries();
    res_edit = wood.id;
    menu_on(wood);

    fs::remove(file);
    const int sprite = wood.sprite;
    action_texture_refresh();  // the file is gone: the image stays
    EXPECT_EQ(wood.sprite, sprite);
    EXPECT_TRUE(preview_reset());

    app->model_changed = false;
    action_texture_replace();  // cancelled
    EXPECT_EQ(wood.filename, "wood.png");
    EXPECT_FALSE(preview_reset());
    EXPECT_FALSE(app->model_changed);

    // A replace changes what the model file names: closing now must ask.
    answer({png(user + "new/", "bark.png", 70)});
    action_texture_replace();
    EXPECT_EQ(wood.filename, "bark.png");
    EXPECT_EQ(wood.filepath, user + "new/bark.png");
    EXPECT_TRUE(preview_reset());
    EXPECT_TRUE(app->model_changed);

    // Onto another texture's name: a copy under a free name in the model folder.
    answer({png(user + "other/", "stone.png", 80)});
    action_texture_replace();
    EXPECT_EQ(wood.filename, "stone 2.png");
    EXPECT_TRUE(fs::exists(model + "stone 2.png"));
    EXPECT_EQ(stone.filename, "stone.png");
    EXPECT_EQ(entries(), history);

    // An image that cannot be read, under a new name or another texture's: the texture keeps its
    // own image, nothing is copied, and the user is told.
    const int shown = wood.sprite, snackbars = instance_number(obj_snackbar);
    const std::string cut = bytes(png(user, "whole.png")).substr(0, 40);
    fs::create_directories(user + "cut/");
    for (const char* name : {"cut.png", "stone.png"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(file_write_all(user + "cut/" + name, cut.data(), cut.size()));
        answer({user + "cut/" + name});
        action_texture_replace();
        EXPECT_EQ(wood.filename, "stone 2.png");
        EXPECT_EQ(wood.sprite, shown);
        EXPECT_FALSE(wood.placeholder);
    }
    EXPECT_FALSE(fs::exists(model + "stone 3.png"));
    EXPECT_EQ(instance_number(obj_snackbar), snackbars + 2);
}

// A refresh that finds an image of another size takes its size everywhere: the texture's, the
// shapes that show it (a new buffer; the others are left alone), and the model counts as
// changed, so the next save writes the new size. An image of the same size changes none of it.
TEST_F(TextureActions, RefreshOfAnImageOfAnotherSizeCarriesTheSizeThrough) {
    const std::string file = png(user, "base.png", 50, 64);
    action_texture_add(file);
    Texture& base = *named("base.png");
    ModelElement& shows = shape();
    ModelElement& other = shape();
    shows.value[TEXTURE] = base.id;
    settle();
    ASSERT_EQ(shows.texture_size, vec2(64));
    with_all<ModelElement>([](ModelElement& el) { el.update_vbuffer = false; });
    const int history = entries();
    menu_on(base);

    const struct {
        int side;
        bool resized;
    } cases[] = {{64, false}, {32, true}, {32, false}, {128, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        png(user, "base.png", 90, c.side);
        app->model_changed = false;
        const std::uint64_t edits = model_edits;
        list_updated();
        action_texture_refresh();
        EXPECT_EQ(sprite_get_width(base.sprite), c.side);
        EXPECT_EQ(base.size, point2D(c.side, c.side));
        EXPECT_EQ(shows.texture_size, vec2(c.side));
        EXPECT_EQ(shows.update_vbuffer, c.resized);
        EXPECT_FALSE(other.update_vbuffer);
        EXPECT_EQ(app->model_changed, c.resized);
        EXPECT_EQ(model_edits != edits, c.resized);
        EXPECT_TRUE(list_updated());
        shows.update_vbuffer = false;
    }
    EXPECT_EQ(entries(), history);
    EXPECT_NE(model_save_text().find("\"texture_size\": [ 128, 128 ]"), std::string::npos);
}

// A refresh that finds the file broken keeps the texture's image, and tells the user each time
// it is asked for. The reload at the focus's return tells of no file the user was told of
// already, by the add of a broken image or by a refresh.
TEST_F(TextureActions, RefreshOfABrokenFileKeepsTheImageAndTellsTheUser) {
    const std::string file = png(user, "wood.png");
    const std::string cut = bytes(file).substr(0, 40);
    ASSERT_TRUE(file_write_all(user + "cut.png", cut.data(), cut.size()));
    int snackbars = instance_number(obj_snackbar);
    action_texture_add(user + "cut.png");
    textures_reload(noone, true);
    EXPECT_EQ(instance_number(obj_snackbar), snackbars + 1);

    action_texture_add(file);
    Texture& wood = *named("wood.png");
    menu_on(wood);
    const int shown = wood.sprite;
    snackbars = instance_number(obj_snackbar);
    ASSERT_TRUE(file_write_all(file, cut.data(), cut.size()));
    for (int told = 1; told <= 2; ++told) {
        action_texture_refresh();
        EXPECT_EQ(wood.sprite, shown);
        EXPECT_FALSE(wood.placeholder);
        EXPECT_EQ(instance_number(obj_snackbar), snackbars + told);
    }
    int newest = noone;
    with_all<Snackbar>([&](const Snackbar& s) { newest = std::max(newest, s.id); });
    ASSERT_TRUE(rec<Snackbar>(newest));
    EXPECT_EQ(rec<Snackbar>(newest)->description, "snackbartexturekeptdesc");
    EXPECT_EQ(logged("Texture image could not be read, the texture keeps its own"), 2);
    textures_reload(noone, true);
    EXPECT_EQ(instance_number(obj_snackbar), snackbars + 2);
}

TEST_F(TextureActions, AnUnreadableImageIsAddedAsThePlaceholderWithAWarning) {
    // A PNG cut short, a JPEG header with nothing after it, a PNG claiming a huge size.
    std::string huge = bytes(png(user, "huge.png"));
    for (int at : {16, 20}) huge.replace(at, 4, std::string("\x00\x01\x00\x00", 4));  // 65536 a side
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17);  // IHDR stays valid
    for (int i = 0; i < 4; ++i) huge[std::size_t(29 + i)] = char((crc >> (24 - 8 * i)) & 0xFF);
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"cut.png", bytes(png(user, "whole.png")).substr(0, 40)},
        {"empty.jpg", std::string("\xFF\xD8\xFF\xE0", 4)},
        {"huge.png", huge},
    };
    const int snackbars = instance_number(obj_snackbar);
    int added = 0;
    std::vector<std::string> told;
    for (const auto& f : files) {
        ASSERT_TRUE(file_write_all(user + f.name, f.bytes.data(), f.bytes.size()));
        action_texture_add(user + f.name);
        const Texture* tex = named(f.name);
        ASSERT_TRUE(tex) << f.name;
        EXPECT_TRUE(tex->placeholder) << f.name;
        EXPECT_GT(sprite_get_width(tex->sprite), 0) << f.name;
        EXPECT_EQ(entries(), ++added) << f.name;
        // What the newest notice says.
        int newest = noone;
        with_all<Snackbar>([&](const Snackbar& s) { newest = std::max(newest, s.id); });
        if (const Snackbar* s = rec<Snackbar>(newest))
            told.push_back(s->literal ? s->label + " " + s->description : s->description);
    }
    EXPECT_EQ(logged("Texture image could not be read"), 3);
    EXPECT_EQ(instance_number(obj_snackbar), snackbars + 3);
    // An image too large to draw is not called unreadable.
    const std::string too_large = text_get("snackbartexturetoolarge") + " " +
                                  text_get("snackbartexturetoolargedesc", double(texture_side_max()));
    const std::string unreadable = "snackbartextureunreadabledesc";
    EXPECT_EQ(told, (std::vector<std::string>{unreadable, unreadable, too_large}));
    EXPECT_EQ(bytes(user + "cut.png"), files[0].bytes);  // the user's file is left as it was
}
