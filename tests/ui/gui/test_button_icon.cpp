// The icon button: its hit box, clicks, disabled and culled states, and its looks.
#include <gtest/gtest.h>

#include "render/widget_drawing.h"
#include "runtime/draw.h"
#include "runtime/sprites.h"
#include "runtime/data_images.h"
#include "settings/theme_colors.h"
#include "support/reference_pictures.h"
#include "ui/gui/widget_test.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/micro_animation.h"
#include "view/icons.h"

namespace {

// Adds nothing to WidgetTest and only gives the tests their suite. Most of them draw at (40, 40),
// so (54, 54) is the middle of a 28-pixel button.
struct ButtonIcon : WidgetTest {};

}  // namespace

// At 28 pixels the outer 2 pixels do not react: the live square runs from 42 to 66, so a release
// at x 41 or y 66.5 misses. At 24 and 20 pixels the very corner fires. The far edge is exclusive,
// as a 24-pixel button takes 63.5 but not 64.
TEST_F(ButtonIcon, ReactsInsideItsHitBox) {
    struct Case {
        const char* what;
        double size, px, py;  // the button at (40, 40), released at the point
        bool fires;
    } cases[] = {
        {"28 px, middle", 28, 54, 54, true},
        {"28 px, 2-px border at the left", 28, 41, 54, false},
        {"28 px, 2-px border at the bottom", 28, 54, 66.5, false},
        {"28 px, just inside the border", 28, 42, 42, true},
        {"24 px, its corner", 24, 40, 40, true},
        {"24 px, its far corner", 24, 63.5, 63.5, true},
        {"24 px, outside", 24, 64, 50, false},
        {"20 px, its corner", 20, 40, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runs.clear();
        const bool fired = click_from_elsewhere(c.px, c.py, [&] {
            return draw_button_icon("hitbox", 40, 40, c.size, c.size, true, icon_undo, script);
        });
        EXPECT_EQ(fired, c.fires);
        // The script has to run exactly when the button reports a click. ASSERT ends the test on a
        // mismatch, so runs[0] is read only when there is an entry. The button is drawn active, so
        // the script is handed the opposite value.
        ASSERT_EQ(runs.size(), c.fires ? 1u : 0u);
        if (c.fires) {
            EXPECT_EQ(runs[0], std::vector<Value>{Value(false)});  // not active
        }
    }
}

TEST_F(ButtonIcon, ABusyInterfaceADisabledButtonAndAReleaseElsewhereDoNotFire) {
    const auto draw = [&] { return draw_button_icon("b", 40, 40, 28, 28, false, icon_undo, script); };
    record.window_busy = "scrollbar";
    EXPECT_FALSE(click(54, 54, draw));
    // Cleared again, or the clicks below would be refused for this reason instead of their own.
    record.window_busy.clear();
    EXPECT_FALSE(click(54, 54, 200, 200, draw));  // pressed on it, released away
    EXPECT_FALSE(click(54, 54, [&] { return draw_button_icon("b", 40, 40, 28, 28, false, icon_undo, script, true); }));
    // Covers the three refused clicks together: a false result alone would not show that the
    // script stayed unrun.
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(click(54, 54, draw));
    EXPECT_EQ(runs.size(), 1u);
    // Without a script the caller acts on the result alone.
    EXPECT_TRUE(click(54, 54, [&] { return draw_button_icon("b", 40, 40, 28, 28, false, icon_undo); }));
    EXPECT_EQ(runs.size(), 1u);
}

// The content area spans 100 to 200 both ways and the button is 28 wide. At 71 it ends at 99 and
// is culled; at 72 it ends at 100 and is drawn. On the far side 200 still counts and 201 does not,
// so touching an edge is enough to be in view.
TEST_F(ButtonIcon, ACulledButtonDrawsNothingAndMakesNoAnimation) {
    record.content_x = 100;
    record.content_y = 100;
    record.content_width = 100;
    record.content_height = 100;
    struct Case {
        double x, y;
        bool drawn;
    } cases[] = {{71, 150, false}, {72, 150, true}, {201, 150, false}, {200, 150, true},
                 {150, 71, false}, {150, 72, true}, {150, 201, false}, {150, 200, true}};
    int n = 0;
    for (const Case& c : cases) {
        // A new name for each case, so an animation found under it can only come from this case's
        // draw.
        const std::string name = "culled" + std::to_string(n++);
        mouse_at(c.x + 14, c.y + 14);
        mouse_down();
        // The press gets a frame of its own and the release is left for the traced draw. A culled
        // button is thus offered a full click, and its false result means something.
        frame([&] {});
        mouse_up();
        bool fired = false;
        const std::string trace = traced([&] { fired = draw_button_icon(name, c.x, c.y, 28, 28, false, icon_undo); });
        EXPECT_EQ(microani_find(name + "-4") != nullptr, c.drawn) << c.x << ", " << c.y;
        EXPECT_EQ(trace.empty(), !c.drawn);
        if (!c.drawn) {
            EXPECT_FALSE(fired);
        }
    }
}

TEST_F(ButtonIcon, LooksAtRestHoveredHeldActiveAndDisabled) {
    const auto draw = [&](bool active, bool disabled) {
        // Captures by copy because the returned lambda outlives the two parameters; references to
        // them would dangle.
        return [=] { draw_button_icon("look", 40, 40, 28, 28, active, icon_undo, noone, disabled); };
    };
    // At rest: no fill, no frame.
    settle(draw(false, false));
    // (42, 42) lies in the box but clear of the icon, so it shows the fill. (39, 39) lies one
    // pixel outside the corner, where the hover frame goes.
    EXPECT_EQ(colour_at(42, 42), c_background);
    EXPECT_EQ(colour_at(39, 39), c_background);
    // Hovered: the hover frame just outside the box.
    mouse_at(54, 54);
    settle(draw(false, false));
    EXPECT_NE(colour_at(39, 39), c_background);
    EXPECT_EQ(colour_at(42, 42), c_background);
    // Held: the accent overlay fill.
    mouse_down();
    settle(draw(false, false));
    EXPECT_EQ(colour_at(42, 42), merge_color(c_background, c_accent_overlay, a_accent_overlay));
    mouse_up();
    // Lets the release pass in a frame of its own before the next look is set up.
    frame(draw(false, false));
    // Active, away from the mouse: the overlay fill, the icon in the accent.
    mouse_at(300, 200);
    settle(draw(true, false));
    EXPECT_EQ(colour_at(42, 42), merge_color(c_background, c_overlay, a_overlay));
    // Disabled: everything at half the draw alpha, as if drawn at 0.5.
    settle(draw(true, true));
    const Image disabled = pixels();
    // Another name, so this button has its own animation instead of the disabled one's. The alpha
    // goes back to 1 inside the frame to keep the halving to this one draw.
    settle([&] {
        draw_set_alpha(0.5);
        draw_button_icon("look2", 40, 40, 28, 28, true, icon_undo);
        draw_set_alpha(1);
    });
    EXPECT_EQ(disabled.pixels, pixels().pixels);
}

// One frame under an unused name, not settle: the animation has to start at the active value, not
// run up to it from rest.
TEST_F(ButtonIcon, AnActiveButtonShowsItsLookAtOnce) {
    frame([&] { draw_button_icon("first", 40, 40, 28, 28, true, icon_undo); });
    EXPECT_EQ(colour_at(42, 42), merge_color(c_background, c_overlay, a_overlay));
}

TEST_F(ButtonIcon, AnotherImageRunsThroughItsFramesWithTheValue) {
    // The category arrow: frame 0 closed, the last frame open. Compare with the frames drawn alone.
    const int frames = sprite_get_number(data_image(image_arrow_category));
    ASSERT_GT(frames, 1);
    const auto alone = [&](int frame_index) {
        // A 24-pixel button at (40, 40) has its middle at 52, where the image is placed.
        frame([&] { draw_image(image_arrow_category, frame_index, 52, 52, 1, 1, c_text_secondary, a_text_secondary); });
        return pixels().pixels;
    };
    const auto first = alone(0), last = alone(frames - 1);
    // If both frames looked alike, the comparisons below would pass whichever one the button drew.
    ASSERT_NE(first, last);
    frame([&] { draw_button_icon("arrow", 40, 40, 24, 24, false, noone, noone, false, "", image_arrow_category); });
    EXPECT_EQ(pixels().pixels, first);
    settle([&] { draw_button_icon("arrow", 40, 40, 24, 24, true, noone, noone, false, "", image_arrow_category); });
    EXPECT_NE(colour_at(42, 42), c_background);  // the active fill behind it
    // A fresh name again, so the last frame must appear on the very first draw.
    frame([&] { draw_button_icon("arrow2", 40, 40, 24, 24, true, noone, noone, false, "", image_arrow_category); });
    const auto active_first_frame = pixels().pixels;
    // The expected picture built by hand, in the button's order: the fill first, the arrow over
    // it.
    frame([&] {
        draw_box(40, 40, 24, 24, false, c_overlay, a_overlay);
        draw_image(image_arrow_category, frames - 1, 52, 52, 1, 1, c_text_secondary, a_text_secondary);
    });
    EXPECT_EQ(active_first_frame, pixels().pixels);
}

// The line holds the name, then x, y, width and height, separated by tabs.
TEST_F(ButtonIcon, WritesItsTraceLineUnderItsName) {
    EXPECT_EQ(traced([&] { draw_button_icon("toolbarundo", 40, 40, 28, 28, false, icon_undo); }),
              "toolbarundo\t40\t40\t28\t28\n");
}

TEST_F(ButtonIcon, LooksMatchTheirPictures) {
    struct Look {
        const char* name;
        bool over, held, active, disabled;
    } looks[] = {{"rest", false, false, false, false}, {"hover", true, false, false, false},
                 {"held", true, true, false, false},   {"active", false, false, true, false},
                 {"disabled", false, false, true, true}};
    PictureSheet sheet(5);  // a row per theme
    for (const bool dark : {false, true}) {
        if (dark) {
            record.setting_theme = theme_dark;
            interface_update_call();
        }
        for (const Look& l : looks) {
            // The mouse is only ever over the left button. The right one starts at x 90, so its
            // picture changes with the active and disabled flags alone.
            mouse_at(l.over ? 54 : 300, 54);
            if (l.held) mouse_down();
            settle([&] {
                draw_button_icon(l.name, 40, 40, 28, 28, l.active, icon_undo, noone, l.disabled);
                draw_button_icon(std::string(l.name) + "s", 90, 42, 24, 24, l.active, icon_pin, noone, l.disabled);
            });
            // The crop runs from 34 to 120 across and 34 to 74 down, leaving 6 pixels around the
            // pair for the frame outside the box.
            sheet.add(image_crop(pixels(), 34, 34, 86, 40));
            if (l.held) {
                mouse_up();
                frame([] {});
            }
        }
    }
    EXPECT_TRUE(matches_reference(sheet.image(), "button_icons"));
}
