// Sheets of the drawing primitives, the generated images and the icons, compared with their
// reference pictures (which are also the sheets for a person to look at).
#include <gtest/gtest.h>

#include <string>

#include "render/widget_drawing.h"
#include "runtime/data_images.h"
#include "runtime/draw.h"
#include "runtime/fonts.h"
#include "runtime/gpu_state.h"
#include "runtime/sprites.h"
#include "runtime/text_drawing.h"
#include "settings/theme_colors.h"
#include "support/control_fixture.h"
#include "ui/widgets/interface_images.h"
#include "view/icons.h"

namespace {

// The size is set in the constructor, which GoogleTest runs before SetUp. The sheets below are
// laid out in fixed coordinates for 960 x 720, so a smaller size would cut them off.
struct Pictures : ControlTest {
    Pictures() {
        width = 960;
        height = 720;
    }
    // Font, colour and alpha are drawing state that outlasts the call. Only alpha is put back, to
    // 1; a caller that relies on the current font or colour must set it again after a label.
    void label(double x, double y, const std::string& text) {
        draw_set_font(record.font_caption);
        draw_set_colour(c_text_secondary);
        draw_set_alpha(a_text_secondary);
        draw_text(x, y, text);
        draw_set_alpha(1);
    }
};

}  // namespace

TEST_F(Pictures, PrimitivesMatchTheirPicture) {
    frame([&] {
        label(20, 10, "draw_box filled / outline");
        draw_box(20, 30, 80, 40, false, c_accent, 1);
        draw_box(120, 30, 80, 40, true, c_text_main, 1);
        label(240, 10, "draw_box_bevel plain / strong");
        draw_box(240, 30, 80, 40, false, c_accent, 1);
        draw_box_bevel(240, 30, 80, 40, 1);
        draw_box(340, 30, 40, 24, false, c_accent, 1);
        draw_box_bevel(340, 30, 40, 24, 1, true);
        label(480, 10, "draw_box_hover 1 / 0.5");
        draw_box(480, 30, 80, 40, false, c_overlay, a_overlay);
        draw_box_hover(480, 30, 80, 40, 1);
        draw_box(600, 30, 80, 40, false, c_overlay, a_overlay);
        draw_box_hover(600, 30, 80, 40, 0.5);
        label(720, 10, "draw_outline 1 / 3 inside");
        draw_outline(720, 30, 80, 40, 1, c_border, a_border);
        draw_outline(820, 30, 80, 40, 3, c_accent, 1, true);

        label(20, 100, "draw_circle_ext filled / outline");
        draw_circle_ext(60, 150, 28, false, c_accent, 1);
        draw_circle_ext(150, 150, 28, true, c_text_main, 1);
        label(240, 100, "draw_line_ext, draw_divide");
        draw_line_ext(240, 120, 400, 120, c_text_main, 1);
        draw_line_ext(240, 130, 400, 180, c_error, 1);
        draw_line_ext(240, 180, 300, 130, c_accent, 0.5);
        draw_divide(240, 190, 160);
        label(480, 100, "draw_gradient");
        draw_gradient(480, 120, 200, 60, c_accent, 1, 0.5, 0, 0.5);
        draw_gradient(700, 120, 200, 8, c_black, 0.1, 0.1, 0, 0);

        label(20, 220, "draw_image: plain, scaled, tinted, turned, mirrored at 0.5");
        // Backs the two icons drawn without a colour argument. The doubled one is 48 pixels wide
        // around 90, from 66 to 114, within the box's 20 to 130.
        draw_box(20, 236, 110, 48, false, c_text_main, 1);
        draw_image(image_icons, icon_settings, 40, 260);
        draw_image(image_icons, icon_settings, 90, 260, 2, 2);
        draw_image(image_icons, icon_settings, 150, 260, 1, 1, c_accent, 1);
        draw_image(image_icons, icon_arrow, 200, 260, 1, 1, c_text_main, 1, 90);
        gpu_set_cullmode(cull_noculling);  // a mirrored image turns round
        draw_image(image_icons, icon_arrow, 240, 260, -1, 1, c_text_main, 0.5);
        // The culling mode stays set until changed, so it is put back before the rest of the sheet
        // is drawn.
        gpu_set_cullmode(cull_counterclockwise);
        label(480, 220, "draw_dropshadow + box");
        // The shadow goes first so that the box lies over it, and the outline last so that the box
        // does not cover it.
        draw_dropshadow(500, 250, 180, 90, c_black, 1);
        draw_box(500, 250, 180, 90, false, c_background, 1);
        draw_outline(500, 250, 180, 90, 1, c_border, a_border);
        label(720, 220, "draw_blank");
        // draw_blank is given no colour, and the label just before left the secondary text colour
        // set.
        draw_set_colour(c_accent);
        draw_blank(840, 250, 60, 60);
    });
    EXPECT_TRUE(picture_matches("widget_primitives", 10, 5, 900, 340));
    // The middle of the first filled box, which spans (20, 30) to (100, 70): an exact check that
    // needs no reference picture.
    EXPECT_EQ(colour_at(60, 50), c_accent);
}

TEST_F(Pictures, GeneratedImagesMatchTheirPicture) {
    struct Shown {
        int image;
        const char* name;
    } shown[] = {{image_arrow_category, "0 category arrow"}, {image_arrow_element, "1 element arrow"},
                 {image_arrow_dropdown, "2 drop-down arrow"},  {image_checkbox, "4 check box"},
                 {image_shadow, "11 shadow"},                  {image_pointer, "20 pointer"},
                 {image_radio, "16 radio mark"},               {image_radio_hover, "17 radio hover"}};
    frame([&] {
        double y = 10;
        for (const Shown& s : shown) {
            const int sprite = data_image(s.image);
            // A failed ASSERT leaves only this lambda: the rest of the sheet stays undrawn, but
            // the test goes on to the comparison and fails there or here.
            ASSERT_GE(sprite, 0) << s.name;
            label(10, y, s.name + std::string(", ") + std::to_string(sprite_get_number(sprite)) + " frames");
            const double w = sprite_get_width(sprite), h = sprite_get_height(sprite);
            const double ox = sprite_get_xoffset(sprite), oy = sprite_get_yoffset(sprite);
            for (int f = 0; f < sprite_get_number(sprite); ++f) {
                // Frames stand side by side at double size with 8 pixels between them: for a width
                // of 24, frame 2 starts at 10 + 2 * 56 = 122.
                const double x = 10 + f * (w * 2 + 8);
                draw_box(x, y + 18, w * 2, h * 2, false, c_background_secondary, 1);
                // Adding the doubled origin puts the image's top left corner on the box's corner,
                // wherever its origin lies. With an origin of 12 and x = 10, it is drawn at 34 and
                // starts at 10.
                draw_image(s.image, f, x + ox * 2, y + 18 + oy * 2, 2, 2, c_text_main, 1);
            }
            // The label takes 18 pixels above the box, which leaves 12 of the 30 as the gap before
            // the next row.
            y += h * 2 + 30;
        }
        // The wheel's dial and pointer, beside the rows of narrower images.
        label(480, 300, "8 wheel dial, 9 wheel pointer, 1 frame each");
        for (int i = 0; i < 2; ++i) {
            const int image = i == 0 ? image_wheel : image_wheel_pointer;
            draw_box(480 + i * 104, 318, 96, 96, false, c_background_secondary, 1);
            // The point is the middle of the 96-pixel box: 480 + 48 = 528 and 318 + 48 = 366.
            draw_image(image, 0, 528 + i * 104, 366, 2, 2, c_text_main, 1);
        }
        // In use: a check box in its three looks, a menu under its pointer with a shadow, a dial
        // with its pointer turned by 30 degrees.
        for (int f = 0; f < 3; ++f) draw_image(image_checkbox, f, 420 + f * 30, 560, 1, 1, c_accent, 1);
        draw_dropshadow(560, 560, 200, 80, c_black, 1);
        draw_box(560, 560, 200, 80, false, c_background, 1);
        // The pointer sits at the middle of the menu's top edge, 560 + 200 / 2 = 660. Its two
        // frames take the menu's own fill and border colours, so that both read as one shape.
        draw_image(image_pointer, 0, 660, 560, 1, 1, c_background, 1);
        draw_image(image_pointer, 1, 660, 560, 1, 1, c_border, a_border);
        draw_outline(560, 560, 200, 80, 1, c_border, a_border);
        draw_image(image_wheel, 0, 820, 600, 1, 1, c_text_secondary, a_text_secondary);
        // Drawn at the same point as the dial, so the turn keeps the pointer's origin on the
        // dial's.
        draw_image(image_wheel_pointer, 0, 820, 600, 1, 1, c_accent, 1, 30);
    });
    EXPECT_TRUE(picture_matches("interface_images", 0, 0, 960, 650));
}

TEST_F(Pictures, IconsMatchTheirPicture) {
    frame([&] {
        int i = 0;
        for (const InterfaceIcon& icon : interface_icons()) {
            // Six icons a row, by integer division: icon 7 goes to (168, 72). Eleven rows, or 66
            // icons, fit the height of 720, the last box ending at 10 + 10 * 62 + 48 = 678; more
            // would need a taller sheet.
            const double x = 10 + (i % 6) * 158, y = 10 + (i / 6) * 62;
            draw_box(x, y, 48, 48, false, c_background_secondary, 1);
            draw_image(image_icons, icon.id, x + 24, y + 24, 1, 1, c_text_main, 1);
            draw_image(image_icons, icon.id, x + 24 + 58, y + 24, 1, 1, c_accent, 1);
            label(x + 104, y + 4, std::to_string(icon.id));
            // Drops the five characters of "icon_", the prefix that the table test demands; substr
            // would throw on a name shorter than that.
            label(x + 52, y + 34, std::string(icon.name.substr(5)));
            ++i;
        }
    });
    EXPECT_TRUE(picture_matches("interface_icons"));
}
