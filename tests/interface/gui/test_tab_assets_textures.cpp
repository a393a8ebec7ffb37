// The Textures category: its rows and the scale row that a selection adds, the rows selecting
// through their action, the context menu of the main texture's row, the add button with a
// chosen and a cancelled file, and a long list that draws only the rows in view.
#include <gtest/gtest.h>

#include <sstream>

#include "actions/action_scripts.h"
#include "app/app_updates.h"
#include "interface/panel_startup.h"
#include "interface/tabs/tab_assets_textures.h"
#include "model/texture_record.h"
#include "render/shader_registry.h"
#include "runtime/object_types.h"
#include "runtime/surfaces.h"
#include "ui/gui/element_list_fixture.h"
#include "ui/lists/context_menu.h"
#include "ui/lists/list.h"
#include "ui/lists/texture_preview.h"
#include "ui/textbox/textbox.h"

namespace {

struct TexturesCategory : ElementListTest {
    static constexpr double x0 = 12, top = 10;
    std::string folder;

    TexturesCategory() {
        width = 320;
        height = 420;
    }
    void SetUp() override {
        ElementListTest::SetUp();
        actions_scripts_register();
        a().window_width = width;
        a().window_height = height;
        app_startup_interface_context_menu();
        ASSERT_TRUE(shader_startup());
        auto& category = a().assets_tab.textures;
        category.preview = instance_create(obj_preview);
        category.tbx_texture_scale = new_textbox_integer();
        a().tex_preview = category.preview;
        a().textures_list = new_list();
        folder = test_temp_folder();
        a().model_folder = folder.substr(0, folder.size() - 1);
        answer({});
    }
    void TearDown() override {
        if (Preview* p = rec<Preview>(a().tex_preview)) surface_free(p->surface);
        list_destroy(a().textures_list);
        dialog_answers_forget();
        ElementListTest::TearDown();
    }
    static void answer(std::initializer_list<std::string> lines) { dialog_answers_queue(lines); }

    // An 8 x 8 image of four coloured quarters, saved in the test folder under name.
    std::string png(const std::string& name, std::uint8_t red, std::uint8_t blue) {
        Image image;
        image.width = image.height = 8;
        image.pixels.resize(8 * 8 * 4);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                std::uint8_t* px = image.pixels.data() + (y * 8 + x) * 4;
                const bool light = (x < 4) == (y < 4);
                px[0] = light ? red : red / 2;
                px[1] = light ? 180 : 90;
                px[2] = light ? blue : blue / 2;
                px[3] = 255;
            }
        EXPECT_TRUE(image_save_png(image, folder + name));
        return folder + name;
    }
    Texture& texture(const std::string& name, std::uint8_t red = 220, std::uint8_t blue = 60) {
        Texture& tex = *instance_new<Texture>();
        tex.filename = name;
        tex_load(tex, png(name, red, blue));
        return tex;
    }
    // The rows as the next Step makes them from the textures.
    void rows_from_textures() {
        rec<List>(a().textures_list)->update = true;
        app_update_lists();
    }

    void draw() {
        a().dx = a().dx_start = x0;
        a().dy = a().dy_start = top;
        a().dw = a().dw_start = width - 2 * x0;
        tab_assets_textures();
    }
    // One frame; the cursor where the category ended.
    double body() {
        double end = 0;
        frame([&] {
            draw();
            context_menu_draw();
            end = a().dy;
        });
        return end;
    }
    // The top of the control traced under name in one frame; -1 when none was.
    double traced_y(const std::string& name) {
        std::istringstream lines(traced([&] { draw(); }));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string found;
            double x = 0, y = 0;
            if (std::getline(fields, found, '\t') && found == name && fields >> x >> y) return y;
        }
        return -1;
    }
    // The names of the texture rows traced in one frame, in order.
    std::string traced_rows() {
        std::istringstream lines(traced([&] { draw(); }));
        std::string out;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("t", 0) == 0) out += (out.empty() ? "" : " ") + line.substr(0, line.find('\t'));
        return out;
    }
    // A press and release of the button over (x, y), a frame each.
    void click_at(double x, double y, int button = 1) {
        mouse_at(x, y);
        mouse_down(button);
        body();
        mouse_up(button);
        body();
    }
    static double row_top(int i) { return top + 160 + 8 + 32 * i; }
};

}  // namespace

TEST_F(TexturesCategory, ASelectionAddsTheScaleRowBetweenTheListAndTheAddButton) {
    texture("wood.png");
    texture("stone.png");
    rows_from_textures();
    // Preview 160 + 8, two rows 64 + 8, add button 36 + 8.
    EXPECT_EQ(body(), top + 284);
    EXPECT_EQ(traced_y("wood.png"), row_top(0));
    EXPECT_EQ(traced_y("stone.png"), row_top(1));
    EXPECT_EQ(traced_y("assetstexturescale"), -1);
    EXPECT_EQ(traced_y("assetsaddtexture"), row_top(2) + 8);

    click_at(100, row_top(1) + 16);
    EXPECT_EQ(res_edit, texture_named("stone.png"));
    EXPECT_EQ(a().history_amount, 1);
    EXPECT_EQ(body(), top + 284 + 56);
    EXPECT_EQ(traced_y("assetstexturescale"), row_top(2) + 8);
    EXPECT_EQ(traced_y("assetsaddtexture"), row_top(2) + 8 + 56);

    click_at(100, row_top(1) + 16);  // the highlighted row again clears
    EXPECT_EQ(res_edit, noone);
    EXPECT_EQ(traced_y("assetstexturescale"), -1);
}

TEST_F(TexturesCategory, TheMainTexturesRowOffersNeitherSetMainNorRemove) {
    const Texture& main_tex = texture("main.png");
    texture("wood.png");
    a().res = main_tex.id;
    rows_from_textures();
    const auto menu_rows = [&] {
        const auto* level = rec<ContextMenuLevel>(ds_list_find_value(a().context_menu_level, 0));
        std::string out;
        for (int i = 0; level && i < list_size(level->level_list); ++i)
            out += std::string(list_row(level->level_list, i)->disabled ? "-" : "+");
        return out;
    };
    click_at(100, row_top(0) + 16, 2);
    EXPECT_EQ(a().context_menu_name, "contextmenutexture");
    EXPECT_EQ(a().context_menu_value, Value(main_tex.id));
    EXPECT_EQ(menu_rows(), "--++");
    click_at(width - 2, height - 2);  // a click away closes it
    click_at(100, row_top(1) + 16, 2);
    EXPECT_EQ(a().context_menu_value, Value(texture_named("wood.png")));
    EXPECT_EQ(menu_rows(), "++++");
    EXPECT_EQ(res_edit, noone);  // a right click selects nothing
    context_menu_close();
}

TEST_F(TexturesCategory, TheAddButtonAddsTheChosenFileAndACancelRecordsNothing) {
    const std::string file = png("bark.png", 120, 200);
    const double add = traced_y("assetsaddtexture");
    answer({"cancel"});
    click_at(width / 2.0, add + 18);
    EXPECT_EQ(a().history_amount, 0);
    EXPECT_EQ(instance_number(obj_texture), 0);

    answer({file});
    click_at(width / 2.0, add + 18);
    EXPECT_EQ(a().history_amount, 1);
    const Texture* tex = rec<Texture>(texture_named("bark.png"));
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->filepath, file);
    EXPECT_EQ(res_edit, noone);
}

TEST_F(TexturesCategory, ALongListDrawsOnlyTheRowsInView) {
    // Never loaded from a file: each name is shown with "*".
    for (int i = 0; i < 500; ++i) instance_new<Texture>()->filename = "t" + std::to_string(i) + ".png";
    rows_from_textures();
    // The cursor moves past all of them.
    EXPECT_EQ(body(), top + 168 + 500 * 32 + 8 + 44);
    EXPECT_EQ(traced_rows(), "t0.png* t1.png* t2.png* t3.png* t4.png* t5.png* t6.png* t7.png*");

    // Scrolled far down, the rows there; a click selects the one under the mouse.
    a().content_y = 8000;
    a().content_height = 64;
    EXPECT_EQ(traced_rows(), "t244.png* t245.png* t246.png*");
    click_at(100, row_top(245) + 16);
    EXPECT_EQ(res_edit, texture_named("t245.png"));
}

TEST_F(TexturesCategory, TwoTexturesOneSelectedMatchTheirPicture) {
    const Texture& main_tex = texture("skin.png", 230, 80);
    Texture& wood = texture("wood.png", 90, 230);
    a().res = main_tex.id;
    res_edit = wood.id;
    wood.scale = 2;
    rows_from_textures();
    for (int i = 0; i < 30; ++i) body();
    EXPECT_TRUE(picture_matches("assets_textures"));
    res_edit = noone;
}
