// The application's element list state: the rubber band with which the rows of the element list
// are selected by dragging over them, the row a press went down on, and the row a drag rests on.
#pragma once
#include "runtime/value.h"

struct ElementListState {
    // Where the band started: the pointer's x, and its y in content coordinates (the scroll
    // offset added), so the band stays on its rows while the list scrolls.
    double element_select_start_x = 0, element_select_start_y = 0;
    // The band's rectangle in window pixels, kept by the elements category while it is dragged.
    double element_select_x = 0, element_select_y = 0, element_select_width = 0, element_select_height = 0;
    // The elements the band touched, gathered by the rows in the frame it was let go (a runtime
    // list); noone at all other times.
    int element_select_list = noone;
    // The row the left button last went down on, noone for a press elsewhere: its selection, not
    // that of whichever row the pointer has reached, decides whether moving carries or bands.
    int element_press = noone;
    // The row a drag last hovered, and the pointer's stillness when it got there: a part opens
    // after the pointer has rested on it, not on rows that scrolled away under it.
    int element_rest = noone;
    double element_rest_still = 0;
};

// The application's element list state; null until the application record exists.
ElementListState* app_element_list();
