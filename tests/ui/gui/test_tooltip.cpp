#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "bridge/frame_clock.h"
#include "bridge/texts.h"
#include "interface/themes.h"
#include "render/widget_drawing.h"
#include "runtime/fonts.h"
#include "settings/theme_colors.h"
#include "support/control_fixture.h"
#include "support/reference_pictures.h"
#include "ui/panels/tooltip.h"

namespace {

struct Tooltip : ControlTest {
    void SetUp() override {
        ControlTest::SetUp();
        record.window_width = width;
        record.window_height = height;
        record.setting_tip_show = true;
    }
    // A control box asking for its tooltip in a frame, with the mouse over it.
    void ask(const std::string& text, double x, double y, double w, double h, bool hover_test = true) {
        mouse_at(x + w / 2, y + h / 2);
        frame([&] {
            tip_set(text, x, y, w, h, hover_test);
            tip_draw();
        });
    }
    double text_width(const std::string& text) {
        draw_set_font(record.font_caption);
        return string_width(text);
    }
    // The darkest channel sum among the pixels of the rows, from x0 on.
    int darkest(int y0, int y1, int x0 = 0) {
        int least = 3 * 255;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < width; ++x) {
                const int c = colour_at(x, y);
                least = std::min(least, (c & 255) + ((c >> 8) & 255) + ((c >> 16) & 255));
            }
        return least;
    }
};

constexpr const char* long_text =
    "A tooltip that wraps onto a second line at 200 px";

}  // namespace

// Below and centred on the control, 14 pixels from it; moved at the edges; above it near the
// bottom; right of it when forced.
TEST_F(Tooltip, SizeAndPlace) {
    const double w1 = std::floor(text_width("Save") + 16);
    struct Case {
        const char* name;
        double x, y, w, h;
        bool right;
        double tip_x, tip_y, arrow_y, yscale;
    };
    const Case cases[] = {
        {"middle", 180, 100, 40, 20, false, 200 - std::ceil(w1 / 2), 134, 134, 1},
        {"left edge", 0, 100, 20, 20, false, std::floor(10 - std::ceil(w1 / 2) + w1 / 2 - 8), 134, 134, 1},
        {"right edge", 380, 100, 20, 20, false, std::floor(390 - std::ceil(w1 / 2) - (w1 / 2 - 8)), 134, 134, 1},
        {"bottom", 180, 270, 40, 20, false, 200 - std::ceil(w1 / 2), 270 - 14 - 24, 256, -1},
        {"forced right", 380, 290, 20, 20, true, 414, 288, 300, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.tip_force_right = c.right;
        ask("Save", c.x, c.y, c.w, c.h);
        EXPECT_EQ(record.tip_h, 24);
        EXPECT_EQ(record.tip_w, w1);
        EXPECT_EQ(record.tip_x, c.tip_x);
        EXPECT_EQ(record.tip_y, c.tip_y);
        EXPECT_EQ(record.tip_arrow_y, c.arrow_y);
        EXPECT_EQ(record.tip_arrow_yscale, c.yscale);
        EXPECT_EQ(record.tip_right, c.right);
    }
    record.tip_force_right = false;
    ask(long_text, 180, 100, 40, 20);
    EXPECT_EQ(record.tip_text_array.size(), 2u);
    EXPECT_EQ(record.tip_h, 39);
}

TEST_F(Tooltip, LaidOutOncePerControl) {
    ask("Save", 180, 100, 40, 20);
    record.tip_w = 1;  // a mark a new layout would overwrite
    ask("Save", 180, 100, 40, 20);
    EXPECT_EQ(record.tip_w, 1);
    ask("Open", 180, 100, 40, 20);
    EXPECT_GT(record.tip_w, 1);

    // Faded out, it forgets its control and lays it out again.
    for (int f = 0; f < 10; ++f) frame([] { tip_draw(); });
    EXPECT_EQ(record.tip_alpha, 0);
    EXPECT_EQ(record.tip_box_x, -4);
    record.tip_w = 1;
    ask("Open", 180, 100, 40, 20);
    EXPECT_GT(record.tip_w, 1);
}

TEST_F(Tooltip, RequestsThatDoNotCount) {
    // An empty text changes nothing, not even the wrap flag.
    record.tip_wrap = false;
    ask("", 180, 100, 40, 20);
    EXPECT_FALSE(record.tip_wrap);
    EXPECT_EQ(record.tip_alpha, 0);
    // The mouse elsewhere: only a request without the hover test counts.
    mouse_at(10, 10);
    frame([] { tip_set("Save", 180, 100, 40, 20); });
    EXPECT_FALSE(record.tip_show);
    EXPECT_TRUE(record.tip_wrap);
    frame([] { tip_set("Save", 180, 100, 40, 20, false); });
    EXPECT_TRUE(record.tip_show);
    // Off in the settings: a visible tooltip fades out.
    frame([] { tip_draw(); });
    ask("Save", 180, 100, 40, 20);
    const double shown = record.tip_alpha;
    record.setting_tip_show = false;
    ask("Save", 180, 100, 40, 20);
    EXPECT_LT(record.tip_alpha, shown);
}

TEST_F(Tooltip, FadesInTenFramesOfSixty) {
    for (auto [d, frames] : {std::pair{1.0, 10}, {2.0, 5}}) {
        delta = d;
        record.tip_alpha = 0;
        for (int f = 1; f <= frames; ++f) {
            ask("Save", 180, 100, 40, 20);
            if (f < frames) {
                EXPECT_LT(record.tip_alpha, 1 - 1e-5) << "frame " << f;
            }
        }
        EXPECT_NEAR(record.tip_alpha, 1, 1e-9);
        for (int f = 1; f <= frames; ++f) frame([] { tip_draw(); });
        EXPECT_EQ(record.tip_alpha, 0);
    }
}

// A name in a tooltip (a cut element name shown in full) keeps its "#": the box was sized for
// one line, and the text stays in it.
TEST_F(Tooltip, AHashInTheTextStaysOnItsLineInTheBox) {
    for (int f = 0; f < 10; ++f) ask("Arm #2 left", 180, 100, 40, 20);
    ASSERT_EQ(record.tip_text_array.size(), 1u);
    const int y = int(record.tip_y), x = int(record.tip_x);
    EXPECT_LT(darkest(y, y + int(record.tip_h), x), 300);
    EXPECT_GT(darkest(y - 12, y - 1, x), 600);  // above the box, no text
}

TEST_F(Tooltip, AShortcutLineLastLeftAndDimmer) {
    // As a tool bar button asks: the shortcut set around its request, every frame.
    mouse_at(200, 110);
    for (int f = 0; f < 10; ++f)
        frame([] {
            tip_set_shortcut(83, true);
            tip_set("Save", 180, 100, 40, 20);
            tip_set_shortcut(-1, false);
            tip_draw();
        });
    const std::string line = text_get("tooltipshortcut", text_control_name(83, true));
    EXPECT_EQ(record.tip_text, "Save\n" + line);
    ASSERT_EQ(record.tip_text_array.size(), 2u);
    EXPECT_EQ(record.tip_text_array[0], line);
    EXPECT_TRUE(record.tip_shortcut_draw);
    EXPECT_EQ(record.tip_h, 39);
    // Both lines start 8 pixels in; the last one is drawn lighter.
    const int x = int(record.tip_x), y = int(record.tip_y);
    EXPECT_EQ(darkest(y + 2, y + 37, x + 1), darkest(y + 2, y + 37, x + 8));
    EXPECT_GT(darkest(y + 20, y + 36, x + 1), darkest(y + 4, y + 19, x + 1));
    EXPECT_TRUE(picture_matches("tooltip_shortcut", x - 8, y - 16, int(record.tip_w) + 16, 39 + 24));

    // The same button naming another shortcut shows that one.
    frame([] {
        tip_set_shortcut(79, true);
        tip_set("Save", 180, 100, 40, 20);
        tip_set_shortcut(-1, false);
        tip_draw();
    });
    EXPECT_EQ(record.tip_text, "Save\n" + text_get("tooltipshortcut", text_control_name(79, true)));
}

TEST_F(Tooltip, PlacesAndThemesMatchTheirPicture) {
    draw_set_font(record.font_caption);
    PictureSheet sheet(3);  // a row per theme
    for (int theme : {theme_light, theme_dark}) {
        record.setting_theme = theme;
        interface_update();
        struct Place {
            const char* name;
            double x, y;
            bool right;
            int crop[4];  // the control and its tooltip
        } places[] = {{"below", 180, 60, false, {84, 54, 236, 86}},
                      {"above", 180, 270, false, {150, 220, 100, 74}},
                      {"right", 40, 140, true, {34, 130, 120, 36}}};
        for (const Place& p : places) {
            record.tip_force_right = p.right;
            for (int f = 0; f < 10; ++f) {
                mouse_at(p.x + 20, p.y + 10);
                frame([&] {
                    draw_box(p.x, p.y, 40, 20, false, c_accent, 1);
                    tip_set(p.name == std::string("below") ? long_text : "Tooltip", p.x, p.y, 40, 20);
                    tip_draw();
                });
            }
            sheet.add(image_crop(pixels(), p.crop[0], p.crop[1], p.crop[2], p.crop[3]));
        }
        record.tip_force_right = false;
    }
    EXPECT_TRUE(matches_reference(sheet.image(), "tooltips"));
}
