// The button menu: the small menu an options button opens below itself (the start screen's
// ways to start a new model). The options button fills its state (ListState) when clicked;
// this draws it, slides it in and out, holds the mouse while it is open, closes it on the next
// left release and destroys its list once it is gone.
#pragma once

// One frame of the open button menu, over everything but the notifications, the tooltip, the
// context menu and the debug overlay; nothing while none is open.
void button_menu_draw();
