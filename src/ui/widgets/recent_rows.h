// The recently opened models as rows of 44 pixels: a row opens its model when clicked, and small
// icon buttons on it remove the entry or pin it. The "simple" form lists the file names in stored
// order; the "list" form has a header with sortable columns, shows pinned entries first with
// the time each model was last opened, and scrolls.
#pragma once
#include <string_view>

// The list in (x, y, w, h), in the form mode ("simple" or "list"; empty: recent_display_mode;
// any other draws nothing). Only whole rows are drawn. A click on a row opens the model at once
// and ends the call; pins and removals take effect at the end of the call.
void draw_recent(double x, double y, double w, double h, std::string_view mode = {});
