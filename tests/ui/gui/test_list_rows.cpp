/*
 * Draws single list rows at a fixed rectangle and checks which scripts they run, what state they
 * record and which pixels they leave. The fixture registers two scripts that append their
 * arguments to the shared log runs, makes a fresh list the current one and adds rows to it. A test
 * then sets the simulated mouse and draws a frame. Input has to be set before the frame that is
 * meant to see it, so results are read after the draw that follows. Hover and position come back
 * through the item's record, looks through colour_at or a stored picture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/containers.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/scripts.h"
#include "runtime/sprites.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "support/control_fixture.h"
#include "support/test_support.h"
#include "ui/lists/list.h"
#include "ui/lists/list_item_draw.h"
#include "view/icons.h"

namespace {

// What the stand-in scripts were run with, in order.
std::vector<std::vector<Value>> runs;
// Copies the arguments into the log, since the array behind them belongs to the caller, and puts a
// tag in front. A row with the value 5 logs {"row", 5}, while a run without arguments logs {"row"}
// alone.
Value record_row(const ScriptArgs& a) {
    runs.emplace_back(a.values, a.values + a.count);
    runs.back().insert(runs.back().begin(), "row");
    return {};
}
Value record_action(const ScriptArgs& a) {
    runs.emplace_back(a.values, a.values + a.count);
    runs.back().insert(runs.back().begin(), "action");
    return {};
}

// The row's rectangle.
constexpr double rx = 20, ry = 40, rw = 300, rh = 32;

struct Rows : ControlTest {
    int list = noone;
    int row_script = noone, action_script = noone;
    void SetUp() override {
        ControlTest::SetUp();
        // The log is shared by the tests of this file, so what an earlier test left has to go
        // before a row is clicked.
        runs.clear();
        row_script = script_add("test_list_row", record_row);
        action_script = script_add("test_list_row_action", record_action);
        // list_add_item is not told which list to use, so the new list has to be in list_edit
        // before the first row is added.
        list = list_edit = new_list();
    }
    ListItem& item(int id) { return *rec<ListItem>(id); }
    int add(const std::string& name, const Value& value, bool with_script = true) {
        return list_add_item(name, value, "", noone, noone, noone, with_script ? row_script : noone);
    }
    void draw(int id, bool highlight = false, double inset = 12) {
        frame([&] { draw_list_item(id, rx, ry, rw, rh, highlight, inset); });
    }
    // A press at (px, py), a move to (qx, qy) with the button held and the release there.
    void click(int id, double px, double py, double qx, double qy) {
        // Each mouse state gets a frame of its own: hovering at the first point, pressed there,
        // held at the second point, released there. Without the draw between two steps the row
        // would not see the earlier state.
        mouse_at(px, py);
        draw(id);
        mouse_down();
        draw(id);
        mouse_at(qx, qy);
        draw(id);
        mouse_up();
        draw(id);
    }
    // The trace lines one frame of draw writes.
    template <class Draw>
    std::string traced(Draw&& d) {
        return trace_controls([&] { frame(d); });
    }
};

}  // namespace

// Where the press began does not matter, only where the release happens. The row covers x 20 to
// 320 and y 40 to 72, so (10, 200) lies outside and (120, 50) inside: the first click ends inside
// and runs the script, the second ends outside and runs nothing.
TEST_F(Rows, AClickIsAReleaseOverTheRow) {
    const int row = add("Row", 5);
    click(row, 10, 200, rx + 100, ry + 10);
    EXPECT_EQ(runs, (std::vector<std::vector<Value>>{{"row", 5}}));
    EXPECT_EQ(listitem_value, Value(5));
    runs.clear();
    click(row, rx + 100, ry + 10, 10, 200);
    EXPECT_TRUE(runs.empty());

    // A value of noone reaches the script as no argument at all, so the log holds the tag alone.
    const int no_value = add("No value", noone);
    click(no_value, rx + 100, ry + 10, rx + 100, ry + 10);
    EXPECT_EQ(runs, (std::vector<std::vector<Value>>{{"row"}}));
}

TEST_F(Rows, HoverPressAndTheHandCursor) {
    const int row = add("Row", 1);
    mouse_at(rx + 100, ry + 10);
    draw(row);
    EXPECT_TRUE(item(row).hover);
    EXPECT_EQ(record.mouse_cursor, cr_handpoint);
    EXPECT_EQ(item(row).draw_x, rx);
    EXPECT_EQ(item(row).draw_y, ry);
    draw(row);
    // Sampled 2 pixels in from the row's corner, left of the text that starts at inset 12, so this
    // is the colour of the row's box and not of a letter.
    const int hovered = colour_at(int(rx + 2), int(ry + 2));
    EXPECT_NE(hovered, c_background);
    mouse_down();
    draw(row);
    draw(row);
    const int pressed = colour_at(int(rx + 2), int(ry + 2));
    EXPECT_NE(pressed, hovered);
    EXPECT_NE(pressed, c_background);
    EXPECT_FALSE(record.mouse_left_released);
    mouse_up();
    draw(row);
    EXPECT_TRUE(record.mouse_left_released);  // the release stays the caller's too
    EXPECT_EQ(record.window_busy, "");
}

TEST_F(Rows, ADisabledRowNeitherHoversNorRunsButKeepsItsHighlight) {
    const int row = add("Disabled", 1);
    item(row).disabled = true;
    const int other = add("Enabled", 2);
    mouse_at(rx + 100, ry + 10);
    // Cleared first, so that a 0 after the draw shows that the disabled row set no cursor.
    record.mouse_cursor = 0;
    draw(row, true);
    EXPECT_FALSE(item(row).hover);
    EXPECT_EQ(record.mouse_cursor, 0);
    // The reference colour, taken with the mouse over the row. It must survive the press and
    // release below unchanged.
    const int disabled_box = colour_at(int(rx + 2), int(ry + 2));
    mouse_down();
    draw(row, true);
    mouse_up();
    draw(row, true);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(colour_at(int(rx + 2), int(ry + 2)), disabled_box);

    // With the mouse away, an enabled highlighted row shows its highlight without any hover. The
    // disabled row must have had that same colour while the mouse was on it.
    mouse_at(10, 200);
    draw(other, true);
    EXPECT_EQ(colour_at(int(rx + 2), int(ry + 2)), disabled_box);
    EXPECT_NE(disabled_box, c_background);
}

TEST_F(Rows, AnActionButtonTakesTheClickFromTheRow) {
    const int row = add("Row", 1);
    list_add_item_action(row, "rowaction", action_script, false, 42, icon_edit, "left");
    // Inset 12: the first left button stands at 12, 20 wide, around the row's middle.
    const double bx = rx + 22, by = ry + rh / 2;
    // The button covers x 32 to 52, and the click lands in its middle at (42, 56). That point is
    // inside the row too, so the log would hold a "row" entry if the row also took the click.
    click(row, bx, by, bx, by);
    EXPECT_EQ(runs, (std::vector<std::vector<Value>>{{"action", 42}}));
    EXPECT_FALSE(item(row).hover);
}

TEST_F(Rows, RowsOutsideTheContentAreaOrWaitingForAnUpdateDrawNothing) {
    record.content_y = 100;
    record.content_height = 100;
    const int row = add("Row", 1);
    struct Case {
        double y;
        bool drawn;
    };
    // The content area spans y 100 to 200 and the row is 32 high. At 67 it ends at 99 and is
    // skipped, at 68 it ends at 100 and just touches the area; at 200 its top touches the lower
    // edge, at 201 it is past it. Touching counts as visible.
    for (const Case c : {Case{67, false}, Case{68, true}, Case{200, true}, Case{201, false}}) {
        SCOPED_TRACE(c.y);
        // Both fields get values a drawn row would overwrite: the mouse is away, so drawing clears
        // hover, and draw_y becomes the row's y. A skipped row leaves true and -1 in place.
        item(row).hover = true;
        item(row).draw_y = -1;
        mouse_at(10, 290);
        const std::string lines = traced([&] { draw_list_item(row, rx, c.y, rw, rh); });
        EXPECT_EQ(item(row).hover, !c.drawn);
        EXPECT_EQ(item(row).draw_y, c.drawn ? c.y : -1);
        EXPECT_EQ(lines.starts_with("Row\t"), c.drawn);
    }

    // A list waiting for its update suppresses its rows even inside the content area. The mouse is
    // over the row here, and hover keeps its earlier true because the row is left untouched.
    rec<List>(list)->update = true;
    item(row).hover = true;
    mouse_at(rx + 100, 150);
    const std::string lines = traced([&] { draw_list_item(row, rx, 140, rw, rh); });
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(item(row).hover);
    // Scans the line y = 150, which crosses the row's span of 140 to 172, at every seventh pixel
    // across the window.
    for (int x = 0; x < width; x += 7) EXPECT_EQ(colour_at(x, 150), c_background);
}

TEST_F(Rows, AThumbnailFillsASquareOfTheRowLessEight) {
    Image image;
    image.width = 64;
    image.height = 16;
    image.pixels.assign(64 * 16 * 4, 0);
    // Sets red and alpha to 255 in each four-byte pixel, giving opaque red. As a colour value that
    // is 255, with red in the lowest byte.
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i] = image.pixels[i + 3] = 255;
    const int sprite = sprite_create_from_image(image);
    ASSERT_GE(sprite, 1);
    const int row = list_add_item("texture.png", 1, "", sprite, noone, noone, noone);
    mouse_at(10, 290);
    draw(row, false, 4);
    // The square: 24 x 24 from (rx + 4, ry + 4).
    EXPECT_EQ(colour_at(int(rx + 4), int(ry + 4)), 255);
    EXPECT_EQ(colour_at(int(rx + 27), int(ry + 27)), 255);
    EXPECT_NE(colour_at(int(rx + 28), int(ry + 16)), 255);
    EXPECT_NE(colour_at(int(rx + 16), int(ry + 3)), 255);
    EXPECT_NE(colour_at(int(rx + 16), int(ry + 28)), 255);
    sprite_delete(sprite);
}

TEST_F(Rows, ALongTextIsCutToTheRow) {
    const int row = add(std::string(200, 'W'), 1, false);
    mouse_at(10, 290);
    draw(row);
    // Any pixel that differs from the background counts as text. This works because the mouse is
    // away and the row is not highlighted, so no box is painted behind the letters.
    auto text_in = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = int(ry); y < int(ry + rh); ++y)
                if (colour_at(x, y) != c_background) return true;
        return false;
    };
    EXPECT_TRUE(text_in(int(rx + 12), int(rx + 60)));
    // Inset 12 and the 8 pixels kept before the right end stay free.
    EXPECT_FALSE(text_in(int(rx + rw - 20), int(rx + rw)));

    // A long caption, as a translation makes it, keeps to the right half: the row's name shows.
    const int captioned = add("Name", 2, false);
    // The middle of the row is x = 170. Columns 120 to 169 must stay empty between the short name
    // and the caption, which has to show somewhere from 180 to 299.
    item(captioned).caption = std::string(100, 'W');
    draw(captioned);
    EXPECT_TRUE(text_in(int(rx + 12), int(rx + 40)));
    EXPECT_FALSE(text_in(int(rx + 100), int(rx + 150)));
    EXPECT_TRUE(text_in(int(rx + 160), int(rx + rw - 20)));
}

// A row's text holding line breaks (a texture's name from a file) stays on the row's one line.
TEST_F(Rows, LineBreaksInARowsTextShowAsSpaces) {
    mouse_at(10, 290);
    // Collects the row's columns over the full window height, not just its 32 lines, so that text
    // spilling onto a second line below the row would make the two results differ.
    const auto row_pixels = [&](int id) {
        draw(id);
        std::vector<int> out;
        for (int y = 0; y < height; ++y)
            for (int x = int(rx); x < int(rx + rw); ++x) out.push_back(colour_at(x, y));
        return out;
    };
    EXPECT_TRUE(row_pixels(add("stone\nwall\rtop", 1, false)) == row_pixels(add("stone wall top", 2, false)));
}

TEST_F(Rows, TheirLooksMatchTheirPicture) {
    Image image;
    image.width = image.height = 16;
    for (int i = 0; i < 256; ++i)
        image.pixels.insert(image.pixels.end(), {std::uint8_t((i % 16) * 16), 120, std::uint8_t(i), 255});
    const int sprite = sprite_create_from_image(image);
    const std::vector<int> rows{
        list_add_item("texture.png", 1, "16 x 16", sprite, noone, icon_texture, row_script),
        list_add_item("Copy", 2, "Ctrl + C", noone, icon_copy, noone, row_script),
        list_add_item("Paste (disabled)", 3, "Ctrl + V", noone, icon_paste, noone, row_script, true),
        list_add_item("Highlighted", 4, "", noone, icon_reset, noone, row_script),
        list_add_item("Add (opens more)", 5, "", noone, icon_add, icon_arrow, row_script, true),
        list_add_item("Pressed", 6, "", noone, icon_cut, noone, row_script),
        list_add_item("A row whose text is far too long to fit and is therefore cut", 7, "", noone, noone, noone,
                      row_script),
    };
    item(rows[2]).disabled = true;
    const auto all = [&] {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Rows stand 36 apart, with 8 more pixels before the third and again before the fifth,
            // the two added with a final true. The sixth row thus starts at 16 + 180 + 16 = 212.
            const double y = 16 + 36 * double(i) + (i >= 2 ? 8 : 0) + (i >= 4 ? 8 : 0);
            draw_list_item(rows[i], 20, y, 300, 28, i == 3, i == 0 ? 4 : 8);
        }
    };
    // Ten pixels below the top of the sixth row, the one named "Pressed". The first frame hovers
    // it and the second sees the button down, so the picture shows it held.
    mouse_at(100, 16 + 36 * 5 + 16 + 10);
    frame(all);
    mouse_down();
    frame(all);
    EXPECT_TRUE(item(rows[5]).hover);
    // The rows cover x 20 to 320 and y 16 to 276; the compared region leaves 4 pixels around them.
    EXPECT_TRUE(picture_matches("list_rows", 16, 12, 308, 268));
    sprite_delete(sprite);
}
