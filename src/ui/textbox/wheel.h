// The rotation wheel: a dial for one angle, turned by dragging round it or typed into through
// its value text.
#pragma once
#include <string_view>

#include "ui/textbox/textbox.h"
#include "ui/widgets/interface_images.h"

// The dial of radius r centred at (x, y), its pointer turned to value in colour, and below it
// the label (the text of name) and the value (wrapped into 0 to 360 when wrapped). A press on
// the dial turns the value the short way to the pointer and a drag round the centre turns it on,
// any number of turns, each new value snapped and held to min..max; both run
// script(new - value, true) every frame. A click on the value text edits it in textbox; each
// change runs script(the typed number, snapped and held, false). A right click on the dial
// offers the value menu (reset to default). name is the wheel's busy, focus and trace name.
// radius and sprite (a data image) are given together or not at all. Given a room above 0, the
// label is cut short so that label and value together stay that wide, centred on x.
void draw_wheel(std::string_view name, double x, double y, int colour, double value, double min, double max,
                double default_value, double snap, bool wrapped, Textbox& textbox, int script, double radius = 24,
                int sprite = image_wheel, double room = 0);

// After the window is drawn: a drag whose wheel was not drawn in this frame (its tab hidden
// meanwhile) ends on the release all the same, so the interface does not stay busy.
void wheel_drag_release_unseen();
