// The drop-down button: which way its menu opens, how many rows it shows, the text and its room
// beside an image, the disabled button, and the open menu following the button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/texture_record.h"
#include "model/textures.h"
#include "runtime/draw.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "ui/gui/menu_fixture.h"
#include "ui/lists/menu.h"
#include "ui/widgets/scrollbar.h"
#include "ui/lists/dropdown_button.h"
#include "util/strings.h"

namespace {

constexpr double button_bx = 50, button_bw = 300, button_bh = 28;

struct DropdownButton : MenuTest {
    int image = noone;
    bool disabled = false;
    std::string text = "None";
    // The button with its box's top at box_y; its result.
    bool draw(double box_y, const char* name = "elementeditorwindaxis") {
        return draw_button_menu(name, 0, button_bx, box_y - 20, button_bw, button_bh, 1, text, stand_in, disabled, image);
    }
    // A press and release over the box; the result of each frame.
    std::vector<bool> click(double box_y) {
        std::vector<bool> results;
        mouse_at(button_bx + 100, box_y + 14);
        mouse_down();
        frame([&] { results.push_back(draw(box_y)); });
        mouse_up();
        frame([&] { results.push_back(draw(box_y)); });
        frame([&] { results.push_back(draw(box_y)); });
        return results;
    }
    void close_menu() {
        record.menu_name.clear();
        record.window_busy.clear();
        record.window_focus.clear();
    }
    // The leftmost and rightmost columns left of the arrow where the text is inked.
    std::pair<int, int> text_ink(double box_y, int from) {
        int left = -1, right = -1;
        for (int x = from; x < button_bx + button_bw - button_bh; ++x)
            for (int y = int(box_y) + 4; y < box_y + button_bh - 4; ++y)
                if (colour_at(x, y) != c_background) {
                    if (left < 0) left = x;
                    right = x;
                    break;
                }
        return {left, right};
    }
};

}  // namespace

TEST_F(DropdownButton, OpensUpwardExactlyWhenFewerThanFourRowsFitBelowAndReturnsTrueOnce) {
    // The window is 400 high: with 28-pixel rows, a box at 260 leaves 112 pixels below it.
    const struct {
        double box_y;
        int flip;
    } cases[] = {{260, 0}, {261, 1}, {40, 0}, {370, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box_y);
        close_menu();
        EXPECT_EQ(click(c.box_y), (std::vector<bool>{false, true, false}));
        EXPECT_EQ(record.menu_name, "elementeditorwindaxis");
        EXPECT_EQ(record.menu_flip, c.flip);
        EXPECT_EQ(record.menu_x, button_bx);
        EXPECT_EQ(record.menu_y, c.box_y);
        EXPECT_EQ(record.menu_value, Value(1));
        EXPECT_EQ(record.menu_script, stand_in);
        EXPECT_EQ(record.window_busy, "menu");
    }
    // Near the bottom edge the rows stand above the box.
    for (int i = 0; i < 13; ++i) frame([&] {
            draw(370);
            menu_draw();
        });
    const std::vector<std::string> lines = traced([&] {
        draw(370);
        menu_draw();
    });
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "elementeditorwindaxis\t50\t370\t300\t28");
    EXPECT_EQ(lines[3], "elementeditorwindaxisy\t50\t342\t300\t28");
}

TEST_F(DropdownButton, ShowsTheRowsThatFitIn90PercentOfTheRoomAndCentresTheCurrentOne) {
    record.window_height = 700;
    click(400);
    EXPECT_EQ(record.menu_show_amount, 8);  // floor((700 - 428) x 0.9 / 28)
    // With 30 rows, the current value's row is in the middle of the ten shown from the start.
    close_menu();
    record.window_height = 400;
    std::vector<int> textures;
    for (int i = 0; i < 29; ++i) textures.insert(textures.begin(), instance_create(obj_texture));
    mouse_at(button_bx + 100, 40 + 14);
    mouse_down();
    frame([&] { draw_button_menu("elementeditortexture", 0, button_bx, 20, button_bw, button_bh, textures[19], "", stand_in); });
    mouse_up();
    frame([&] { draw_button_menu("elementeditortexture", 0, button_bx, 20, button_bw, button_bh, textures[19], "", stand_in); });
    EXPECT_EQ(record.menu_show_amount, 10);
    EXPECT_EQ(rec<Scrollbar>(record.menu_scroll)->value, 15 * 28);
}

TEST_F(DropdownButton, TheTextIsOneLineCutToItsRoomWhichAnImageShiftsAndNarrows) {
    // A clear image, so that only the text inks the box left of the arrow.
    const int clear = surface_create(16, 16);
    ASSERT_TRUE(surface_set_target(clear));
    draw_clear_alpha(c_black, 0);
    surface_reset_target();
    const int texture = texture_surface(clear);
    surface_free(clear);
    text = "Stone\nwall, far too long to be shown whole in the box";
    std::string line = text;
    line[5] = ' ';
    const double side = button_bh - 4;
    for (const bool with_image : {false, true}) {
        SCOPED_TRACE(with_image);
        image = with_image ? texture : noone;
        frame([&] { draw(100); });
        const double room = button_bw - button_bh - 8 - (with_image ? side - 4 : 0);
        const std::string cut = string_limit_font(line, room, record.font_label);
        EXPECT_LT(cut.size(), line.size());
        const double start = button_bx + 8 + (with_image ? side : 0);
        const auto [left, right] = text_ink(100, int(button_bx) + 2);
        EXPECT_NEAR(left, start, 2);
        EXPECT_NEAR(right, start + string_width_font(cut, record.font_value), 3);
    }
    texture_free(texture);
}

TEST_F(DropdownButton, ADisabledButtonNeverOpens) {
    disabled = true;
    EXPECT_EQ(click(100), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(record.menu_name, "");
    EXPECT_EQ(record.window_busy, "");
    EXPECT_NE(record.mouse_cursor, cr_handpoint);
}

TEST_F(DropdownButton, TheOpenMenuFollowsTheButtonWhileItIsInView) {
    click(100);
    frame([&] { draw(80); });
    EXPECT_EQ(record.menu_y, 80);
    // Scrolled out of the area: the button is skipped, and the menu stays where it was.
    record.content_y = 200;
    EXPECT_TRUE(traced([&] { draw(191); }).empty());
    EXPECT_EQ(record.menu_y, 80);
    // The area is tested on the caption's top and the box's height.
    frame([&] { draw(193); });
    EXPECT_EQ(record.menu_y, 193);
}
