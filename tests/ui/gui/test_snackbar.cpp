// Notifications: their layouts, the remaining-time bar, the buttons, the variant colours and the
// pointer over them.
#include <gtest/gtest.h>

#include "bridge/texts.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/draw.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "support/test_support.h"
#include "ui/gui/widget_test.h"
#include "ui/panels/snackbar.h"
#include "ui/widgets/micro_animation.h"
#include "util/strings.h"

namespace {

// Stands in for the panel's Step: each test sets height and top itself, then calls snackbar_draw
// and checks what it left in the record, the trace text or the pixels. With a surface 700 wide,
// the 560-wide box spans x 70 to 630.
struct SnackbarTest : WidgetTest {
    // The size is set in the constructor, which gtest runs before SetUp, so it already stands when
    // the base fixture's SetUp runs.
    SnackbarTest() {
        width = 700;
        height = 420;
    }
    void SetUp() override {
        WidgetTest::SetUp();
        record.window_width = width;
        record.window_height = height;
        // A fresh list per test lets the order of new notifications be checked by index, starting
        // from 0.
        record.snackbar_list = ds_list_create();
        record.snackbar_mouseon = false;
        record.snackbar_script = noone;
        record.snackbar_script_value = Value(noone);
        // The clock starts at a known 10000, which becomes time_created. Its first argument counts
        // milliseconds while dismiss_time counts seconds, so 11000 is half-way through a
        // dismiss_time of 2.
        clock_set(10000, 16666);
    }
    // A notification placed as the Step places it: its height by the rule, its top at y.
    int make(const std::string& label, const std::string& description, bool action1, bool action2, double y) {
        const int id = new_snackbar(3, label, description);
        Snackbar& s = snack(id);
        if (action1) {
            s.snackbar_action1 = script;
            s.snackbar_action1_name = "startuprecovermodel";
            s.snackbar_action1_value = 7;
        }
        // The second action gets no value here, unlike the first with its 7, so a click on it must
        // queue noone.
        if (action2) {
            s.snackbar_action2 = script_b;
            s.snackbar_action2_name = "Read more";
        }
        // With a description the height is 100 if there is a button row, otherwise 66. Without
        // one, only two actions together need a row, giving 78; a single action sits beside the
        // label and the height stays 44.
        s.snackbar_height = !description.empty() ? (action1 || action2 ? 100 : 66) : (action1 && action2 ? 78 : 44);
        // Replaces the starting position that new_snackbar gives, the window height, which would
        // leave the box below the visible area.
        s.snackbar_y = y;
        return id;
    }
    // The id must belong to a live Snackbar, because the pointer is dereferenced at once. A
    // reference taken from here must not be used after instance_destroy on that id.
    static Snackbar& snack(int id) { return *rec<Snackbar>(id); }
    // Where a trace line of this name was drawn; empty when none was.
    static std::vector<double> box_of(const std::string& trace, const std::string& name) {
        std::size_t at = 0;
        // The tab belongs to the search, so a name that is merely the beginning of a longer one
        // does not match.
        while ((at = trace.find(name + "\t", at)) != std::string::npos) {
            // A match counts only at the start of a line; otherwise a name that ends another,
            // longer field would be taken for it. The first line that fits wins.
            if (at == 0 || trace[at - 1] == '\n') {
                std::vector<double> box;
                std::size_t p = at + name.size();
                for (int i = 0; i < 4; ++i) {
                    // Reads left, top, width and height. p stands on the tab before each number,
                    // and stod stops by itself at the next tab. After the fourth number p may be
                    // npos, but it is not read again.
                    box.push_back(std::stod(trace.substr(p + 1)));
                    p = trace.find('\t', p + 1);
                }
                return box;
            }
            // Moves on by one character after a rejected match, without which find would return
            // the same place for ever.
            ++at;
        }
        return {};
    }
    // The left edge of the notification box.
    double left() const { return width / 2.0 - 280; }
};

}  // namespace

TEST_F(SnackbarTest, ANewNotificationKeepsItsArgumentsAndStartsBelowTheWindow) {
    const int plain = new_snackbar(51, "snackbarsavemodel");
    const Snackbar& s = snack(plain);
    EXPECT_EQ(s.label, "snackbarsavemodel");
    EXPECT_EQ(s.name, "snackbarsavemodel");
    EXPECT_EQ(s.description, "");
    EXPECT_EQ(s.variant, snackbar_variant_accent);
    EXPECT_EQ(s.dismiss_time, snackbar_dismiss_never);
    EXPECT_EQ(s.color, c_white);
    EXPECT_EQ(s.time_created, 10000);
    EXPECT_EQ(s.snackbar_y, window_get_height());  // the drawing area's own height
    const int full = new_snackbar(73, "a", "b", snackbar_variant_warning, 4);
    EXPECT_EQ(snack(full).dismiss_time, 4);
    EXPECT_EQ(snack(full).variant, snackbar_variant_warning);
    // The notification made last is at index 0, so new ones go in at the front of the list.
    EXPECT_EQ(ds_list_find_value(record.snackbar_list, 0), Value(full));
    EXPECT_EQ(ds_list_find_value(record.snackbar_list, 1), Value(plain));
}

TEST_F(SnackbarTest, TheFourLayoutsPlaceTheirButtons) {
    struct Case {
        const char* what;
        const char* description;
        bool action1, action2;
        // The first and second button's boxes' left and top relative to the box; -1: none drawn.
        double first_x, first_y, second_y;
    };
    // A button is as wide as its caption plus 28. The caption is measured after the language
    // lookup, since these notifications are not literal.
    const double caption1 = string_width_font(text_get("startuprecovermodel"), record.font_button) + 28;
    // A button beside the label is placed from the right edge: 8 of margin, the 28-wide close
    // button, a gap of 4, then its own width. A button row starts 28 from the left and 40 above
    // the bottom, so at 38 in a height of 78 and at 60 in 100. A second action without a first
    // draws no button.
    const Case cases[] = {
        {"label alone", "", false, false, -1, -1, -1},
        {"label and one action", "", true, false, 560 - 8 - 28 - 4 - caption1, 8, -1},
        {"label and two actions", "", true, true, 28, 78 - 40, 78 - 40},
        {"label and description", "Second line", false, false, -1, -1, -1},
        {"description and one action", "Second line", true, false, 28, 100 - 40, -1},
        {"only the second action", "", false, true, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = make("snackbarsavemodel", c.description, c.action1, c.action2, 100);
        const std::string trace = traced([&] { snackbar_draw(id); });
        const std::vector<double> box = box_of(trace, "snackbarsavemodel");
        // ASSERT rather than EXPECT, because the lines below index the vector and box_of returns
        // an empty one when the name was not drawn.
        ASSERT_EQ(box.size(), 4u);
        EXPECT_EQ(box[0], left());
        EXPECT_EQ(box[3], snack(id).snackbar_height);
        const std::vector<double> close = box_of(trace, snack(id).close_name);
        // The close button has the same place in all layouts: 560 - 8 - 28 = 524 from the left and
        // 8 below the top.
        EXPECT_EQ(close, (std::vector<double>{left() + 524, 108, 28, 28}));
        const std::vector<double> first = box_of(trace, "startuprecovermodel");
        if (c.first_x < 0) {
            EXPECT_TRUE(first.empty());
        } else {
            ASSERT_EQ(first.size(), 4u);
            EXPECT_EQ(first[0], left() + c.first_x);
            EXPECT_EQ(first[1], 100 + c.first_y);
        }
        const std::vector<double> second = box_of(trace, "Read more");
        if (c.second_y < 0) {
            EXPECT_TRUE(second.empty());
        } else {
            ASSERT_EQ(second.size(), 4u);
            // The second button follows the first after a gap of 4, so its place depends on the
            // width of the first caption.
            EXPECT_EQ(second[0], left() + 28 + caption1 + 4);
            EXPECT_EQ(second[1], 100 + c.second_y);
        }
        instance_destroy(id);
    }
}

// Texts that happen to be language keys: a notification of the program shows their texts, a
// literal one (the news) the texts as they stand, in its label, description and button.
TEST_F(SnackbarTest, ALiteralNotificationLooksNothingUp) {
    const int own = make("snackbarsavemodel", "snackbarwarningsavemodel", true, false, 40);
    const int news = make("snackbarsavemodel", "snackbarwarningsavemodel", true, false, 200);
    snack(news).literal = true;
    const double font = record.font_button;
    const std::string own_trace = traced([&] { snackbar_draw(own); });
    const std::string news_trace = traced([&] { snackbar_draw(news); });
    // The trace names the button by its raw key in both notifications, so the name cannot tell
    // them apart. The width can: it comes from the caption actually shown.
    EXPECT_EQ(box_of(own_trace, "startuprecovermodel")[2],
              string_width_font(text_get("startuprecovermodel"), font) + 28);
    EXPECT_EQ(box_of(news_trace, "startuprecovermodel")[2], string_width_font("startuprecovermodel", font) + 28);

    // Both are drawn in one frame, at 40 to 140 and 200 to 300, so the same row of each can be
    // compared pixel by pixel.
    frame([&] {
        snackbar_draw(own);
        snackbar_draw(news);
    });
    for (const double line : {22.0, 44.0}) {  // the label's and the description's middle
        int differ = 0;
        // The scan starts at 44, where the text begins. Equal texts would give equal pixels in
        // both boxes, so a handful of differences shows that one was looked up and the other was
        // not.
        for (int x = int(left()) + 44; x < int(left()) + 400; ++x)
            differ += colour_at(x, int(40 + line)) != colour_at(x, int(200 + line));
        EXPECT_GT(differ, 5) << line;
    }
}

TEST_F(SnackbarTest, TheBarShrinksWithTheTimeLeftAndNeverTurnsBackwards) {
    const int id = make("snackbarsavemodel", "", false, false, 100);
    snack(id).dismiss_time = 2;
    snack(id).variant = snackbar_variant_success;
    // The bar lies on the last row of the box: top 100, height 44, so y 143.
    const int bar_y = 100 + 44 - 1;
    clock_set(11000, 16666);
    frame([&] { snackbar_draw(id); });
    // 1000 of 2000 milliseconds are gone, which leaves half of 560: the bar covers 280 pixels. The
    // checks stand one pixel either side of that edge to allow for its rounding.
    EXPECT_EQ(colour_at(int(left()) + 279, bar_y), c_success);
    EXPECT_NE(colour_at(int(left()) + 281, bar_y), c_success);
    EXPECT_FALSE(snack(id).remove);
    // Long past its time (a blocking dialog held the frames): no bar at all, left of the box
    // neither, and it closes.
    clock_set(15000, 16666);
    frame([&] { snackbar_draw(id); });
    EXPECT_NE(colour_at(int(left()) + 2, bar_y), c_success);
    // At 15000 the share left would be 1 - 5000 / 2000 = -1.5. Unless it is held at 0, the bar
    // would have a negative width and reach out to the left of the box.
    EXPECT_NE(colour_at(int(left()) - 2, bar_y), c_success);
    EXPECT_TRUE(snack(id).remove);
    // A notification without a time-out has no bar and stays.
    const int lasting = make("snackbarsavemodel", "", false, false, 200);
    frame([&] { snackbar_draw(lasting); });
    EXPECT_NE(colour_at(int(left()) + 100, 200 + 43), c_accent);
    EXPECT_FALSE(snack(lasting).remove);
}

TEST_F(SnackbarTest, AnActionClickOnlyQueuesItsScriptAndValue) {
    const int id = make("snackbarsavemodel", "Second line", true, true, 100);
    const double caption1 = string_width_font(text_get("startuprecovermodel"), record.font_button) + 28;
    // Ten pixels into the second button, and 14 below the top of the button row, which starts at
    // 100 + 100 - 40 = 160.
    const double second_x = left() + 28 + caption1 + 4 + 10, row_y = 100 + 100 - 40 + 14;
    click(left() + 40, row_y, [&] {
        snackbar_draw(id);
        return true;
    });
    EXPECT_TRUE(runs.empty());
    EXPECT_FALSE(snack(id).remove);
    // Drawing only leaves the script and its value in the record; runs stays empty and the
    // notification stays open.
    EXPECT_EQ(record.snackbar_script, script);
    EXPECT_EQ(record.snackbar_script_value, Value(7));
    click(second_x, row_y, [&] {
        snackbar_draw(id);
        return true;
    });
    EXPECT_EQ(record.snackbar_script, script_b);
    // The queued value must be overwritten along with the script, or the second action would
    // inherit the 7 of the first.
    EXPECT_EQ(record.snackbar_script_value, Value(noone));
    EXPECT_TRUE(runs.empty());
    // The close button closes it.
    click(left() + 524 + 14, 100 + 8 + 14, [&] {
        snackbar_draw(id);
        return true;
    });
    // Closing sets the same flag as running out of time. The record itself still exists afterwards
    // and can be read.
    EXPECT_TRUE(snack(id).remove);
}

TEST_F(SnackbarTest, VariantsTintTheOutline) {
    struct Case {
        int variant;
        int colour;
    } cases[] = {{snackbar_variant_accent, c_accent},
                 {snackbar_variant_error, c_error},
                 {snackbar_variant_warning, c_warning},
                 {snackbar_variant_success, c_success},
                 {9, 0x123456}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        const int id = make("snackbarsavemodel", "", false, false, 100);
        snack(id).variant = c.variant;
        // Every case gets this colour, so the four named variants also prove that they ignore it.
        // Only 9, which is none of them, falls back to the notification's own colour.
        snack(id).color = 0x123456;
        frame([&] { snackbar_draw(id); });
        // The box starts at y 100, so 99 is the row just above it.
        EXPECT_EQ(colour_at(int(left()) + 200, 99), c.colour);  // the outline lies round the box
        instance_destroy(id);
    }
}

TEST_F(SnackbarTest, ThePointerOverOneMarksOnlyItsOwnCloseButton) {
    // The one under the pointer is drawn first on purpose: drawing the other afterwards must not
    // clear snackbar_mouseon again.
    const int lower = make("snackbarsavemodel", "", false, false, 300);
    const int upper = make("snackbarsavemodel", "", false, false, 200);
    mouse_at(left() + 524 + 14, 300 + 22);
    settle([&] {
        snackbar_draw(lower);
        snackbar_draw(upper);
    });
    EXPECT_TRUE(record.snackbar_mouseon);
    EXPECT_TRUE(record.content_mouseon == false);  // the last one drawn is not under the mouse
    // Both notifications carry the same label, so their close buttons need names of their own;
    // with a shared name they would share one hover animation and light up together.
    const MicroAnimation* under = microani_find(snack(lower).close_name + "-4");
    const MicroAnimation* other = microani_find(snack(upper).close_name + "-4");
    ASSERT_TRUE(under && other);
    EXPECT_GT(under->hover_ani, 0.9);
    EXPECT_EQ(other->hover_ani, 0);
    // Cleared by hand so that the next frame shows whether drawing sets it with the pointer
    // elsewhere.
    record.snackbar_mouseon = false;
    mouse_at(10, 10);
    frame([&] { snackbar_draw(lower); });
    EXPECT_FALSE(record.snackbar_mouseon);
}

TEST_F(SnackbarTest, FourNotificationsMatchTheirPicture) {
    // The four tops follow from the heights 100, 44, 66 and 100 with 26 between the boxes: 4, 130,
    // 200 and 292.
    const int news = make("", "Our new release is out", true, false, 0);
    snack(news).label = "Kelvora 1.0";
    snack(news).snackbar_action1_name = "Read more";
    snack(news).snackbar_y = 4;
    const int saved = make("snackbarsavemodel", "", false, false, 130);
    snack(saved).variant = snackbar_variant_success;
    snack(saved).icon = 51;
    snack(saved).dismiss_time = 2;
    // Created 1000 before the fixture's clock with 2 seconds to live, so the picture shows a
    // half-length bar.
    snack(saved).time_created = 9000;
    const int warning = make("snackbarwarningemptymodelname", "snackbarwarningsavemodel", false, false, 200);
    snack(warning).variant = snackbar_variant_warning;
    snack(warning).icon = 73;
    const int recover = make("startupmodeldetected", "startupmodeldetecteddesc", true, false, 292);
    mouse_at(left() + 524 + 14, 292 + 22);
    settle([&] {
        for (int id : {news, saved, warning, recover}) snackbar_draw(id);
    });
    // The picture takes in 14 pixels on either side of the box, from 56 to 644, so that outline
    // and shadow are compared too.
    EXPECT_TRUE(picture_matches("snackbars", 56, 0, 588, 410));
}

// A path in a notification breaks at its separators and the box grows by a line height for each
// further line; nothing is drawn beside the box, its shadow aside. Past the most lines the text
// ends in "..." and the whole of it goes to the log.
TEST_F(SnackbarTest, LongTextsWrapInsideTheBoxWhichGrowsForThem) {
    const std::string path =
        "/home/someone/.local/share/kelvora/Models/Robots and their arms/Left arm/Upper part/settings.kvdata.unreadable";
    const int id = new_snackbar(73, "", "", snackbar_variant_warning);
    Snackbar& s = snack(id);
    s.literal = true;
    s.label = "The settings could not be read, and this title goes on long enough to need two lines";
    s.description = "Kelvora started with the default settings. The old file was kept as " + path + ".";
    s.snackbar_y = 20;
    // Set by hand and roomy enough for all lines; the fitted height replaces it further down,
    // before the picture is taken.
    s.snackbar_height = 200;
    frame([&] { snackbar_draw(id); });
    const int beside = int(left()) + 560 + 17;  // past the shadow
    int drawn = 0;
    for (int y = 0; y < height; ++y)
        for (int x = beside; x < width; ++x) drawn += colour_at(x, y) != c_background;
    EXPECT_EQ(drawn, 0);

    const int label_line = string_height_font("", record.font_label), value_line = string_height_font("", record.font_value);
    // Read before the first call of snackbar_fit below, so these counts come from drawing alone.
    EXPECT_EQ(s.label_line_count, 2);
    EXPECT_EQ(s.description_line_count, 3);
    // 66 already holds one line of each text. The second label line and the second and third
    // description lines come on top.
    EXPECT_EQ(snackbar_fit(s), 66 + label_line + 2 * value_line);
    for (const std::string& line : string_line_array(s.description_lines))
        EXPECT_LT(string_width_font(line, record.font_value), 560 - 88) << line;
    // The break comes after the separator, which stays at the end of its line.
    EXPECT_NE(s.description_lines.find("/\n"), std::string::npos) << s.description_lines;
    EXPECT_EQ(test_log_count("Notification shortened"), 0);

    std::string endless;
    for (int i = 0; i < 40; ++i) endless += "/folder" + std::to_string(i);
    const int cut = new_snackbar(73, endless, endless, snackbar_variant_warning);
    Snackbar& c = snack(cut);
    c.snackbar_height = snackbar_fit(c);
    // The limits are two label lines and four description lines, so one and three lines are added
    // to the 66.
    EXPECT_EQ(c.snackbar_height, 66 + label_line + 3 * value_line);
    EXPECT_EQ(c.label_line_count, 2);
    EXPECT_EQ(c.description_line_count, 4);
    for (const std::string* lines : {&c.label_lines, &c.description_lines})
        EXPECT_EQ(lines->substr(lines->size() - 3), "...");
    EXPECT_EQ(test_log_count(endless + ", " + endless), 1);
    // Fitted again unchanged, nothing is wrapped or logged again.
    snackbar_fit(c);
    // The single log entry holds the text twice, as label and as description, hence 2. A second
    // entry would make it 4.
    EXPECT_EQ(test_log_count(endless), 2);

    s.snackbar_height = snackbar_fit(s);
    c.snackbar_y = s.snackbar_y + s.snackbar_height + 26;
    frame([&] {
        snackbar_draw(id);
        snackbar_draw(cut);
    });
    EXPECT_TRUE(picture_matches("snackbar_long_texts", 56, 0, 588, int(c.snackbar_y + c.snackbar_height) + 20));
}

// The action beside the label takes room from it: the label wraps short of the button.
TEST_F(SnackbarTest, TheButtonBesideTheLabelKeepsTheLabelClear) {
    const int id = make("", "", true, false, 100);
    Snackbar& s = snack(id);
    s.literal = true;
    s.label = "A long title for a notification with one button beside it, which must not run under it";
    s.snackbar_action1_name = "Open the folder";
    // Replaces the 44 from make, which has room for one label line only.
    s.snackbar_height = snackbar_fit(s);
    EXPECT_EQ(s.label_line_count, 2);
    const std::string trace = traced([&] { snackbar_draw(id); });
    const std::vector<double> button = box_of(trace, "Open the folder");
    ASSERT_EQ(button.size(), 4u);
    EXPECT_EQ(button[1], 108);  // on the label's first row, at the right
    // The second line is held to the narrower width as well, although the button is on the first
    // row.
    for (const std::string& line : string_line_array(s.label_lines))
        EXPECT_LT(left() + 44 + string_width_font(line, record.font_label), button[0]) << line;
}

// A news reply may give its button a caption of thousands of characters: the button keeps inside
// the box, beside the label or in the button row, and shows the start of its caption, cut.
TEST_F(SnackbarTest, AVeryLongButtonCaptionIsCutInsideTheBox) {
    std::string endless;
    for (int i = 0; i < 250; ++i) endless += "Read on ";
    const struct Case {
        const char* what;
        const char* description;
        bool action2;
        double from;  // the least left edge of a button, from the box's
    } cases[] = {{"in the button row", "Second line", false, 28},
                 {"beside the label", "", false, 44},
                 {"two in the button row", "", true, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = make("", c.description, true, c.action2, 100);
        Snackbar& s = snack(id);
        s.literal = true;
        s.label = "News";
        s.snackbar_action1_name = endless;
        // The added mark keeps the two trace names apart: box_of wants a tab right after the name,
        // so a search for the first cannot find the second.
        s.snackbar_action2_name = endless + "!";
        s.snackbar_height = snackbar_fit(s);
        const std::string trace = traced([&] { snackbar_draw(id); });
        frame([&] { snackbar_draw(id); });
        // The least left edge for the next button. It moves to the right end of each one checked,
        // so the second button may not overlap the first.
        double edge = left() + c.from;
        for (const std::string& name : {endless, endless + "!"}) {
            if (name != endless && !c.action2) break;
            // The trace still carries the whole caption as the name, though the button shows only
            // its start.
            const std::vector<double> b = box_of(trace, name);
            ASSERT_EQ(b.size(), 4u);
            EXPECT_GE(b[0], edge);
            EXPECT_LE(b[0] + b[2], left() + 560 - 28);
            edge = b[0] + b[2];
            // The size checks above do not stop the test when they fail, so the scan is clamped to
            // the surface's width. Ink in the button shows that the caption was cut and not
            // dropped.
            int ink = 0;
            for (int y = int(b[1]); y < int(b[1] + b[3]); ++y)
                for (int x = int(std::max(b[0], 0.0)); x < int(std::min(b[0] + b[2], double(width))); ++x)
                    ink += colour_at(x, y) != c_background;
            EXPECT_GT(ink, 50);
        }
        instance_destroy(id);
    }
}
