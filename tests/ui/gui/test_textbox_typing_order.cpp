// A line of values typed in one burst, all of it in the input queue before a frame runs, as on a
// slow frame: each value ends in the box it was typed in.
#include "runtime/input_queue.h"
#include "support/keystrokes.h"
#include "ui/gui/textbox_frames.h"

namespace {

struct TypingOrder : TextboxFrames {
    double time = 1000;

    void TearDown() override {
        input_queue_clear();
        TextboxFrames::TearDown();
    }
    // Frames, each taking its share of the queue, until none waits; the three boxes are drawn
    // one under the other, 30 pixels apart, each a line high.
    void run(Textbox& a, Textbox& b, Textbox& c) {
        for (int guard = 0; guard < 100 && input_queue_waiting() > 0; ++guard) {
            step(time += 16, [] { input_queue_take_frame(); });
            draw(a, 100, 24);
            draw_at(b, 30);
            draw_at(c, 60);
        }
    }
    void draw_at(Textbox& t, double y) { textbox_draw(t, 0, y, 100, 24); }
};

}  // namespace

TEST_F(TypingOrder, EveryValueStaysInTheBoxItWasTypedIn) {
    struct Case {
        const char* keys;
        const char *a, *b, *c;
        int focus;  // the box left with the keyboard: 0, 1, 2, or -1 for none
    } cases[] = {
        {"19\t17\t15\n", "19", "17", "15", -1},
        {"19\x01" "17\x01" "15", "19", "15", "17", 1},  // Shift+Tab goes back round the ring
        {"12\b9\t3\x1b", "19", "3", "1", 1},
        {"7\t\t8\t", "7", "1", "8", 0},
        {"2.5\t\b\b4\n", "2.5", "4", "1", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Textbox& a = box(true, "1");
        Textbox& b = box(true, "1");
        Textbox& d = box(true, "1");
        for (Textbox* t : {&a, &b, &d}) t->filter_chars = ".0123456789";
        textbox_ring({a.id, b.id, d.id});
        // A click gave the first box the keyboard in the frame before.
        record.window_focus = id_text(a);
        step(time += 16);
        draw(a, 100, 24);
        queue_keystrokes(c.keys);
        run(a, b, d);
        EXPECT_EQ(a.text, c.a);
        EXPECT_EQ(b.text, c.b);
        EXPECT_EQ(d.text, c.c);
        const Textbox* boxes[] = {&a, &b, &d};
        EXPECT_EQ(record.window_focus, c.focus < 0 ? "" : id_text(*boxes[c.focus]));
        // The next case starts with no box edited.
        record.window_focus.clear();
        release_all();
        step(time += 16);
        step(time += 16);
    }
}

// A click on another box after typing, all in one burst: the typed text stays where it was typed,
// and what follows the click goes into the clicked box.
TEST_F(TypingOrder, AClickAfterTypingMovesOnlyWhatFollowsIt) {
    Textbox& a = box(true, "1");
    Textbox& b = box(true, "1");
    Textbox& d = box(true, "1");
    record.window_focus = id_text(a);
    step(time += 16);
    draw(a, 100, 24);
    queue_keystrokes("42");
    input_queue_button(1, true, 50, 40);
    input_queue_button(1, false, 50, 40);
    queue_keystrokes("7");
    run(a, b, d);
    EXPECT_EQ(a.text, "42");
    EXPECT_EQ(record.window_focus, id_text(b));
    EXPECT_EQ(b.text, "7");
    EXPECT_EQ(d.text, "1");
}
