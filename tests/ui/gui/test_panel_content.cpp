#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/frame_clock.h"
#include "interface/themes.h"
#include "runtime/control_trace.h"
#include "runtime/files.h"
#include "runtime/scripts.h"
#include "runtime/text_drawing.h"
#include "runtime/value_text.h"
#include "settings/theme_colors.h"
#include "support/control_fixture.h"
#include "support/reference_pictures.h"
#include "support/test_support.h"
#include "ui/widgets/scrollbar.h"
#include "ui/panels/panel_content.h"
#include "ui/panels/panels.h"
#include "ui/panels/tabs.h"
#include "ui/widgets/label.h"

namespace {

// What the header and body scripts saw.
struct ContentSeen {
    std::vector<int> header_category, body_category;
    int bodies = 0;
    double dx = 0, dw = 0, dy_start = 0, dw_start = 0;
    int rows = 0;  // label rows the body lays out
} content_seen;

Value content_header(const ScriptArgs&) {
    content_seen.header_category.push_back(app->context_menu_copy_category);
    content_seen.dx = app->dx;
    content_seen.dw = app->dw;
    content_seen.dy_start = app->dy_start;
    content_seen.dw_start = app->dw_start;
    return {};
}

Value body(const ScriptArgs&) {
    content_seen.body_category.push_back(app->context_menu_copy_category);
    ++content_seen.bodies;
    for (int i = 0; i < content_seen.rows; ++i) {
        tab_control(20);
        draw_label("Row " + std::to_string(i + 1), app->dx, app->dy + 10, fa_left, fa_middle, c_text_main, a_text_main,
                   app->font_label);
        tab_next();
    }
    return {};
}

struct PanelContent : ControlTest {
    int tab = noone;

    void SetUp() override {
        ControlTest::SetUp();
        content_seen = {};
        tab = instance_create(obj_tab);
        rec<Tab>(tab)->scroll = instance_create(obj_scrollbar);
        record.content_tab = tab;
        record.content_direction = 0;
        area(0, 28, 300, 260);
    }
    void TearDown() override {
        control_trace_set_file("");
        ControlTest::TearDown();
    }
    Tab& t() { return *rec<Tab>(tab); }
    Scrollbar& scroll() { return *rec<Scrollbar>(t().scroll); }
    void area(double x, double y, double w, double h) {
        record.content_x = x;
        record.content_y = y;
        record.content_width = w;
        record.content_height = h;
    }
    int category(const std::string& name, int script, bool show) {
        const int c = instance_create(obj_category);
        Category& cat = *rec<Category>(c);
        cat.name = name;
        cat.script = script;
        cat.show = show;
        Tab& a = t();
        if (a.category.size() <= std::size_t(a.category_amount)) a.category.resize(std::size_t(a.category_amount) + 1);
        a.category[std::size_t(a.category_amount++)] = c;
        return c;
    }
    static int script(const char* name, Script fn) { return script_add(name, fn); }
    void run() {
        frame([] { panel_draw_content(); });
    }
    // One frame traced: each control's name and box.
    std::map<std::string, std::vector<double>> traced() {
        const std::string text = trace_controls([&] { frame([] { panel_draw_content(); }); });
        std::map<std::string, std::vector<double>> boxes;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string name;
            std::getline(fields, name, '\t');
            std::vector<double> box(4);
            fields >> box[0] >> box[1] >> box[2] >> box[3];
            boxes[name] = box;
        }
        return boxes;
    }
    // The content length the scrollbar was given, found from the shortest area that needs no bar.
    double content_length() {
        const double saved = record.content_height;
        double length = 0;
        for (double h = 1; h < 2000; ++h) {
            record.content_height = h;
            run();
            if (scroll().needed == 0) {
                length = h;
                break;
            }
        }
        record.content_height = saved;
        return length;
    }
};

}  // namespace

TEST_F(PanelContent, AnEmptyTabMeasuresOnlyItsMargin) {
    EXPECT_EQ(content_length(), 15);
    area(0, 28, 300, 14);
    run();
    EXPECT_EQ(scroll().needed, 1);
}

// Two collapsed categories from y 28: title rows at 42 and 94, texts centred on 55 and 107, the
// divider at 81 and 99 pixels of content.
TEST_F(PanelContent, TitleRowsDividerAndMeasure) {
    category("position", noone, false);
    category("rotation", noone, false);
    const auto boxes = traced();
    ASSERT_TRUE(boxes.count("positionclose"));
    // 4 pixels past the row's right edge at 288.
    EXPECT_EQ(boxes.at("positionclose"), (std::vector<double>{268, 42, 24, 24}));
    EXPECT_EQ(boxes.at("rotationclose"), (std::vector<double>{268, 94, 24, 24}));
    // The divider, across the area.
    EXPECT_NE(colour_at(0, 81), c_background);
    EXPECT_NE(colour_at(296, 81), c_background);
    EXPECT_EQ(colour_at(150, 80), c_background);
    EXPECT_EQ(colour_at(150, 82), c_background);
    // Each title's ink lies around its centre line.
    auto ink = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = 12; x < 120; ++x)
                if (colour_at(x, y) != c_background) return true;
        return false;
    };
    EXPECT_TRUE(ink(50, 60));
    EXPECT_FALSE(ink(28, 45));
    EXPECT_FALSE(ink(65, 80));
    EXPECT_TRUE(ink(102, 112));
    EXPECT_EQ(content_length(), 99);
}

TEST_F(PanelContent, ALongTitleStopsShortOfItsArrow) {
    // No language has this name: its text is the long marker of a missing text.
    category("acategorytitlelongerthanitsrowhasroomfor", noone, false);
    run();
    bool start = false, before_arrow = false;
    for (int y = 48; y < 62; ++y) {
        for (int x = 12; x < 30; ++x) start = start || colour_at(x, y) != c_background;
        for (int x = 268 - 8; x < 268; ++x) before_arrow = before_arrow || colour_at(x, y) != c_background;
    }
    EXPECT_TRUE(start);
    EXPECT_FALSE(before_arrow);
}

TEST_F(PanelContent, HiddenAndEmptyCategoriesAndTheCategoryInTheBody) {
    const int b = script("test_content_body", &body);
    t().header_script = script("test_content_header", &content_header);
    const int off = category("position", b, true);
    rec<Category>(off)->enabled = false;
    const int shown = category("rotation", b, true);
    category("scale", noone, true);  // expanded but without a body: its title row only
    run();
    EXPECT_EQ(content_seen.header_category, std::vector<int>{noone});
    EXPECT_EQ(content_seen.body_category, std::vector<int>{shown});
    EXPECT_EQ(record.context_menu_copy_category, noone);
    // 32 + 20 for rotation, 32 for scale.
    EXPECT_EQ(content_length(), 84 + 15);
}

TEST_F(PanelContent, ACollapseClickShowsTheBodyInTheSameFrame) {
    const int c = category("position", script("test_content_body", &body), false);
    mouse_at(280, 54);  // the button at (268, 42)
    run();
    mouse_down();
    run();
    EXPECT_EQ(content_seen.bodies, 0);
    mouse_up();
    run();
    EXPECT_TRUE(rec<Category>(c)->show);
    EXPECT_EQ(content_seen.bodies, 1);
}

// Once the bar is needed the rows narrow frame by frame, and the bar moves in with them.
TEST_F(PanelContent, TheScrollbarMarginEasesIn) {
    t().header_script = script("test_content_header", &content_header);
    category("position", noone, false);
    area(0, 0, 300, 20);
    run();  // the bar becomes needed
    EXPECT_EQ(content_seen.dw, 276);
    const double margins[] = {0.2, 0.36, 0.488}, starts[] = {273.6, 271.68, 270.144}, widths[] = {274, 272, 271};
    for (int f = 0; f < 3; ++f) {
        const auto boxes = traced();
        EXPECT_NEAR(t().scrollbar_margin, margins[f], 1e-9);
        EXPECT_NEAR(content_seen.dw_start, starts[f], 1e-9);
        EXPECT_EQ(content_seen.dw, widths[f]);
        const std::string bar = "scrollbar" + string(t().scroll);
        ASSERT_TRUE(boxes.count(bar));
        EXPECT_NEAR(boxes.at(bar)[0], 294 - 3 * margins[f], 1e-9);
    }
    // Within half a pixel of the full margin the rows take their final width, so a panel comes to
    // rest at one width however many frames it has run.
    for (int f = 3; f < 20; ++f) run();
    EXPECT_EQ(t().scrollbar_margin, 1);
    EXPECT_EQ(content_seen.dw, 264);
    // The wheel is claimed only while the bar is needed and the mouse is in the area.
    record.content_mouseon = false;
    frame([&] {
        panel_draw_content();
        EXPECT_EQ(record.window_scroll_focus, "");
    });
    record.content_mouseon = true;
    frame([&] {
        panel_draw_content();
        EXPECT_EQ(record.window_scroll_focus, string(t().scroll));
    });
    area(0, 0, 300, 260);
    run();
    frame([&] {
        panel_draw_content();
        EXPECT_EQ(record.window_scroll_focus, "");
    });
}

TEST_F(PanelContent, ScrollingMovesEverythingUp) {
    t().header_script = script("test_content_header", &content_header);
    for (const char* name : {"position", "rotation", "scale", "size", "pivotoffset"}) category(name, noone, false);
    area(0, 28, 300, 160);  // 255 pixels of content
    const auto before = traced();
    EXPECT_EQ(before.at("scaleclose")[1], 146);
    EXPECT_NE(colour_at(150, 133), c_background);
    scroll().value = scroll().value_goal = 100;
    const auto after = traced();
    EXPECT_EQ(scroll().value, 100);
    EXPECT_EQ(content_seen.dy_start, 28 + 14 - 100);
    EXPECT_EQ(after.at("scaleclose")[1], 46);
    EXPECT_NE(colour_at(150, 33), c_background);
    EXPECT_EQ(colour_at(150, 133), c_background);
    EXPECT_FALSE(after.count("positionclose"));  // wholly above the area
}

struct PanelContentPictures : PanelContent {
    PanelContentPictures() {
        width = 300;
        height = 420;
    }
};

// Both titles in view, the first expanded over 11 rows, which need the scrollbar.
TEST_F(PanelContentPictures, BothThemesMatchTheirPicture) {
    content_seen.rows = 11;
    const int b = script("test_content_body", &body);
    category("position", b, true);
    category("rotation", b, false);
    area(0, 0, 300, 400);
    PictureSheet sheet(2);
    for (int theme : {theme_light, theme_dark}) {
        record.setting_theme = theme;
        interface_update();
        for (int f = 0; f < 30; ++f) run();  // the margin settles
        sheet.add(pixels());
    }
    EXPECT_TRUE(matches_reference(sheet.image(), "panel_content"));
    EXPECT_EQ(scroll().needed, 1);
}
