// The scenery tiles, the texture rows and the tooltip icon; a picture of them with the menu,
// borderless and text buttons.
#include <gtest/gtest.h>

#include "actions/preview_actions.h"
#include "bridge/texts.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "render/widget_drawing.h"
#include "runtime/containers.h"
#include "runtime/data_images.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "runtime/records.h"
#include "runtime/sprites.h"
#include "runtime/text_drawing.h"
#include "settings/scenery.h"
#include "settings/settings_file.h"
#include "settings/theme_colors.h"
#include "ui/gui/widget_test.h"
#include "ui/widgets/borderless_buttons.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/item_tiles.h"
#include "ui/widgets/label.h"
#include "ui/widgets/menu_button.h"
#include "ui/widgets/micro_animation.h"
#include "view/icons.h"

namespace {

struct SceneryTiles : WidgetTest {
    void SetUp() override {
        WidgetTest::SetUp();
        // Only the action the tiles run: other tests of this program add their own stand-ins
        // under the other actions' names.
        script_add("action_preview_scenery", [](const ScriptArgs& a) {
            action_preview_scenery(int(a.real(0)));
            return Value();
        });
        scenery_list = ds_list_create();
        preview_scenery_load();
        ASSERT_GE(ds_list_size(scenery_list), 3);
        record.setting_preview_scenery = scenery(0).id;
        record.setting_tip_show = true;
    }
    void TearDown() override {
        ds_list_destroy(scenery_list);
        scenery_list = -1;
        WidgetTest::TearDown();
    }
    static Scenery& scenery(int index) { return *rec<Scenery>(ds_list_find_value(scenery_list, index)); }
    // Three 60 x 40 tiles in a row from (20, 20), 10 pixels apart.
    static void tiles() {
        for (int i = 0; i < 3; ++i) draw_scenery_item(20 + i * 70, 20, 60.9, 40.9, i);
    }
    static double value_of(int index) {
        return microani_find("scenerylistitem" + std::to_string(index) + "-4")->value_ani;
    }
};

}  // namespace

TEST_F(SceneryTiles, TheChosenTileHasItsFrameFromTheFirstFrame) {
    frame(tiles);
    EXPECT_EQ(colour_at(20, 40), c_accent);   // the 2-pixel frame, inside the tile
    EXPECT_EQ(colour_at(21, 40), c_accent);
    EXPECT_NE(colour_at(22, 40), c_accent);
    EXPECT_NE(colour_at(90, 40), c_accent);   // the next tile has none
    EXPECT_NE(colour_at(79, 40), c_background);
    EXPECT_EQ(colour_at(80, 40), c_background);  // sizes rounded down: 60 wide
}

TEST_F(SceneryTiles, ChoosingAnotherMovesTheFrameOver22Steps) {
    settle(tiles);
    EXPECT_TRUE(click_from_elsewhere(100, 40, [&] {
        tiles();
        return true;
    }));
    EXPECT_EQ(record.setting_preview_scenery, scenery(1).id);
    // Count the frames in which each tile's frame moved.
    double last0 = value_of(0), last1 = value_of(1);
    int moved0 = 0, moved1 = 0;
    for (int i = 0; i < 40; ++i) {
        frame(tiles);
        moved0 += value_of(0) != last0;
        moved1 += value_of(1) != last1;
        last0 = value_of(0);
        last1 = value_of(1);
    }
    EXPECT_EQ(last0, 0);
    EXPECT_EQ(last1, 1);
    EXPECT_EQ(moved0, 22);
    EXPECT_EQ(moved1, 22);
}

TEST_F(SceneryTiles, TheTooltipIsTheLanguageTextElseTheNameInWords) {
    scenery(1).name = "my_sky";
    mouse_at(100, 40);
    frame(tiles);
    EXPECT_EQ(record.tip_text, "My sky");
    ds_map_add(language_english_map, "tooltipscenerymy_sky", "A sky of my own");
    ds_map_add(language_map, "tooltipscenerymy_sky", "A sky of my own");
    frame(tiles);
    EXPECT_EQ(record.tip_text, "A sky of my own");
    // The texts are loaded once for the whole program.
    ds_map_delete(language_english_map, "tooltipscenerymy_sky");
    ds_map_delete(language_map, "tooltipscenerymy_sky");
}

TEST_F(SceneryTiles, ATileOverlappingTheAreaIsDrawnWholeOneOutsideTakesNoClick) {
    record.content_x = record.content_y = 100;
    record.content_width = record.content_height = 100;
    const int before = record.setting_preview_scenery;
    struct Case {
        double x;
        bool drawn;
    } cases[] = {{40, true}, {38, false}};  // 61 wide: its last column at x = 100, or ending before 100
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const auto draw = [&] {
            draw_scenery_item(c.x, 150, 61, 30, 2);
            return true;
        };
        click_from_elsewhere(c.x + 10, 160, draw);
        EXPECT_EQ(traced([&] { draw(); }).empty(), !c.drawn);
        EXPECT_EQ(record.setting_preview_scenery, c.drawn ? scenery(2).id : before);
        // Left of the area too: the tile is drawn whole or not at all.
        EXPECT_EQ(colour_at(int(c.x) + 5, 155) != c_background, c.drawn);
        record.setting_preview_scenery = before;
    }
}

TEST_F(SceneryTiles, AClickChoosesTheSceneryAndTheSettingsSaveIt) {
    const Scenery& sunset = *rec<Scenery>(preview_scenery_find("sunset"));
    int index = 0;
    while (scenery(index).id != sunset.id) ++index;
    ASSERT_NE(record.setting_preview_scenery, sunset.id);
    click_from_elsewhere(30, 30, [&] {
        draw_scenery_item(20, 20, 60, 40, index);
        return true;
    });
    EXPECT_EQ(record.setting_preview_scenery, sunset.id);
    EXPECT_EQ(record.setting_preview_background_top, sunset.background_top);
    ASSERT_TRUE(settings_save());
    std::string saved;
    ASSERT_TRUE(file_read_text(working_directory + "Data/settings.kvdata", saved));
    EXPECT_NE(saved.find("\"sunset\""), std::string::npos);
    EXPECT_EQ(traced([&] { draw_scenery_item(20, 20, 60, 40, index); }), "sunset\t20\t20\t60\t40\n");
    EXPECT_TRUE(traced([&] { draw_scenery_item(20, 20, 60, 40, ds_list_size(scenery_list)); }).empty());
}

namespace {

constexpr int tile_red = 255;

// A texture record whose image is a w x h opaque block of the colour.
int make_texture(const std::string& name, int w, int h, int colour) {
    Texture* t = instance_new<Texture>();
    t->sprite = sprite_create_from_image(solid_image(w, h, colour));
    t->filename = name;
    t->size = {w, h};
    return t->id;
}

struct TextureRows : WidgetTest {
    void SetUp() override {
        WidgetTest::SetUp();
        res_edit = noone;
        record.setting_tip_show = true;
    }
    void TearDown() override {
        res_edit = noone;
        WidgetTest::TearDown();
    }
    static int texture(const std::string& name, int w, int h, int colour = tile_red) { return make_texture(name, w, h, colour); }
};

}  // namespace

TEST_F(TextureRows, TheThumbnailFitsTheSquareFromItsTopLeft) {
    // The row at (20, 20): its 32 x 32 square from (28, 28) to (60, 60).
    struct Case {
        int w, h;
        int inside_x, inside_y, outside_x, outside_y;
    } cases[] = {{64, 16, 58, 35, 44, 37}, {16, 64, 35, 58, 37, 44}, {32, 32, 59, 59, 61, 44}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const int tex = texture("stone.png", c.w, c.h);
        frame([&] { draw_texture_item(20, 20, 300, 48, tex); });
        EXPECT_EQ(colour_at(28, 28), tile_red);
        EXPECT_EQ(colour_at(c.inside_x, c.inside_y), tile_red);
        EXPECT_NE(colour_at(c.outside_x, c.outside_y), tile_red);
        instance_destroy(tex);
    }
}

TEST_F(TextureRows, TwoPressesSelectAndDeselect) {
    const int tex = texture("a.png", 16, 16), other = texture("b.png", 16, 16);
    const auto rows = [&] {
        draw_texture_item(20, 20, 300, 48, tex);
        draw_texture_item(20, 68, 300, 48, other);
        return true;
    };
    click(100, 40, rows);
    EXPECT_EQ(res_edit, tex);
    click(100, 90, rows);
    EXPECT_EQ(res_edit, other);
    click(100, 90, rows);
    EXPECT_EQ(res_edit, noone);
    // A press, not a release: one that starts elsewhere selects nothing.
    click_from_elsewhere(100, 40, rows);
    EXPECT_EQ(res_edit, noone);
    // The selected row carries the accent overlay.
    click(100, 40, rows);
    mouse_at(500, 300);
    settle(rows);
    EXPECT_EQ(colour_at(300, 24), merge_color(c_background, c_accent_overlay, a_accent_overlay));
}

// The size line is worded once and kept, but follows a new size and a new language.
TEST_F(TextureRows, TheSizeLineFollowsTheSizeAndTheLanguage) {
    const int tex = texture("stone.png", 16, 16);
    const auto size_line = [&] {
        frame([&] { draw_texture_item(20, 20, 300, 48, tex); });
        std::vector<int> line;
        for (int y = 46; y < 60; ++y)
            for (int x = 72; x < 200; ++x) line.push_back(colour_at(x, y));
        return line;
    };
    const auto first = size_line();
    EXPECT_EQ(size_line(), first);
    rec<Texture>(tex)->size = {1024, 512};
    const auto resized = size_line();
    EXPECT_NE(resized, first);
    const Value english = ds_map_find_value(language_map, "assetstexturesize");
    ds_map_replace(language_map, "assetstexturesize", "%1 by %2");
    EXPECT_NE(size_line(), resized);
    ds_map_replace(language_map, "assetstexturesize", english);  // the later tests read the English text
    instance_destroy(tex);
}

TEST_F(TextureRows, OnlyTheMainTexturesRowShowsItsIcon) {
    const int main = texture("main.png", 16, 16), other = texture("other.png", 16, 16);
    record.res = main;
    const std::string trace = traced([&] {
        draw_texture_item(20, 20, 300, 48, main);
        draw_texture_item(20, 68, 300, 48, other);
        draw_texture_item(20, 116, 300, 48, 999999);  // no such record
    });
    EXPECT_EQ(trace, "main.png\t20\t20\t300\t48\nroottexture\t282\t34\t20\t20\nother.png\t20\t68\t300\t48\n");
    // The icon, centred 28 px left of the right edge, on the main row only.
    const auto ink = [&](int top) {
        int n = 0;
        for (int y = top; y < top + 20; ++y)
            for (int x = 282; x < 302; ++x) n += colour_at(x, y) != c_background;
        return n;
    };
    EXPECT_GT(ink(34), 20);
    EXPECT_EQ(ink(82), 0);
    EXPECT_EQ(microani_find("999999item-4"), nullptr);
    // Its tooltip belongs to its 20 x 20 box.
    mouse_at(283, 35);
    frame([&] { draw_texture_item(20, 20, 300, 48, main); });
    EXPECT_EQ(record.tip_text, text_get("assetsroottexture"));
    EXPECT_TRUE(record.tip_show);
    mouse_at(302, 35);
    record.tip_show = false;
    frame([&] { draw_texture_item(20, 20, 300, 48, main); });
    EXPECT_FALSE(record.tip_show);
}

namespace {

struct TilePictures : SceneryTiles {
    TilePictures() {
        width = 640;
        height = 380;
    }
    void caption(double x, double y, const char* text) {
        draw_label(text, x, y, fa_left, fa_top, c_text_secondary, a_text_secondary, record.font_caption);
    }
};

}  // namespace

TEST_F(TilePictures, ButtonsAndTilesMatchTheirPicture) {
    ASSERT_GE(ds_list_size(scenery_list), 6);
    record.setting_preview_scenery = scenery(4).id;
    const int stone = make_texture("stone.png", 64, 16, 0x3C78B4), grass = make_texture("grass.png", 16, 16, 0x3CA050);
    record.res = stone;
    res_edit = grass;
    const int frames = sprite_get_number(data_image(image_menu_close));
    const auto draw = [&] {
        caption(20, 8, "menu closed / open");
        record.menu_open = false;
        draw_menu_button(20, 28, 36, 36);
        // The open look at once: the animation as it stands once the menu has opened.
        MicroAnimation& ani = *microani_find("menu-4");
        record.menu_open = true;
        ani.value_ani = 1;
        draw_menu_button(70, 28, 36, 36);
        record.menu_open = false;
        ani.value_ani = 0;
        caption(140, 8, "image 14, image 15 frames");
        draw_image(image_menu, 0, 152, 46, 1, 1, c_text_secondary, a_text_secondary);
        for (int f = 0; f < frames; ++f)
            draw_image(image_menu_close, f, 184 + f * 28, 46, 1, 1, c_text_secondary, a_text_secondary);

        caption(20, 84, "borderless, with icon; link under the mouse");
        draw_button_borderless("snackbaropenimage", 20, 104, 0, "1");
        draw_button_borderless("Undo", 160, 100, 0, "2", icon_undo);
        draw_button_text("Version 1.0", 320, 128, noone, 0, "https://example.org");

        caption(20, 152, "scenery tiles, the second chosen");
        for (int i = 0; i < 3; ++i) draw_scenery_item(20 + i * 110, 172, 100, 60, 3 + i);

        caption(20, 248, "texture rows: main texture, selected");
        draw_texture_item(20, 268, 320, 48, stone);
        draw_texture_item(20, 316, 320, 48, grass);
    };
    // One frame: both menu buttons share one animation, which the Step would move between frames.
    mouse_at(330, 120);
    frame(draw);
    EXPECT_TRUE(picture_matches("buttons_tiles"));
    res_edit = noone;
}
