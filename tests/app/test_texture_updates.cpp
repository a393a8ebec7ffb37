#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/action_hooks.h"
#include "actions/texture_actions.h"
#include "app/app_events.h"
#include "app/app_updates.h"
#include "bridge/texts.h"
#include "model/model_fixture.h"
#include "model/model_reset.h"
#include "model/texture_record.h"
#include "runtime/files.h"
#include "runtime/images.h"
#include "runtime/window.h"
#include "support/test_support.h"
#include "ui/lists/list.h"
#include "ui/lists/texture_preview.h"
#include "ui/panels/snackbar.h"
#include "view/icons.h"

namespace {

bool window_focus_now = true;

// A model with the texture list and the texture preview, and the window's focus as data.
struct TextureUpdates : ModelTest {
    void SetUp() override {
        ModelTest::SetUp();
        app->textures_list = new_list();
        app->tex_preview = instance_create(obj_preview);
        language_english_map = ds_map_create();
        ds_map_add(language_english_map, "assetstexturesize", "%1 x %2 pixels");
        window_focus_now = true;
        app->window_in_focus = true;
        app_window_focus = [] { return window_focus_now; };
    }
    void TearDown() override {
        app_window_focus = window_has_focus;
        ds_map_destroy(language_english_map);
        language_english_map = -1;
        ModelTest::TearDown();
    }

    // The window loses the focus and gets it back.
    static void focus_returns() {
        window_focus_now = false;
        app_update_textures();
        window_focus_now = true;
        app_update_textures();
    }
    static List& list() { return *rec<List>(app->textures_list); }
    static Preview& preview() { return *rec<Preview>(app->tex_preview); }
    // A texture as a model file leaves it: loaded from its file, or with no path when the file
    // was missing.
    static Texture& texture(const std::string& name, bool found) {
        Texture& t = *instance_new<Texture>();
        t.filename = name;
        t.filepath = found ? "/models/" + name : "";
        t.size = point2D(16, 32);
        t.sprite = 900 + t.id;
        return t;
    }
    struct Row {
        std::string name, caption;
        int value, thumbnail, icon_left, icon_right, script;
        bool operator==(const Row&) const = default;
    };
    static std::vector<Row> rows() {
        std::vector<Row> out;
        for (int i = 0; i < ds_list_size(list().item); ++i) {
            const ListItem& r = *rec<ListItem>(ds_list_find_value(list().item, i));
            out.push_back({r.name, r.caption, r.value.id(), r.thumbnail, r.icon_left, r.icon_right, r.script});
        }
        return out;
    }
    static Row row(const Texture& t, const std::string& name, bool main) {
        return {name, "16 x 32 pixels", t.id, t.sprite, noone, main ? icon_texture : noone,
                script_action_texture_select.id()};
    }
};

}  // namespace

// A new edited texture resets and redraws the preview once; the same texture again does not.
TEST_F(TextureUpdates, PreviewResetsOnceForANewTexture) {
    res_edit = texture("a.png", true).id;
    preview().zoom = preview().goalzoom = 3;
    app_update_previews();
    EXPECT_EQ(preview().select, res_edit);
    EXPECT_TRUE(preview().reset_view && preview().update);
    EXPECT_EQ(preview().zoom, 1);

    preview().reset_view = preview().update = false;
    preview().zoom = 3;
    app_update_previews();
    EXPECT_FALSE(preview().reset_view || preview().update);
    EXPECT_EQ(preview().zoom, 3);
}

// With the setting on, losing the focus only records it; regaining it reloads every texture
// once, updates the list and the preview and flags every shape. With the setting off the focus
// is not followed.
TEST_F(TextureUpdates, TexturesReloadWhenTheWindowRegainsTheFocus) {
    const std::string file = test_temp_folder() + "wood.png";
    ASSERT_TRUE(image_save_png(solid_image(8, 8, 0x0000FF), file));
    Texture& tex = *instance_new<Texture>();
    tex_load(tex, file);
    ModelElement& p = part(root());
    ModelElement& a = block(p.id);
    ModelElement& b = block(part(p.id).id);
    auto flags = [&] {
        return std::vector<bool>{list().update, preview().update, a.update_vbuffer, b.update_vbuffer, p.update_vbuffer};
    };
    auto clear = [&] { list().update = preview().update = a.update_vbuffer = b.update_vbuffer = false; };
    clear();
    const std::vector<bool> none(5, false);

    app->setting_refresh_textures = true;
    int sprite = tex.sprite;
    window_focus_now = false;
    app_update_textures();
    EXPECT_FALSE(app->window_in_focus);
    EXPECT_EQ(tex.sprite, sprite);
    EXPECT_EQ(flags(), none);

    window_focus_now = true;
    app_update_textures();
    EXPECT_TRUE(app->window_in_focus);
    EXPECT_NE(tex.sprite, sprite) << "reloaded";
    EXPECT_EQ(flags(), (std::vector<bool>{true, true, true, true, false}));
    clear();
    sprite = tex.sprite;
    app_update_textures();
    EXPECT_EQ(tex.sprite, sprite) << "reloaded once";
    EXPECT_EQ(flags(), none);

    app->setting_refresh_textures = false;
    for (bool focus : {false, true}) {
        window_focus_now = focus;
        app_update_textures();
        EXPECT_TRUE(app->window_in_focus);
    }
    EXPECT_EQ(tex.sprite, sprite);
    EXPECT_EQ(flags(), none);
}

// The focus's return takes an image of another size whole: the texture's size, the shapes that
// show it, the model's changed state.
TEST_F(TextureUpdates, FocusReloadFollowsANewImageSize) {
    const std::string file = test_temp_folder() + "base.png";
    ASSERT_TRUE(image_save_png(solid_image(8, 8, 0x0000FF), file));
    Texture& tex = *instance_new<Texture>();
    tex_load(tex, file);
    ModelElement& shows = block(part(root()).id);
    shows.value[TEXTURE] = tex.id;
    el_update_part(root());
    ASSERT_EQ(shows.texture_size, vec2(8));
    app->setting_refresh_textures = true;

    ASSERT_TRUE(image_save_png(solid_image(16, 16, 0x00FF00), file));
    app->model_changed = false;
    focus_returns();
    EXPECT_EQ(tex.size, point2D(16, 16));
    EXPECT_EQ(shows.texture_size, vec2(16));
    EXPECT_TRUE(shows.update_vbuffer);
    EXPECT_TRUE(app->model_changed);
}

// A file that no longer reads keeps the image and is told of once for each version of it,
// however often the focus comes back; one that read again in between is told of again when it
// breaks.
TEST_F(TextureUpdates, FocusReloadTellsOfABrokenFileOncePerVersion) {
    const std::string file = test_temp_folder() + "base.png";
    ASSERT_TRUE(image_save_png(solid_image(8, 8, 0x0000FF), file));
    Texture& tex = *instance_new<Texture>();
    tex_load(tex, file);
    app->setting_refresh_textures = true;
    std::string whole;
    ASSERT_TRUE(file_read_text(file, whole));
    const int snackbars = instance_number(obj_snackbar);
    const struct {
        std::size_t cut;  // bytes of the whole image kept; 0 writes it whole
        int told;
    } steps[] = {{40, 1}, {40, 1}, {50, 2}, {50, 2}, {0, 2}, {50, 3}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.cut);
        const std::string bytes = step.cut ? whole.substr(0, step.cut) : whole;
        // Written only when it differs, as another program saving a new version would.
        std::string now;
        if (!file_read_text(file, now) || now != bytes) {
            ASSERT_TRUE(file_write_all(file, bytes.data(), bytes.size()));
        }
        const int shown = tex.sprite;
        focus_returns();
        EXPECT_EQ(instance_number(obj_snackbar), snackbars + step.told);
        EXPECT_EQ(tex.sprite == shown, step.cut != 0);
    }
    EXPECT_EQ(test_log_count("Texture image could not be read"), 3);
}

// One row per texture in creation order, marked "*" when its file was missing and carrying the
// texture icon on the main texture only; rows are made only when the flag is set, once however
// often it was set, and no row outlives a rebuild.
TEST_F(TextureUpdates, TextureListRebuildsOncePerFlag) {
    list().update = true;
    app_update_lists();
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(list().update);

    Texture& a = texture("wood.png", true);
    Texture& b = texture("stone.png", false);
    Texture& c = texture("grass.png", true);
    app->res = b.id;
    actions_textures_list_update();
    actions_textures_list_update();
    app_update_lists();
    EXPECT_EQ(rows(), (std::vector<Row>{row(a, "wood.png", false), row(b, "stone.png*", true),
                                        row(c, "grass.png", false)}));
    EXPECT_EQ(instance_number(obj_listitem), 3);
    EXPECT_EQ(list_edit, app->textures_list);
    const int first_row = ds_list_find_value(list().item, 0).id();
    app_update_lists();
    EXPECT_EQ(ds_list_find_value(list().item, 0).id(), first_row) << "no rebuild without the flag";

    // The main texture changes: its icon moves at the next Step.
    app->res = c.id;
    instance_destroy(a.id);
    actions_textures_list_update();
    EXPECT_EQ(rows().size(), 3u) << "nothing changes before the Step";
    app_update_lists();
    EXPECT_EQ(rows(), (std::vector<Row>{row(b, "stone.png*", false), row(c, "grass.png", true)}));
    EXPECT_EQ(instance_number(obj_listitem), 2);

    // Another language: the rows' captions are made again in it.
    const int before = ds_list_find_value(list().item, 0).id();
    ++language_serial;
    app_update_lists();
    EXPECT_NE(ds_list_find_value(list().item, 0).id(), before);
    EXPECT_EQ(instance_number(obj_listitem), 2);
}

// An emptied model flags the list and resets the preview; a save (its images now have files)
// flags only the list, whose rows then lose the missing mark.
TEST_F(TextureUpdates, ModelResetAndSaveFlagTheTextureViews) {
    model_textures_changed_hook = app_textures_changed;
    list().update = preview().update = preview().reset_view = false;
    model_reset();
    EXPECT_TRUE(list().update && preview().update && preview().reset_view);
    app_update_lists();
    EXPECT_TRUE(rows().empty());

    preview().update = preview().reset_view = false;
    Texture& t = texture("wood.png", false);
    t.filepath = "/models/wood.png";
    model_textures_changed_hook(false);
    EXPECT_FALSE(preview().update || preview().reset_view);
    app_update_lists();
    EXPECT_EQ(rows(), std::vector<Row>{row(t, "wood.png", false)});
    app_hooks_install();  // the program's hooks back
}
