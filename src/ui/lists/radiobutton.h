// Radio buttons: the rows of a group of exclusive options, a label on the left and a round mark
// at the right end showing whether the option is the chosen one. The group shares one micro
// animation record: while the mouse rests on another option, the chosen option's mark fades.
#pragma once
#include <string_view>

#include "runtime/value.h"

// Makes the micro animation record group the current group for the buttons drawn after it;
// called once per frame before them. The record counts as shown, so it goes on easing.
void radiobutton_group_set(int group);
// Marks the current group as hovered on an option that is not the chosen one; nothing when no
// group is set or hover is false.
void radiobutton_group_update(bool hover);
// One option at (x, y), dw wide and 28 high, labelled by the text of the key name; active tells
// whether it is the chosen one. On a click it runs script (noone: none) with value, and it
// returns true in that frame.
bool draw_radiobutton(std::string_view name, double x, double y, bool active, const Value& value, int script);
