// The one tooltip of the frame: a control asks for it with tip_set each frame it is drawn, and
// the window draws it near the end of the frame with tip_draw, fading in and out.
#pragma once
#include <string_view>

// Asks for the tooltip text (already looked up) for the control box; with hover_test only while
// the mouse is over the box in a free interface and content area. An empty text asks for
// nothing. Laid out only for a new box or text.
void tip_set(std::string_view text, double x, double y, double w, double h, bool hover_test = true);
// The shortcut that tooltips laid out from now on name in their last line; -1 for none.
void tip_set_shortcut(double key, bool control);
// Fades the tooltip, draws it (below, above or right of its control, with the arrow towards
// it) and ends the frame's request; a tooltip faded out forgets its control.
void tip_draw();
