// The about popup: the version line centred whatever its texts' lengths, the supporters in the
// second and third columns, the close button, and a picture.
#include <gtest/gtest.h>

#include <string>

#include "bridge/texts.h"
#include "interface/startup_images.h"
#include "interface/tabs/about_credits.h"
#include "interface/tabs/popup_about.h"
#include "runtime/containers.h"
#include "runtime/gpu_state.h"
#include "settings/theme_colors.h"
#include "ui/gui/widget_test.h"
#include "ui/panels/popup.h"

namespace {

// Draws the popup's body straight onto the test surface and judges it by its pixels, its traced
// controls and a stored picture. SetUp makes an empty supporters list, each test fills it, and the
// body then runs at a fixed place, so positions are checked as offsets from X and Y. The list has
// to be filled before a draw, since the columns come from what it holds at that moment.
struct About : WidgetTest {
    static constexpr int X = 29, Y = 20, W = 542, H = 480;
    About() {
        width = 600;
        height = 520;
    }
    void SetUp() override {
        WidgetTest::SetUp();
        startup_images_startup();
        beta_testers_list = ds_list_create();
    }
    void TearDown() override {
        ds_list_destroy(beta_testers_list);
        // The id is reset too, so that nothing running later takes the old one for a live list.
        beta_testers_list = -1;
        WidgetTest::TearDown();
    }
    // n names alike, so every row's ink ends at the same height.
    void supporters(int n) {
        ds_list_clear(beta_testers_list);
        for (int i = 0; i < n; ++i) ds_list_add(beta_testers_list, "Jonas Weller");
    }
    void draw() {
        frame([] {
            app->dx = X, app->dy = Y, app->dw = W, app->dh = H;
            script_execute(script_popup_about_draw);
        });
    }
    // The ink of a band of rows between two columns: pixels away from the colour at its left end.
    struct Ink {
        int left = -1, right = -1, bottom = -1;
    };
    // The ground is the single pixel at (from_x, top), so a band has to start on bare background.
    // The bottom and to_x bounds are left out of the scan, while the right and bottom returned are
    // the last inked column and row. All three fields stay -1 when no pixel differs.
    Ink ink(int top, int bottom, int from_x, int to_x) {
        const int ground = colour_at(from_x, top);
        Ink out;
        for (int y = top; y < bottom; ++y)
            for (int x = from_x; x < to_x; ++x)
                if (!colour_near(colour_at(x, y), ground, 24)) {
                    if (out.left < 0 || x < out.left) out.left = x;
                    out.right = std::max(out.right, x);
                    out.bottom = std::max(out.bottom, y);
                }
        return out;
    }
};

}  // namespace

TEST_F(About, TheVersionAndTheDateAreCentredAsOneLineWhateverTheirLengths) {
    supporters(15);
    // Kept as a copy, because the loop overwrites the entry in the shared language map.
    const std::string kept = text_get("aboutversion");
    for (const char* text : {"Kelvora %1", "Kelvora block model editor, version %1"}) {
        ds_map_replace(language_map, "aboutversion", text);
        draw();
        const Ink line = ink(Y + 91, Y + 99, X + 2, X + W - 2);
        ASSERT_GE(line.left, 0) << text;
        // right is itself inked, so the line ends at right + 1: ink from 290 to 309 has its middle
        // at 300, which is X + W / 2 = 29 + 271.
        EXPECT_NEAR((line.left + line.right + 1) / 2.0, X + W / 2.0, 2.5) << text;
    }
    ds_map_replace(language_map, "aboutversion", kept);
}

TEST_F(About, FifteenSupportersEndBothColumnsAtTheSameRowAndSevenLeaveTheThirdEmpty) {
    supporters(15);
    draw();
    const Ink second = ink(Y + 220, Y + 380, X + 218, X + 372), third = ink(Y + 200, Y + 380, X + 372, X + W - 4);
    EXPECT_NEAR(second.bottom, Y + 345, 3);
    EXPECT_NEAR(third.bottom, Y + 345, 3);
    EXPECT_EQ(second.bottom, third.bottom);

    supporters(7);
    draw();
    EXPECT_EQ(ink(Y + 200, Y + 380, X + 372, X + W - 4).left, -1);
    // Seven names reach the same last row here as fifteen do, so the other eight of fifteen belong
    // to the third column.
    EXPECT_NEAR(ink(Y + 220, Y + 380, X + 218, X + 372).bottom, Y + 345, 3);
}

TEST_F(About, TheCloseButtonClosesThePopup) {
    for (const char* name : about_supporters) ds_list_add(beta_testers_list, name);
    draw();
    EXPECT_TRUE(picture_matches("popup_about", 24, 16, 556, 490));
    const int about = new_popup("about", script_popup_about_draw, W, H, false);
    popup_show(about);
    // Cleared so that the "hide" expected at the end can only come from the click.
    app->popup_ani_type.clear();
    // A find result of 0 means the trace begins with this text, so the close button has to be the
    // first control traced, 28 pixels square at (531, 28).
    EXPECT_EQ(traced([&] {
                  app->dx = X, app->dy = Y, app->dw = W, app->dh = H;
                  script_execute(script_popup_about_draw);
              }).find("aboutclose\t" + std::to_string(X + W - 40) + "\t" + std::to_string(Y + 8) + "\t28\t28"),
              0u);
    EXPECT_FALSE(gpu_get_tex_filter());
    // The middle of that button: 531 + 14 = 545 across and 28 + 14 = 42 down.
    click(X + W - 26, Y + 22, [&] {
        app->dx = X, app->dy = Y, app->dw = W, app->dh = H;
        script_execute(script_popup_about_draw);
        return false;
    });
    EXPECT_EQ(app->popup_ani_type, "hide");
}
