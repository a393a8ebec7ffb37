// The content of one tab inside the content area its caller chose: the optional header, then
// each enabled category as a title row with its collapse button and, when expanded, its body,
// with dividers between them; the tab's scrollbar shifts it all and, while needed, narrows it.
#pragma once

// Lays out, draws and runs the content of content_tab in content_x, content_y, content_width and
// content_height; the caller sets those, content_mouseon and content_direction first.
void panel_draw_content();
