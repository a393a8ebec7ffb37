// The value widgets side by side in one picture, for judging by eye.
#include <gtest/gtest.h>

#include <string>

#include "model/textures.h"
#include "render/widget_drawing.h"
#include "runtime/text_drawing.h"
#include "settings/theme_colors.h"
#include "ui/gui/widget_test.h"
#include "ui/textbox/textbox.h"
#include "render/shader_registry.h"
#include "runtime/draw.h"
#include "runtime/surfaces.h"
#include "ui/widgets/button_color.h"
#include "ui/lists/dropdown_button.h"
#include "ui/textbox/inputbox.h"
#include "ui/widgets/label.h"
#include "ui/textbox/wheel.h"

namespace {

// GoogleTest constructs the fixture before it calls SetUp, so the larger size is already set when
// the base class's SetUp runs.
struct ValueWidgets : WidgetTest {
    ValueWidgets() {
        width = 640;
        height = 400;
    }
};

}  // namespace

TEST_F(ValueWidgets, Picture) {
    Textbox* boxes[5];
    // Taking each pointer by reference fills the array itself. Boxes 0 and 4 keep their empty
    // text, so their placeholders can show.
    for (Textbox*& box : boxes) {
        box = rec<Textbox>(new_textbox(true, 0, ""));
        ASSERT_NE(box, nullptr);
    }
    boxes[1]->text = "Focused";
    boxes[2]->text = "Name taken";
    boxes[3]->text = "Disabled, with a text too long for its box";
    Textbox* wheel_box = rec<Textbox>(new_textbox_decimals());
    ASSERT_NE(wheel_box, nullptr);
    // Focus is held as the box's id in text form, so only box 1 is drawn focused.
    record.window_focus = std::to_string(boxes[1]->id);
    ASSERT_TRUE(shader_startup());
    // A texture to preview: a brick pattern.
    const int bricks = surface_create(16, 16);
    ASSERT_TRUE(surface_set_target(bricks));
    draw_clear_alpha(6979787, 1);
    // Each brick fills 7 by 3 of an 8 by 4 cell, leaving a one-pixel joint. Odd rows shift by 4,
    // so column -1 starts at x = -4 and its visible part covers the left edge.
    for (int row = 0; row < 4; ++row)
        for (int col = -1; col < 3; ++col)
            draw_box(col * 8 + (row % 2) * 4, row * 4, 7, 3, false, 3558280, 1);
    surface_reset_target();
    // The texture has to be made while the surface still exists; after that the surface can go.
    const int texture = texture_surface(bricks);
    surface_free(bricks);
    record.window_height = height;
    const auto draw = [&] {
        const auto caption = [](double x, double y, const char* text) {
            draw_label(text, x, y, fa_left, fa_top, c_text_secondary, a_text_secondary);
        };
        caption(20, 10, "idle, with placeholder");
        draw_inputbox("a", 20, 30, 200, 28, "Placeholder", *boxes[0], noone);
        caption(20, 70, "focused");
        draw_inputbox("b", 20, 90, 200, 28, "", *boxes[1], noone);
        caption(20, 130, "error");
        draw_inputbox("c", 20, 150, 200, 28, "", *boxes[2], noone, false, true);
        caption(20, 190, "disabled");
        draw_inputbox("d", 20, 210, 200, 28, "", *boxes[3], noone, true);
        caption(20, 250, "placeholder cut");
        draw_inputbox("e", 20, 270, 200, 28, "A placeholder far too long for the box", *boxes[4], noone);

        // Both wheels can share one text box because the focus stays with box 1. The second is
        // wrapped, so its -90 reads as 270.
        draw_wheel("elementeditorrotationx", 320, 60, c_accent, 30, -100000000, 100000000, 0, 1, false, *wheel_box,
                   noone);
        draw_wheel("elementeditorrotationy", 420, 60, c_text_main, -90, -100000000, 100000000, 0, 1, true,
                   *wheel_box, noone);

        draw_button_menu("elementeditortexture", 0, 280, 240, 300, 28, 0, "bricks.png", noone, false, texture);
        draw_button_menu("elementeditorwindaxis", 0, 280, 300, 140, 28, 0, "Vertical (Y) and a long\nline", noone);
        draw_button_menu("elementeditorbendpart", 0, 440, 300, 140, 28, 0, "Right", noone, true);
        // The left pair passes equal colour numbers and the right pair differing ones, so the
        // picture holds both cases.
        draw_button_color("elementeditorblendcolor", 280, 150, 16777215, 16777215, noone);
        draw_button_color("elementeditormixcolor", 280, 190, 0, 0, noone);
        draw_button_color("elementeditorblendcolor", 460, 150, 2263842, 16777215, script);
        draw_button_color("elementeditormixcolor", 460, 190, 14423100, 0, script_b);
    };
    // The top right swatch is under the mouse.
    mouse_at(470, 160);
    settle(draw);
    // The crop spans x 10 to 600 and y 0 to 360. The lowest, rightmost button ends at 580 and 328,
    // so a widget added beyond the crop would go unchecked.
    EXPECT_TRUE(picture_matches("value_widgets", 10, 0, 590, 360));
    // Every drawn frame uses the texture, so it is freed last. EXPECT_TRUE lets the test go on, so
    // this runs after a mismatch too.
    texture_free(texture);
}
