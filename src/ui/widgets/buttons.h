// The buttons: the square icon button, the accent-filled and outlined text buttons, the collapse
// arrow at the start of a tab row (the options button that opens a button menu is in
// lists/button_menu.h). Each is drawn,
// hit-tested and run in one call a frame and reports a click (a left release over it, wherever
// the press began) by returning true.
#pragma once
#include <string_view>

#include "runtime/value.h"
#include "ui/widgets/interface_images.h"

// An icon button of w x h at (x, y); name keys its animation and its trace line. A button of 28
// or more a side reacts only inside a 2-pixel border. Active shows the toggled look; a click runs
// script with not active (noone: the caller acts on the result). Disabled draws at half alpha
// and takes no mouse. tip is the language key of its tooltip. image_icons (or noone) draws the icon
// of the strip; another multi-frame image is drawn instead, its frame following the active value.
bool draw_button_icon(std::string_view name, double x, double y, double w, double h, bool active, int icon,
                      int script = noone, bool disabled = false, std::string_view tip = {},
                      int image = image_icons);

// The accent-filled text button with the label of the language key name, 28 high and as wide as
// its label plus 28; an icon adds 28 to the width and makes it 36 high. w is not used: the width
// is measured. align 1 centres it within the tab row width dw from x, 2 puts its right edge at
// x + dw. A click runs script without arguments. Skipped (false) above or below the content area.
bool draw_button_primary(std::string_view name, double x, double y, double w, int script, int icon = noone,
                         int align = 0);
// The accent fill of the primary and options buttons, with its hover frame and bevel; hover and
// holding are the button's micro animation values.
void draw_accent_fill(double x, double y, double w, double h, double hover, double holding);
// The outlined twin of the primary button, placed where it is given.
bool draw_button_secondary(std::string_view name, double x, double y, double w, int script, int icon = noone);
// The arrow at the start of the current tab row that shows (shown) or hides its option group: a
// 24-pixel icon button whose script gets not shown. The rest of the row moves 36 pixels right.
void draw_button_collapse(std::string_view name, bool shown, int script, bool disabled);
