// The rows of the element list, the model tree of the assets tab. One call draws an element's
// row and, for an open part, the rows of its shapes and then of its child parts below it, so one
// call per top-level part draws the whole list.
//
// A row is 28 pixels high across dx, dw, indented 24 pixels a level. It shows the hide and lock
// buttons at its right end, the open button, the kind icon and the name; a click selects (Shift
// adds, Control takes away), a right release opens the element's context menu, and moving more
// than 5 pixels with the button held starts a drag of the selection (from a selected row) or a
// rubber band (from any other), which the elements category carries on through window_busy.
// While elements are dragged, the row under the pointer names where they would land.
//
// Every row lays itself out and takes part in the rubber band; only rows in view of the content
// area draw their texts and buttons, handle the mouse and write their trace line.
#pragma once

// Draws the row of the element at y (the layout cursor dy), depth levels deep, and its open
// children; dy ends below the last row drawn.
void draw_element_item(int element, double y, int depth = 0);

// The scroll offset of the tab being drawn, in which the rubber band keeps its start.
double element_list_scroll();
