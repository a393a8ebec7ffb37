// Popups: floating boxes over the whole interface that slide in from below the window, can be
// dragged, and draw their inside with a content script each frame. At most one is open. The
// record (Popup) is in settings/panel_records.h, beside the panels', so that controls can read it.
#pragma once
#include <string>

#include "settings/panel_records.h"
#include "ui/widgets/overlay_requests.h"  // popup_close

// A new popup, centred; its id, or noone when no record can be made.
int new_popup(const std::string& name, int script, double width, double height, bool block);
// Opens the popup: it slides in when none is open, or takes the open one's place at once.
void popup_show(int popup);
// Closes the open popup and opens this one once it has slid out.
void popup_switch(int popup);
// Once per Draw, before the panels: whether the pointer is on the open popup now, where it was
// last drawn. The panels, drawn first, would otherwise go by where the last frame saw the pointer,
// and a press that comes with a move onto the popup would reach the control beneath as well.
void popup_mouse_now();
// Once per Draw, after the panels: runs the slide, places, frames and drags the open popup and
// runs its content script inside it, taking the mouse when it wants it.
void popup_draw();
// A model reset: the open popup goes at once, every popup centred again.
void popup_model_reset();
