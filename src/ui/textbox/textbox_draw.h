// The text box control: one call a frame, during Draw, for every text box shown.
#pragma once
#include "ui/textbox/textbox.h"

// Runs the box for this frame in the rectangle (x, y, w, h) that its text is drawn in, with the
// font and alpha current at the call: brings its lines up to date with a text set from outside;
// while it has the keyboard (window_focus holds its id), offers its context menu over the
// rectangle when editable, reads the keys, edits the text and keeps the caret in view; then
// fixes what part of the text shows. Returns whether the text was edited, even by an edit that
// found nothing to change (Backspace at the start, a cut of nothing); the owner then reads text.
// The box with the keyboard must be run once a frame: the typed text is taken, not emptied.
bool textbox_draw(Textbox& tbx, double x, double y, double w, double h, bool editable = true);

// The frame drawn around a box's text rectangle.
struct TextboxFrame {
    double x, y, w, h;
};
// The same for a box drawn inside a frame: a press anywhere in the frame counts as one on the
// nearest point of the text, so that a click beside the text does not take the keyboard away.
bool textbox_draw(Textbox& tbx, double x, double y, double w, double h, bool editable, const TextboxFrame& frame);
