// The one tooltip of the frame: a control asks for it with tip_set (overlay_requests.h, on the
// widgets' floor, so every control can ask) each frame it is drawn, and the window draws it near
// the end of the frame with tip_draw, fading in and out.
#pragma once
#include "ui/widgets/overlay_requests.h"

// Fades the tooltip, draws it (below, above or right of its control, with the arrow towards
// it) and ends the frame's request; a tooltip faded out forgets its control.
void tip_draw();
