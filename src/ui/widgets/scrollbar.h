// The scrollbar of every scrollable area: the area keeps a record holding its scroll offset and
// calls scrollbar_draw once per Draw with its visible length and the length of its content.
// The call decides whether a bar is needed, pages on a press of the track, follows a dragged
// thumb and the mouse wheel, eases the shown offset towards its goal, keeps both in range and
// draws the bar.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "runtime/object_types.h"
#include "runtime/records.h"

struct Scrollbar : Record {
    static constexpr int object_index = obj_scrollbar;
    double snap_value = 0;  // paging, the end of a drag and a wheel notch go by this step (0: none)
    double value = 0;       // the offset shown now, in pixels
    double value_goal = 0;  // the offset value eases towards
    double press = 0;       // frames until the held track pages again
    double needed = 0;      // 1 while the content is longer than the visible length
    double drag = 0;        // the offset a thumb drag has reached, before value's rounding
};

void scrollbar_event_create(Record& r);

// The record's id as text, as window_focus and window_scroll_focus name it; made without
// allocating.
struct ScrollbarIdText {
    std::array<char, 24> chars{};
    std::size_t size = 0;
    explicit ScrollbarIdText(int id);
    std::string_view view() const { return {chars.data(), size}; }
};

// One frame of the scrollbar with the id (anything else is ignored): orientation 0 vertical, 1
// horizontal; (x, y) the top-left of its 6-pixel strip, length the visible length of the area
// along it and content_length the length of what it scrolls. The owner sets content_mouseon
// first, and puts the id text into window_scroll_focus when the bar should take the wheel.
void scrollbar_draw(int scrollbar, int orientation, double x, double y, double length, double content_length);
