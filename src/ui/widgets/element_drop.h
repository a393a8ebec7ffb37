// What an element row does while the selection is dragged through the element list
// (window_busy "elementmove"): a part the pointer rests on opens, and the row under the pointer
// shows where the elements would land and names that place in element_move_parent and
// element_move_index for this frame.
#pragma once
#include "model/element_record.h"

// Opens the closed part once the pointer has rested on its row for a quarter of a second (15
// frames at 60 a second), and records its save id for the move's undo. Called for every row in
// view that the drag hovers, so that a row the list scrolls under a still pointer starts the
// wait afresh; children says whether the row has any to show.
void element_drop_auto_open(ModelElement& row, bool children);

// The drop place the pointer names on the row at y, whose indicator spans the last width pixels
// of the list (the row's indented part, or more on a deep row); the caller has checked that the
// row is in view, hovered by the drag and able to take elements.
void element_drop_target(const ModelElement& el, double y, double width);
