// The element editor's bend category: per labelled axis its switch with the collapse button of
// its options (invert, angle limits, rest angle), then the inheritance, side, offset and size of
// the bend, greyed while no axis bends.
#pragma once

void tab_element_editor_bend();
